/*
 * Reads one tag pair of the form [Name "value"] and stores the value of a recognised tag into a
 * game row. FindTag finds where the tag's text ends through FindTagTextEnd, cuts it to
 * TagTextLimit without splitting a UTF-8 character, and takes the name. StoreTag extracts the
 * quoted value with TagValue and adjusts it for its column. A TagLineMemo, passed to every search
 * on a line, lets a search stop where an earlier one already reached the line end.
 */
#include "database/TagColumns.h"

#include "database/ScanSteps.h"
#include "platform/GameText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

std::array<bool, TagColumnCount> TagSeen{};

namespace {

bool IsLineEnd(char c)
{
    return c == '\0' || c == '\n' || c == '\r';
}

bool IsAsciiAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One step of the search for a tag's end: moves q past the character at q
// (and past an escaped one inside quotes). True at a "]" outside quotes.
bool ClosesAt(const char*& q, bool& quoted)
{
    const char c = *q++;
    if (quoted) {
        if (c == '\\' && !IsLineEnd(*q))
            ++q;
        else if (c == '"')
            quoted = false;
        return false;
    }
    if (c == '"') quoted = true;
    return c == ']';
}

std::uint8_t MarkBit(bool quoted)
{
    return quoted ? 2 : 1;
}

// The value after the first double quote of [text, end); false when the tag
// has no double quote.
bool TagValue(const char* text, const char* end, std::string& value)
{
    const char* quote = static_cast<const char*>(std::memchr(text, '"', end - text));
    if (!quote) return false;
    value.clear();
    const char* q = quote + 1;
    // An empty value, or one starting with "?", "*" or a second quote, is stored as empty but
    // still counts as found.
    if (q == end || *q == '?' || *q == '*' || *q == '"') return true;
    const char* close = static_cast<const char*>(std::memchr(q, '"', end - q));
    const char* stop = close ? close : end;
    if (std::none_of(q, stop,
                     [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; })) {
        value.assign(q, stop);
        return true;
    }
    // A backslash takes the next character literally, even a quote, and a control character
    // becomes a space. A backslash as the last character is dropped.
    for (; q < end && *q != '"'; ++q) {
        char c = *q;
        if (c == '\\') {
            if (q + 1 == end) break;
            c = *++q;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
        value += c;
    }
    return true;
}

// Where a cut at cut of the text [text, end) goes: before the UTF-8
// character that the cut would split, when the text is UTF-8 up to the end
// of that character; at cut otherwise (in cp1252 text every byte is a
// character of its own).
const char* CharacterStart(const char* text, const char* cut, const char* end)
{
    const char* lead = cut;
    while (lead > text && cut - lead < 3 && (static_cast<unsigned char>(*lead) & 0xC0) == 0x80)
        --lead;
    const auto first = static_cast<unsigned char>(*lead);
    const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // cut is kept when it already sits on a lead byte, when the character ends at or before cut,
    // or when the character would run past end. Example: with a two-byte character at offsets 2
    // and 3 and cut at 3, lead is 2, length 2, and the cut moves back to 2.
    if (lead == cut || lead + length <= cut || lead + length > end) return cut;
    const std::string_view upToIt(text, static_cast<std::size_t>(lead + length - text));
    return IsUtf8Text(upToIt) ? lead : cut;
}

void ApplyColumnRule(int column, std::string& value, char flags[3])
{
    if (column == ResultColumn && value == "1/2-1/2") {
        value = "1/2";
    } else if (column == DateColumn) {
        std::size_t keep = value.find_last_not_of(".?*");
        value.resize(keep == std::string::npos ? 0 : keep + 1);
    } else if (column == FenColumn) {
        flags[0] = 'P';
    }
}

} // namespace

void TagLineMemo::Reset()
{
    base_ = lineEnd_ = nullptr;
    marks_.clear();
}

bool TagLineMemo::KnownOpen(const char* q, bool quoted) const
{
    return lineEnd_ && q >= base_ && q < lineEnd_ && (marks_[q - base_] & MarkBit(quoted));
}

void TagLineMemo::MarkOpen(const char* text, const char* stop, const char* lineEnd)
{
    // A new line, or a search starting before the remembered base, starts the marks again, with
    // one zero per character from text to lineEnd.
    if (lineEnd != lineEnd_ || text < base_) {
        base_ = text;
        lineEnd_ = lineEnd;
        marks_.assign(static_cast<std::size_t>(lineEnd - text), 0);
    }
    bool quoted = false;
    for (const char* q = text; q < stop;) {
        // Each position the search passed, in its quote state there, is known to run unclosed to
        // the line end. A character skipped as escaped gets no mark.
        marks_[q - base_] |= MarkBit(quoted);
        ClosesAt(q, quoted);
    }
}

TagTextExtent FindTagTextEnd(const char* text, TagLineMemo& memo)
{
    bool quoted = false;
    const char* q = text;
    const char* lineEnd = nullptr;
    while (!IsLineEnd(*q)) {
        // A marked position in the same quote state means the rest of the line was already
        // searched and holds no closing "]".
        if (memo.KnownOpen(q, quoted)) {
            lineEnd = memo.LineEnd();
            break;
        }
        const char* at = q;
        if (ClosesAt(q, quoted)) {
            PgnScanSteps += static_cast<std::uint64_t>(q - text);
            return {at, q, false, nullptr};
        }
    }
    PgnScanSteps += static_cast<std::uint64_t>(q - text);
    if (!lineEnd) lineEnd = q;
    memo.MarkOpen(text, q, lineEnd);
    // With no "]" outside quotes, the line's first "]" after text ends the tag, even if it stands
    // inside quotes.
    const char* first =
        static_cast<const char*>(std::memchr(text, ']', static_cast<std::size_t>(lineEnd - text)));
    PgnScanSteps += static_cast<std::uint64_t>((first ? first : lineEnd) - text);
    if (first) return {first, first + 1, true, lineEnd};
    return {lineEnd, lineEnd, true, lineEnd};
}

TagPair FindTag(const char* p, TagLineMemo& memo)
{
    const char* text = p + 1;
    const TagTextExtent extent = FindTagTextEnd(text, memo);
    const char* end = extent.End;
    if (end - text > TagTextLimit) end = CharacterStart(text, text + TagTextLimit, extent.End);

    const char* name = text;
    while (name < end && !IsAsciiAlnum(*name))
        ++name;
    const char* nameEnd = name;
    while (nameEnd < end && IsAsciiAlnum(*nameEnd))
        ++nameEnd;
    // Open only when the search hit the NUL that ends the whole text, not a newline: text added
    // later could still close the tag.
    const bool open = extent.ToLineEnd && *extent.LineEnd == '\0';
    return {text, end, extent.After, std::string_view(name, nameEnd - name), open};
}

void StoreTag(const TagPair& tag, GameRow& row, char flags[3])
{
    if (tag.Name.empty()) return;
    for (int i = 0; i < TagColumnCount; ++i) {
        if (TagSeen[i] || tag.Name != TagColumnTable[i].Name) continue;
        std::string value;
        // A tag without a quote returns before TagSeen is set, so a later tag of that name in the
        // game can still fill the column.
        if (!TagValue(tag.Text, tag.End, value)) return;
        const int column = TagColumnTable[i].Column;
        ApplyColumnRule(column, value, flags);
        row[column] = std::move(value);
        TagSeen[i] = true;
        return;
    }
}
