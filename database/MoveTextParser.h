// The PGN move-text parser: turns the move text of one game into the
// move-node stream, CommentList and GameResult.
//
// Move tokens are read from their end and matched against the legal moves
// of the current position; "(" and ")" open and close variations; brace
// comments go to CommentList (nested braces become "(" and ")" in the text),
// whole-comment marks such as "{!?}" and "$n", "!", "?" become NAG nodes;
// a result ("1-0", "0-1", "1/2-1/2", "*") outside variations and a "[" end
// the text; a result inside a variation and an unmatched ")" are passed
// over, and a variation without a move leaves only its comments. What a
// comment, a result and a move are is read as the index reads it
// (MoveTextScan.h): a ";" outside braces opens a comment that ends with its
// line, lines that begin with "%" are passed over. Castling is read only as
// the castling move. Unreadable tokens go to the correction handler.
//
// Limits are never overrun: a "(" with no move before it in its line, or
// beyond 1,024 open variations, skips the parenthesised text; when the
// stream would overflow reading stops (open variations still get their
// ends); from ply 798 on the line's moves, NAGs, comments and variations
// are dropped, and the outcome says so.
#pragma once

#include "database/CorrectMoveHandler.h"

#include <cstddef>
#include <string>

// What reading a game's move text found besides the stream.
struct MoveTextOutcome {
    bool ResultRead = false; // a result or "*" ended the text
    // The main line was cut: past the ply limit, or where the text ends
    // though the game goes on. CutAfter names its last move read
    // ("399...Nf4"; "" when none was).
    bool MainLineCut = false;
    std::string CutAfter;
    // A variation went past the ply limit: the last move read in the first
    // one that did.
    std::string VariationCutAfter;
};

// Preconditions: record 0 holds the start position, CurrentPly = 0,
// LineLength = 0, MoveNodeCount = 0. Reads text[0, end) and writes into it
// (closing braces become NUL or ")", inner "{" become "("). handler may be
// null: unreadable tokens are then skipped. textCut: the game goes on past
// end (its text was too long to read whole), so its main line is cut there.
MoveTextOutcome ParseMoveText(char* text, const char* end, CorrectMoveHandler* handler,
                              bool textCut = false);

// Reads PgnTextBuffer up to end with the handler installed below.
MoveTextOutcome ParseGameMoveText(const char* end, bool textCut = false);

// The handler ParseGameMoveText asks (not owned); returns the previous one.
CorrectMoveHandler* SetCorrectMoveHandler(CorrectMoveHandler* handler);
