/*
 * Scans PGN move text without playing any moves. ScanGameMoveText walks one game's text from a
 * MoveTextState that it can resume from, and tracks comment, line-comment and variation nesting.
 * It stops at a NUL, at the next "[" or at a result outside variations, and at each stop it copies
 * the highest move number, the count of "(" and a comment weight into the Scan globals. The other
 * functions classify what starts at a point (a result, a move number, a move token or a comment)
 * and find where things end: a line, a brace comment, a result's line, or the text before the next
 * game's tag. BraceLookahead decides whether a "}" closes a comment by what follows it, and it
 * remembers the ";" and "%" lines it passed so that repeated questions are answered without
 * reading those lines again. Every character passed is added to PgnScanSteps.
 */
#include "database/MoveTextScan.h"

#include "database/FindMark.h"
#include "database/SanToken.h"
#include "database/ScanSteps.h"

#include <array>
#include <cstring>
#include <string_view>

// Only PublishCounts writes these, at each return of ScanGameMoveText, from the state that call
// was given.
std::int32_t ScanMaxMoveNumber = 0;
std::int32_t ScanVariationCount = 0;
std::int32_t ScanCommentWeight = 0;

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters from p to end, or to a NUL before it.
std::size_t Room(const char* p, const char* end, std::size_t most)
{
    std::size_t n = 0;
    while (n < most && p + n < end && p[n] != '\0')
        ++n;
    return n;
}

void Count(const char* from, const char* to)
{
    // A backward or empty range adds nothing, so callers may pass a pointer that did not move.
    if (to > from) PgnScanSteps += static_cast<std::uint64_t>(to - from);
}

} // namespace

bool BeginsToken(char before)
{
    const unsigned char c = static_cast<unsigned char>(before);
    // before is the character just ahead of a candidate token: a blank, a control character, or a
    // bracket, brace or parenthesis.
    return c <= 0x20 || c == '[' || c == ']' || c == '{' || c == '}' || c == '(' || c == ')';
}

const char* LineEndFrom(const char* p, const char* end)
{
    const char* q = p;
    while (q < end && *q != '\0' && !IsLineEnd(*q))
        ++q;
    Count(p, q);
    return q;
}

ResultToken ResultAt(const char* p, const char* end)
{
    const auto is = [p, end](std::ptrdiff_t i, char c) { return end - p > i && p[i] == c; };
    // Results come back as {length, code}: "*" gives {1, -1}, "1-0" gives {3, 2}, "0-1" gives {3,
    // 0} and the draw gives {7, 1}; anything else has length 0. The is() guard keeps every index
    // inside [p, end).
    if (is(0, '*')) return {1, -1};
    if (is(1, '-')) {
        if (p[0] == '1' && is(2, '0')) return {3, 2};
        if (p[0] == '0' && is(2, '1')) return {3, 0};
    }
    // "1/2" and "1/2" again after any one character (not the next game's "[").
    if (is(0, '1') && is(1, '/') && is(2, '2') && end - p > 3 && p[3] != '[' && p[3] != '\0' &&
        is(4, '1') && is(5, '/') && is(6, '2'))
        return {7, 1};
    return {};
}

BraceClose BraceLookahead::ClosingAt(const char* p, const char* end)
{
    // The lines passed over, from the first to the end of the last: from any
    // ";" or "%" among them the answer is the same.
    const char* spanFrom = nullptr;
    const char* spanTo = nullptr;
    BraceClose answer = BraceClose::Unsettled;
    // The search starts after the "}" at p. For "{a}b{c}" the first mark is "{", so the brace
    // closes the comment; for "{a}b}" it is "}", so the brace was nested. Reaching end or a NUL
    // leaves the answer Unsettled.
    for (const char* q = p + 1;; ++q) {
        q = FindMark<'{', '}', ';', '%'>(q, end);
        if (q >= end || *q == '\0') break;
        const char c = *q;
        if (c == '{' || c == '}') {
            answer = c == '{' ? BraceClose::Closes : BraceClose::Nested;
            break;
        }
        // The text after a closing brace is move text: its ";" comments and
        // "%" lines are passed over whole, braces and all.
        if (c == ';' || IsEscapeLineAt(q, q[-1])) {
            // This line was already passed by an earlier call, and the walk from here would repeat
            // that call's walk, so its answer is reused and this call's span is joined to the
            // earlier one.
            if (q >= skippedFrom_ && q < skippedTo_) {
                answer = after_;
                if (spanFrom) spanTo = skippedTo_;
                break;
            }
            if (!spanFrom) spanFrom = q;
            q = LineEndFrom(q, end);
            spanTo = q;
            if (q >= end || *q == '\0') break;
        }
    }
    // Only a call that passed over lines replaces the remembered span; a call that met a brace at
    // once keeps the previous span.
    if (spanFrom) {
        skippedFrom_ = spanFrom;
        skippedTo_ = spanTo;
        after_ = answer;
    }
    return answer;
}

