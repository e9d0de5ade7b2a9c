// How PGN text is read, in one place for the index, the game loader and the
// move-text parser: what a brace comment, a ";" comment (to the line end), a
// "%" line (an escape in the first column), a NAG, a result, a move number and
// a move are, where a game's move text starts and where the game ends.
//
// A text runs from its first character to end or to its first NUL, which
// comes first. Every routine reads only inside it.
#pragma once

#include <cstdint>

// How a game's move text starts.
enum class MoveTextStart : std::uint8_t {
    None = 0,
    Comment = 1,    // "{", or ";" (a comment to the line end)
    MoveNumber = 2, // digits followed by "." or a blank, where a token begins
    Result = 3,     // "*", "1-0", "0-1" or "1/2-1/2"
    Move = 4,       // a move where a token begins, a NAG ("$" and a digit) or a "("
};

// Outputs of ScanGameMoveText.
extern std::int32_t ScanMaxMoveNumber;  // largest move number at depth 0
extern std::int32_t ScanVariationCount; // "(" outside comments
extern std::int32_t ScanCommentWeight;  // 2 per comment, 1 per "$"

// Move numbers are read up to this value; longer digit runs saturate.
constexpr std::int32_t ScanMoveNumberCap = 999999;

inline bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// A token begins after a blank, a bracket or brace, or at the start of a line.
bool BeginsToken(char before);

// A "%" at the start of a line: the whole line is an escape, not PGN text.
inline bool IsEscapeLineAt(const char* p, char before)
{
    return *p == '%' && IsLineEnd(before);
}

// The end of the line at p: its first CR or LF, or the end of the text.
const char* LineEndFrom(const char* p, const char* end);

// A result at p: "*", "1-0", "0-1", or "1/2" with "1/2" again four characters
// later. Length 0 when there is none; Code is the GameResult it gives (2
// White wins, 0 Black wins, 1 draw, -1 for "*").
struct ResultToken {
    int Length = 0;
    int Code = -1;
};
ResultToken ResultAt(const char* p, const char* end);

// Whether the "}" at p closes the brace comment it stands in. It does when
// the first brace after it is a "{", or when the text ends first; it closes a
// brace nested in the comment when that brace is a "}". The text after it is
// read as move text would be: braces in a ";" comment or a "%" line do not
// count. Unsettled: the text ended first, and more text could tell otherwise
// (a reader holding the whole text takes it as Closes).
enum class BraceClose : std::uint8_t { Closes, Nested, Unsettled };

// Asked for the closing braces of one text in the order they stand, it
// remembers the ";" comments and "%" lines it passed over last and what came
// after them, so that a line of many braces and ";" is read once, not once a
// brace.
class BraceLookahead {
public:
    BraceClose ClosingAt(const char* p, const char* end);

private:
    const char* skippedFrom_ = nullptr; // a ";" or "%" passed over
    const char* skippedTo_ = nullptr;   // the end of the last line passed over after it
    BraceClose after_ = BraceClose::Unsettled;
};

// The "{" at p opens a comment: the position after the "}" that closes it.
// At the end of the text, when the comment is still open there or when a
// "}" could not be settled (only when !textEndsData), textEnded is set.
const char* CommentEnd(const char* p, const char* end, bool textEndsData, bool* textEnded);

// A move token at p (castling, or a piece or file letter that begins a move
// naming its target square), ended by a blank, a mark or a bracket (not by
// the end of the text, where it may go on).
bool IsMoveTokenAt(const char* p, const char* end);

// The kind of move-text start at p, before being the character before it
// (a line end at the start of the text); None when p starts no move text.
MoveTextStart MoveTextStartAt(const char* p, char before, const char* end);

// Where to look for a move-text start next when p starts none: inside a run
// of digits every place before its last digit gives p's answer, so the run
// is passed over at once; otherwise p + 1.
const char* NextMoveTextCandidate(const char* p, const char* end);

// Where a game's move text stands when its text ends: what reading it on in
// more text needs to know. The counts go on into the Scan* outputs.
struct MoveTextState {
    bool InComment = false;     // inside a brace comment
    bool InLineComment = false; // inside a ";" comment or a "%" line
    int Depth = 0;              // open variations
    std::int32_t Number = 0;    // the move number being read
    bool TokenHasNonDigit = false;
    bool HasMove = false; // a move was met
    std::int32_t MaxMoveNumber = 0;
    std::int32_t VariationCount = 0;
    std::int32_t CommentWeight = 0;
};

// How the scan of a game's move text ended.
struct MoveTextEnd {
    const char* End = nullptr; // after the result, at the "[" of the next game, or at the end
    bool ResultRead = false;   // the game ended with its result
    // The text ended before the game did (End is the end of the text), or,
    // when the text may go on, at a "}" that only more text can settle (End
    // is that "}", and the state is that before it).
    bool TextEnded = false;
};

// Scans a game's move text from start in a text that ends at end (a NUL
// stands there), going on from state (a fresh one at the start of a game);
// before is the character before start. A result outside comments and
// variations ends the game, and so does a "[" outside comments (the next
// game's tags). textEndsData: no text follows end, so a "}" that only the
// text after end could settle closes its comment. Sets the Scan* outputs
// from the state's counts.
MoveTextEnd ScanGameMoveText(const char* start, char before, const char* end, MoveTextState& state,
                             bool textEndsData);

// The first "[" outside comments from p on (";" comments and "%" lines
// passed over), or nullptr: where the next game's tags stand at the latest.
// Reading a game's move text ends there, or before at its result.
const char* NextGameTag(const char* p, const char* end);

// After a game's result, the rest of its line still belongs to it: words, a
// second result, NAGs, a ";" comment, and a brace comment that begins on it,
// however many lines it takes. Returns where the next game is looked for: at
// the line end, at a "[" (a tag there begins the next game), or at the end of
// the text (then textEnded is set: more text may go on the line).
const char* ResultLineEnd(const char* p, const char* end, bool textEndsData, bool* textEnded);
