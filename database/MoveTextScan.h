// Scanning a game's move text while the database is indexed: where it
// starts, where it ends, its largest move number and how many variations,
// comments and evaluation symbols it holds.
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

// p is the position of a "}" in a NUL-terminated text: true when the first
// brace after it is a "{" or the text ends first, false when it is a "}" (then
// this "}" closes a brace nested inside a comment).
bool IsOutsideComment(const char* p);

// A token begins after a blank, a bracket or brace, or at the start of a line.
bool BeginsToken(char before);

// A move token at p (castling, or a piece or file letter that begins a move
// naming its target square), ended by a blank, a mark or a bracket (not by
// the NUL that ends the text).
bool IsMoveTokenAt(const char* p);

// The kind of move-text start at p, before being the character before it
// (a line end at the start of the text); None when p starts no move text.
MoveTextStart MoveTextStartAt(const char* p, char before);

inline bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// A "%" at the start of a line: the whole line is an escape, not PGN text.
inline bool IsEscapeLineAt(const char* p, char before)
{
    return *p == '%' && IsLineEnd(before);
}

// The end of the line at p: its first CR, LF or NUL.
const char* LineEndFrom(const char* p);

// Where to look for a move-text start next when p starts none: inside a run
// of digits every place before its last digit gives p's answer, so the run
// is passed over at once; otherwise p + 1.
const char* NextMoveTextCandidate(const char* p);

// Scans the move text at start (of the given kind) in a NUL-terminated text
// and sets the Scan* outputs. Returns the position after the game's result;
// at a "[" outside comments (the next game's tags) the position of that
// "[", and at the end of the text the position of its NUL. A text that is
// only a result ends at the first blank, "[" or "{" after it. A ";" outside
// braces opens a comment that ends with its line; lines that begin with
// "%" are passed over.
const char* ScanGameMoveText(const char* start, MoveTextStart kind);