const char* CommentEnd(const char* p, const char* end, bool textEndsData, bool* textEnded)
{
    BraceLookahead lookahead;
    for (const char* q = p + 1;; ++q) {
        while (q < end && *q != '\0' && *q != '}')
            ++q;
        Count(p, q);
        if (q >= end || *q == '\0') {
            *textEnded = true;
            return q;
        }
        const BraceClose close = lookahead.ClosingAt(q, end);
        // Unsettled means the text ended before any brace. With textEndsData the end counts as the
        // close; otherwise the comment runs to end and textEnded is set.
        if (close == BraceClose::Closes || (close == BraceClose::Unsettled && textEndsData))
            return q + 1;
        if (close == BraceClose::Unsettled) {
            *textEnded = true;
            return end;
        }
        // After a nested "}" the search goes on past it, and p moves so that each stretch is
        // counted only once.
        p = q;
    }
}

bool IsMoveTokenAt(const char* p, const char* end)
{
    // Longer runs of move characters are words, not moves ("exd8=Q+" has 6).
    constexpr std::size_t LongestMove = 10;
    // Eighteen characters are enough here: up to 11 move characters show whether the run is too
    // long, and the rest cover the trailing signs plus one character after them.
    const std::size_t room = Room(p, end, LongestMove + 8);
    if (room < 2) return false;
    const char first = *p;
    const bool castling =
        room >= 3 && (first == 'O' || first == '0') && p[1] == '-' && p[2] == first;
    const bool pieceOrFile = (first >= 'a' && first <= 'h') || first == 'N' || first == 'B' ||
                             first == 'R' || first == 'Q' || first == 'K';
    if (!castling && !pieceOrFile) return false;
    std::size_t n = 0;
    while (n < room && SanCharClass[static_cast<unsigned char>(p[n])] != 0 && n <= LongestMove)
        ++n;
    PgnScanSteps += n;
    if (n > LongestMove) return false;
    std::size_t after = n;
    while (after < room &&
           (p[after] == '+' || p[after] == '#' || p[after] == '!' || p[after] == '?'))
        ++after;
    // Not at the end of the text: the token may go on after it.
    if (after >= room) return false;
    const unsigned char c = static_cast<unsigned char>(p[after]);
    // The token must be followed by a blank, a control character or one of "(){};$", so "e4," is
    // not taken as a move.
    if (c > 0x20 && std::string_view("(){};$").find(static_cast<char>(c)) == std::string_view::npos)
        return false;
    if (castling) return true;
    const SanToken token = ReadSanToken(std::string_view(p, n));
    // Any other token counts as a move only when ReadSanToken finds both a target file and a
    // target rank in it.
    return token.ToFile >= 0 && token.ToRank >= 0;
}

MoveTextStart MoveTextStartAt(const char* p, char before, const char* end)
{
    // Comments, "(", "$n" and results are recognised whatever comes before them. Move numbers and
    // moves need a token boundary before p. For example "12." is a MoveNumber, while "0-0 " fails
    // ResultAt and is then read by IsMoveTokenAt as castling.
    if (p >= end) return MoveTextStart::None;
    switch (*p) {
    case '{':
    case ';':
        return MoveTextStart::Comment;
    case '(':
        return MoveTextStart::Move;
    case '$':
        return p + 1 < end && IsDigit(p[1]) ? MoveTextStart::Move : MoveTextStart::None;
    default:
        break;
    }
    if (ResultAt(p, end).Length > 0) return MoveTextStart::Result;
    if (!BeginsToken(before)) return MoveTextStart::None;
    if (IsDigit(*p)) {
        const char* q = p + 1;
        while (q < end && IsDigit(*q))
            ++q;
        Count(p, q);
        const unsigned char after = q < end ? static_cast<unsigned char>(*q) : 0;
        if (after == '.' || (after != 0 && after <= 0x20)) return MoveTextStart::MoveNumber;
    }
    return IsMoveTokenAt(p, end) ? MoveTextStart::Move : MoveTextStart::None;
}

const char* NextMoveTextCandidate(const char* p, const char* end)
{
    // Inside a run of digits only the last one can start anything, because it may begin a result.
    // For "121-0" the function returns the third character, where "1-0" starts.
    if (!IsDigit(*p) || p + 1 >= end || !IsDigit(p[1])) return p + 1;
    const char* q = p + 1;
    while (q + 1 < end && IsDigit(q[1]))
        ++q;
    Count(p, q);
    return q;
}

namespace {

// Character classes of the move-text scan.
// Other, Digit and Letter come first: the common characters of move text.
enum class ScanClass : std::uint8_t {
    Other,
    Digit,
    Letter,
    End,
    Open,
    Close,
    VarOpen,
    VarClose,
    Dollar,
    Bracket,
    Star,
    Semicolon,
    Percent
};

constexpr std::array<ScanClass, 256> MakeScanClasses()
{
    std::array<ScanClass, 256> classes{};
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = ScanClass::Digit;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = ScanClass::Letter;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] = ScanClass::Letter;
    classes[0] = ScanClass::End;
    classes['{'] = ScanClass::Open;
    classes['}'] = ScanClass::Close;
    classes['('] = ScanClass::VarOpen;
    classes[')'] = ScanClass::VarClose;
    classes['$'] = ScanClass::Dollar;
    classes['['] = ScanClass::Bracket;
    classes['*'] = ScanClass::Star;
    classes[';'] = ScanClass::Semicolon;
    classes['%'] = ScanClass::Percent;
    return classes;
}
constexpr std::array<ScanClass, 256> ScanClasses = MakeScanClasses();

ScanClass ClassOf(char c)
{
    return ScanClasses[static_cast<unsigned char>(c)];
}

// Inside a comment only braces count: the next one, or the NUL.
const char* NextBrace(const char* q)
{
    // The search is bounded by the NUL ending the text, not by end.
    const char* brace = std::strpbrk(q, "{}");
    return brace ? brace : q + std::strlen(q);
}

// Inside a variation: the next brace, parenthesis, "[", "$", ";" or "%", or
// the NUL.
const char* NextVariationMark(const char* q)
{
    // Digits, letters and "*" are not in this set, so move numbers, moves and results inside a
    // variation are passed over unread.
    const char* mark = std::strpbrk(q, "{}()[$;%");
    return mark ? mark : q + std::strlen(q);
}

// A move token begins where any token may, and after the dot of a move
// number ("1.e4").
bool BeginsMove(char before)
{
    return BeginsToken(before) || before == '.';
}

void PublishCounts(const MoveTextState& state)
{
    ScanMaxMoveNumber = state.MaxMoveNumber;
    ScanVariationCount = state.VariationCount;
    ScanCommentWeight = state.CommentWeight;
}

void EndNumber(MoveTextState& state)
{
    // Number holds the digits-only token just ended; for example "23." offers 23 as the new
    // MaxMoveNumber.
    if (state.Number > state.MaxMoveNumber) state.MaxMoveNumber = state.Number;
    state.Number = 0;
    state.TokenHasNonDigit = false;
}

} // namespace

MoveTextEnd ScanGameMoveText(const char* start, char before, const char* end, MoveTextState& state,
                             bool textEndsData)
{
    MoveTextEnd result;
    // Each exit counts the characters from start to at and publishes the counts. TextEnded says
    // the text ran out, as opposed to a "[" or a result ending the game.
    const auto stop = [&](const char* at, bool textEnded) {
        Count(start, at);
        PublishCounts(state);
        result.End = at;
        result.TextEnded = textEnded;
        return result;
    };
    // At start the character before comes from the caller, so a resumed scan sees the same token
    // boundary.
    const auto charBefore = [&](const char* q) { return q > start ? q[-1] : before; };
    BraceLookahead lookahead;

    for (const char* q = start;; ++q) {
        if (state.InLineComment) {
            q = LineEndFrom(q, end);
            // A ";" comment that runs into the NUL leaves InLineComment set for the next call.
            if (*q == '\0') return stop(q, true);
            state.InLineComment = false;
        } else if (state.InComment) {
            q = NextBrace(q);
        } else if (state.Depth != 0) {
            q = NextVariationMark(q);
        }
        const char c = *q;
        const ScanClass cls = ClassOf(c);

        // Only the mark classes come after Letter; Other, Digit and Letter go straight to the
        // token rules below.
        if (cls > ScanClass::Letter) {
            switch (cls) {
            case ScanClass::End:
                return stop(q, true);
            case ScanClass::Open:
                // Every "{" counts, a nested one too.
                state.InComment = true;
                ++state.CommentWeight;
                break;
            case ScanClass::Close:
                // A "}" outside a comment closes nothing and counts nothing.
                if (state.InComment) {
                    const BraceClose close = lookahead.ClosingAt(q, end);
                    // No brace follows before the text ends. Without textEndsData the scan stops
                    // with End at this "}" and InComment still set, so a call resumed here asks
                    // about this brace again.
                    if (close == BraceClose::Unsettled && !textEndsData) return stop(q, true);
                    if (close != BraceClose::Nested) {
                        state.InComment = false;
                        // The closing "}" adds one to the weight just as the "{" did, so "{x}"
                        // weighs 2, the same as a ";" comment.
                        ++state.CommentWeight;
                    }
                }
                break;
            case ScanClass::VarOpen:
                ++state.Depth;
                ++state.VariationCount;
                break;
            case ScanClass::VarClose:
                // An unmatched ")" is ignored, so the scan can still reach depth 0.
                if (state.Depth > 0) --state.Depth;
                break;
            case ScanClass::Dollar:
                ++state.CommentWeight;
                break;
            case ScanClass::Bracket:
                // The next game's tags end this game, whatever its depth.
                EndNumber(state);
                return stop(q, false);
            case ScanClass::Semicolon:
                state.CommentWeight += 2;
                state.InLineComment = true;
                // The loop's ++q brings q back to the ";", and the InLineComment branch then runs
                // to the line end from there.
                --q; // the loop goes on to the line end
                break;
            case ScanClass::Percent:
                // "%" escapes a line only as the first character of a line; anywhere else it just
                // ends the token being read.
                if (IsLineEnd(charBefore(q))) {
                    state.InLineComment = true;
                    --q;
                }
                break;
            default:
                break;
            }
            if (state.InComment || state.Depth != 0 || state.InLineComment) {
                // What was being read at depth 0 ends here.
                EndNumber(state);
                continue;
            }
        }

        // At depth 0 outside comments: a result ends the game.
        if (c == '*' || ((c == '1' || c == '0') && q[1] == '-') || (c == '1' && q[1] == '/')) {
            const ResultToken token = ResultAt(q, end);
            if (token.Length > 0) {
                EndNumber(state);
                result.ResultRead = true;
                return stop(q + token.Length, false);
            }
        }

        // Move numbers: a token of digits only, ended by any character that is
        // not a letter, digit or "$".
        if (cls == ScanClass::Digit) {
            if (!state.TokenHasNonDigit) {
                // Once Number reaches ScanMoveNumberCap, more digits leave it there, so long digit
                // runs cannot overflow.
                if (state.Number < ScanMoveNumberCap) state.Number = state.Number * 10 + (c - '0');
                if (state.Number > ScanMoveNumberCap) state.Number = ScanMoveNumberCap;
            }
        } else if (cls == ScanClass::Letter || cls == ScanClass::Dollar) {
            // HasMove is set by the first letter that starts a move token at a boundary or after a
            // move number's dot, as in "1.e4". The "a" in "12a" is refused because Number is not
            // 0.
            if (cls == ScanClass::Letter && !state.HasMove && !state.TokenHasNonDigit &&
                state.Number == 0 && BeginsMove(charBefore(q)) && IsMoveTokenAt(q, end))
                state.HasMove = true;
            // Digits after a letter or "$" belong to that token, so "e4" and "$14" add no move
            // number.
            state.TokenHasNonDigit = true;
            // The rest of the token counts for nothing: pass over it, but not
            // over a "0" or "1" that may start a result ("Nc61-0").
            for (;;) {
                const char next = q[1];
                const ScanClass k = ClassOf(next);
                if ((k != ScanClass::Letter && k != ScanClass::Digit) || next == '0' || next == '1')
                    break;
                ++q;
            }
        } else {
            // Any other character, such as a blank, "." or a sign, ends the token.
            EndNumber(state);
        }
    }
}

const char* NextGameTag(const char* p, const char* end)
{
    for (const char* q = p;; ++q) {
        // "{" comments are passed with CommentEnd, which counts the text's end as a close, and ";"
        // and "%" lines run to their line end. The --q and the -1 offset the loop's ++q.
        q = FindMark<'{', '[', ';', '%'>(q, end);
        if (q >= end || *q == '\0') return nullptr;
        if (*q == '[') return q;
        if (*q == '{') {
            bool textEnded = false;
            q = CommentEnd(q, end, true, &textEnded);
            if (textEnded) return nullptr;
            --q;
        } else if (*q == ';' || IsEscapeLineAt(q, q > p ? q[-1] : '\n')) {
            q = LineEndFrom(q, end) - 1;
        }
    }
}

const char* ResultLineEnd(const char* p, const char* end, bool textEndsData, bool* textEnded)
{
    const char* q = p;
    for (;;) {
        while (q < end && *q != '\0' && !IsLineEnd(*q) && *q != '[' && *q != '{' && *q != ';')
            ++q;
        Count(p, q);
        if (q >= end || *q == '\0') {
            *textEnded = true;
            return q;
        }
        // A brace comment may span lines: it is passed over whole, and the search goes on after it
        // on whatever line it ended.
        if (*q == '{') {
            p = q;
            q = CommentEnd(q, end, textEndsData, textEnded);
            if (*textEnded) return q;
            continue;
        }
        if (*q == ';') {
            q = LineEndFrom(q, end);
            if (q >= end || *q == '\0') *textEnded = true;
        }
        // The return point is a line end, a "[" (with textEnded left unset), or the line end
        // reached after a ";" comment.
        return q;
    }
}
