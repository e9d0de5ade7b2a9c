// The game-list table that indexing gives: tags, derived columns, flags.
#include "IndexTestSupport.h"

#include "database/MoveTextScan.h"
#include "database/TagColumns.h"

#include <gtest/gtest.h>

#include <cstring>

#include <vector>

namespace {

// One game's expected row: the fifteen cells in column order, and the text that must stand in the
// file at the byte offset the row's MoveTextOffset cell gives.
struct ExpectedRow {
    std::array<std::string, 15> Cells; // columns 0 .. 14
    std::string MoveTextStart;         // the text at the row's offset
};

// Game 6's expected Site, 374 characters long; the row must hold all of them.
const std::string LongSite(374, 'x');

// The rows mixed.pgn must give, in file order. Column 0 numbers games from 1, and an empty cell is
// an absent or blank tag. Escaped quotes and backslashes come out unescaped (game 2). A FEN lands
// in column 14 and sets "P" in the three-character flags of column 12 (game 5). A game with only
// "*" still gets a row (game 8).
const std::vector<ExpectedRow> MixedTable = {
    {{"1", "Marsh, Alan", "2315", "Quill, Bea", "2290", "1/2", "5", "C65", "Spring Open", "Harlow",
      "1997", "3", "  c", "", ""},
     "1. e4 e5 2. Nf3 Nc6 3. Bb5"},
    {{"2", "Tab Name", "", "Oddball", "", "", "3", "", "Club \"Knights\" Cup", "C:\\chess\\club",
      "", "", " vc", "Editor", ""},
     "1. d4 (1. c4"},
    {{"3", "Lind, Ola", "", "Berg, Kai", "", "1-0", "5", "", "Rapid", "", "2003.05", "", "   ", "",
      ""},
     "1. e4 c5"},
    {{"4", "Berg, Kai", "", "Lind, Ola", "", "0-1", "1", "", "Rapid", "", "", "", "   ", "", ""},
     "1. d4 Nf6 0-1"},
    {{"5", "", "", "", "", "1/2", "24", "", "Study", "", "", "", "P  ", "",
      "6k1/5p1p/6p1/8/8/8/5PPP/6K1 b - - 0 23"},
     "23... Kg7"},
    {{"6", "Long", "", "Game", "", "0-1", "3", "", "Open [A] group", LongSite, "", "", " VC", "",
      ""},
     "1. e4 {[%clk"},
    {{"7", "", "", "Only Black", "", "", "2", "", "Notes", "", "", "", "   ", "", ""},
     "{Intro comment"},
    {{"8", "", "", "", "", "", "", "", "Empty", "", "", "", "   ", "", ""}, "*"},
};

// Checks the row count first, then every cell of every row. It then reads the offset cell as a
// decimal byte position into the whole text and checks that the expected move text begins there.
// Since the chunked test passes the same text, offsets must be absolute in the file, not within a
// chunk.
void ExpectTable(const IndexResult& result, const std::string& text)
{
    // ASSERT returns from this helper on a mismatch, so the loop below never indexes past the end
    // of result.Rows.
    ASSERT_EQ(result.Rows.size(), MixedTable.size());
    for (std::size_t r = 0; r < MixedTable.size(); ++r) {
        // Games are traced from 1, matching column 0 of the table.
        SCOPED_TRACE("game " + std::to_string(r + 1));
        const GameRow& row = result.Rows[r];
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(row[c], MixedTable[r].Cells[c]) << "column " << c;
        // std::stoull throws if the cell is empty or not a number, which fails the test instead of
        // comparing at a wrong place.
        const std::uint64_t offset = std::stoull(row[MoveTextOffset]);
        // compare returns 0 only when the text at offset begins with the whole expected start. It
        // throws std::out_of_range if offset lies beyond the text.
        EXPECT_EQ(
            text.compare(offset, MixedTable[r].MoveTextStart.size(), MixedTable[r].MoveTextStart),
            0);
    }
}

// Indexes the file in one pass at the default chunk size. It also checks the global GameCount and
// that no row limit was hit.
TEST(IndexTable, MixedFileGivesTheExactTable)
{
    const std::string text = ReadTestFile("mixed.pgn");
    ASSERT_FALSE(text.empty());
    const IndexResult result = IndexText(text);
    ExpectTable(result, text);
    // GameCount must agree with the eight rows listed.
    EXPECT_EQ(GameCount, 8);
    EXPECT_FALSE(result.LimitReached);
}

// Windows as small as 40 bytes split tag lines, the 374-character Site and move text across chunk
// boundaries. The cells and offsets must come out the same wherever a boundary falls.
TEST(IndexTable, MixedFileGivesTheSameTableInSmallChunks)
{
    const std::string text = ReadTestFile("mixed.pgn");
    // The braced list deduces std::initializer_list<unsigned>; each value converts to std::size_t
    // for chunk.
    for (const std::size_t chunk : {40u, 64u, 100u, 255u, 512u, 1000u}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        ExpectTable(IndexText(text, chunk), text);
    }
}

// One game with the given tag lines; the row it gives.
GameRow RowOfTags(const std::string& tags)
{
    // An empty line and a one-move game follow the tags, so they form a single game's tag section.
    const IndexResult result = IndexText(tags + "\n\n1. e4 e5 *\n");
    // EXPECT rather than ASSERT, so the remaining TagValues cases still run after one fails.
    EXPECT_EQ(result.Rows.size(), 1u) << tags;
    // Falls back to a default GameRow instead of reading Rows[0] of an empty vector.
    return result.Rows.empty() ? GameRow{} : result.Rows[0];
}

// One tag case: the tag lines, the column to read, and the cell that column must hold.
struct TagCase {
    const char* Name;
    std::string Tags;
    int Column;
    std::string Expected;
};

// Each case is indexed on its own as one game. In the UTF-8 case, TagTextLimit - 8 letters plus
// the two-byte letter make TagTextLimit - 6 bytes. That is past the TagTextLimit - 7 that plain
// letters are cut to, so a cut there would split the letter; the expected value drops the letter
// whole. Two cases share one text to check both the broken tag and the one after it.
TEST(IndexTable, TagValues)
{
    const std::vector<TagCase> cases = {
        {"question mark value is empty", "[Round \"?\"]", RoundColumn, ""},
        {"star value is empty", "[Result \"*\"]", ResultColumn, ""},
        {"empty quotes", "[Event \"\"]", EventColumn, ""},
        {"draw stored short", "[Result \"1/2-1/2\"]", ResultColumn, "1/2"},
        {"win kept", "[Result \"1-0\"]", ResultColumn, "1-0"},
        {"date year only", "[Date \"2001.??.??\"]", DateColumn, "2001"},
        {"date unknown", "[Date \"????.??.??\"]", DateColumn, ""},
        {"date partial day", "[Date \"2001.07.1?\"]", DateColumn, "2001.07.1"},
        {"date full", "[Date \"2001.07.15\"]", DateColumn, "2001.07.15"},
        {"control character becomes blank",
         "[White \"A\x01"
         "B\"]",
         WhiteColumn, "A B"},
        {"escaped quote and backslash", "[Site \"a\\\"b\\\\c\"]", SiteColumn, "a\"b\\c"},
        {"backslash at the end of the tag", "[Event \"abc\\]", EventColumn, "abc"},
        {"tag names are case-sensitive", "[event \"x\"]", EventColumn, ""},
        {"WhiteElo is not White", "[WhiteElo \"2400\"]", WhiteColumn, ""},
        {"WhiteElo column", "[WhiteElo \"2400\"]", WhiteEloColumn, "2400"},
        {"first occurrence wins", "[White \"Ann\"]\n[White \"Bob\"]", WhiteColumn, "Ann"},
        {"tag without quote is skipped", "[White Bob]\n[White \"Ann\"]", WhiteColumn, "Ann"},
        {"blank before the name", "[ White \"Ann\"]", WhiteColumn, "Ann"},
        {"bracket inside the value", "[Event \"Open [A]\"]", EventColumn, "Open [A]"},
        {"two tags on one line", "[Event \"E\"][Site \"S\"]", SiteColumn, "S"},
        {"missing bracket ends at line end", "[Event \"Broken\"\n[Site \"S\"]", EventColumn,
         "Broken"},
        {"tag after a broken one", "[Event \"Broken\"\n[Site \"S\"]", SiteColumn, "S"},
        {"unknown tags ignored", "[PlyCount \"20\"]\n[Black \"B\"]", BlackColumn, "B"},
        {"FEN kept unchanged", "[FEN \"8/8/8/8/8/8/8/K1k5 w - - 0 1\"]", FenColumn,
         "8/8/8/8/8/8/8/K1k5 w - - 0 1"},
        {"FEN gives the set-up flag", "[FEN \"\"]", FlagsColumn, "P  "},
        {"overlong value truncated", "[Event \"" + std::string(500, 'y') + "\"]", EventColumn,
         std::string(TagTextLimit - 7, 'y')},
        {"overlong value cut before the UTF-8 letter at the limit",
         "[Event \"" + std::string(TagTextLimit - 8, 'y') + "\xC3\xA9\"]", EventColumn,
         std::string(TagTextLimit - 8, 'y')},
    };
    // Every case indexes its own text, so one case's tags cannot leak into another's row.
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RowOfTags(c.Tags)[c.Column], c.Expected);
    }
}

// A 2000-character Event value is cut, but the rest of its line is still skipped. The White tag,
// the move text and the next game are read as usual.
TEST(IndexTable, OverlongTagKeepsTheGameWhole)
{
    const std::string text = "[Event \"" + std::string(2000, 'z') +
                             "\"]\n[White \"W\"]\n\n1. e4 *\n" + "[Event \"Next\"]\n\n1. d4 *\n";
    const IndexResult result = IndexText(text);
    ASSERT_EQ(result.Rows.size(), 2u);
    EXPECT_EQ(result.Rows[0][WhiteColumn], "W");
    // 7 is the length of "1. e4 *"; the first row's offset must land on its move text, past the
    // long tag.
    EXPECT_EQ(text.compare(std::stoull(result.Rows[0][MoveTextOffset]), 7, "1. e4 *"), 0);
    // The second game gets its own row, so the overlong value did not run into the next tag
    // section.
    EXPECT_EQ(result.Rows[1][EventColumn], "Next");
}

// A move-text scan case. MaxMove, Variations and Weight are the values the scan leaves in its
// globals.
struct ScanCase {
    const char* Name;
    std::string Text;
    MoveTextStart Kind;
    int MaxMove, Variations, Weight;
    std::string Rest; // the text from the returned position on
};

// ScanGameMoveText is called with '\n' as the character before the text; its counts are read back
// from globals after each call. Going by the cases, a brace comment weighs 2 and a NAG 1: "{a} e5
// {b}" gives 4, "{a} e5 $1" gives 3. Variation moves and results inside comments or variations
// don't end the scan. A result glued to a move, as in "Nc61-0", does end it, right after its last
// character.
TEST(MoveTextScan, CountsAndEnd)
{
    // Short names keep the case table readable.
    const auto M = MoveTextStart::MoveNumber;
    const auto C = MoveTextStart::Comment;
    const auto R = MoveTextStart::Result;
    const std::vector<ScanCase> cases = {
        {"variation moves do not count", "1. e4 (1. d4 d5 2. c4) e5 2. Nf3 Nc6 1-0\n", M, 2, 1, 0,
         "\n"},
        {"paren inside a comment", "1. e4 {(x} e5 *", M, 1, 0, 2, ""},
        {"NAG inside a variation", "1. e4 (1. d4 $1 {c}) e5 $2 *", M, 1, 1, 4, ""},
        {"brace inside a variation", "1. e4 (1. d4 {) 1-0} d5) e5 0-1", M, 1, 1, 2, ""},
        {"two comments", "1. e4 {a} e5 {b} *", M, 1, 0, 4, ""},
        {"comment and NAG", "1. e4 {a} e5 $1 *", M, 1, 0, 3, ""},
        {"four comments", "1. e4 {a} e5 {b} 2. d4 {c} d5 {d} *", M, 2, 0, 8, ""},
        {"tokens with letters give no number", "12. $12 e4 Rf1 *", M, 12, 0, 1, ""},
        {"result in a comment goes on", "1. e4 {1-0} e5 2. d4 0-1 rest", M, 2, 0, 2, " rest"},
        {"result in a variation goes on", "1. e4 (1. d4 1-0) e5 2. Nf3 * rest", M, 2, 1, 0,
         " rest"},
        {"unmatched close ignored", "1. e4 ) e5 2. Nf3 1-0 rest", M, 2, 0, 0, " rest"},
        {"next game ends an open variation", "1. e4 (1. d4\n[Event \"x\"]", M, 1, 1, 0,
         "[Event \"x\"]"},
        {"bracket in a comment goes on", "1. e4 { [%clk 0:03:00] } e5 *", M, 1, 0, 2, ""},
        {"long digit run saturates", "99999999999999999999. e4 *", M, ScanMoveNumberCap, 0, 0, ""},
        {"nested comment", "{a {b} c} 1. e4 *", C, 1, 0, 3, ""},
        {"draw ends after its last digit", "1. e4 1/2-1/2\n", M, 1, 0, 0, "\n"},
        {"win written straight after a move", "1. e4 e5 2. Nc61-0\n{x} {y} 99. d5 *", M, 2, 0, 0,
         "\n{x} {y} 99. d5 *"},
        {"loss straight after a capture", "1. e4 d5 2. exd50-1 {x} 99. d5 *", M, 2, 0, 0,
         " {x} 99. d5 *"},
        {"draw straight after a move", "1. e4 e5 2. d41/2-1/2\n{x} 99. d5 *", M, 2, 0, 0,
         "\n{x} 99. d5 *"},
        {"draw after a check sign", "1. e4 e5 2. Qh5+1/2-1/2 {x} 99. d5 *", M, 2, 0, 0,
         " {x} 99. d5 *"},
        {"no result reads to the end", "1. e4 e5", M, 1, 0, 0, ""},
        {"result only", "1-0\r\n[", R, 0, 0, 0, "\r\n["},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MoveTextState state;
        // End points into c.Text, so std::string(end) below is the unread rest up to the string's
        // terminating NUL.
        const char* text = c.Text.c_str();
        const char* end = ScanGameMoveText(text, '\n', text + c.Text.size(), state, true).End;
        EXPECT_EQ(ScanMaxMoveNumber, c.MaxMove);
        EXPECT_EQ(ScanVariationCount, c.Variations);
        EXPECT_EQ(ScanCommentWeight, c.Weight);
        // The scan must stop right after the result, leaving later text such as " rest" for what
        // follows.
        EXPECT_EQ(std::string(end), c.Rest);
    }
}

// MoveTextStartAt classifies the token at text, given the character before it and the text's end.
// A letter before it, as in 'e' then "4 e6", marks the middle of a move, so there is no start. A
// result or move needs a separator after it.
TEST(MoveTextScan, StartKinds)
{
    const auto None = MoveTextStart::None;
    const auto Move = MoveTextStart::Move;
    struct Case {
        const char* Text;
        char Before;
        MoveTextStart Kind;
    };
    const std::vector<Case> cases = {
        {"{x}", ' ', MoveTextStart::Comment},
        {"; x", ' ', MoveTextStart::Comment},
        {"12. e4", ' ', MoveTextStart::MoveNumber},
        {"12 e4", '\n', MoveTextStart::MoveNumber},
        {"4 e6 *", 'e', None}, // the digit of a move is no move number
        {"12x", ' ', None},
        {"12", ' ', None},
        {"1-0", 'x', MoveTextStart::Result},
        {"0-1", ' ', MoveTextStart::Result},
        {"1/2-1/2", ' ', MoveTextStart::Result},
        {"*", ' ', MoveTextStart::Result},
        {"1/2", ' ', None},
        {"1-", ' ', None},
        {"e4 e6 *", '\n', Move},
        {"e4\n", ' ', Move},
        {"e4", ' ', None}, // the text may go on after its NUL: "e4[" is no move
        {"Nf3!?\t", ' ', Move},
        {"O-O-O# ", ' ', Move},
        {"a4 (b4", ']', Move},
        {"e4", 'x', None},
        {"$22 {a draw}", ' ', Move},
        {"(+)-(-)", ' ', Move},
        {"Bad", ' ', None},
        {"e4ever", ' ', None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(MoveTextStartAt(c.Text, c.Before, c.Text + std::strlen(c.Text)), c.Kind);
    }
}

// ClosingAt looks past a '}' to decide whether it ends the comment. It returns Closes when a '{'
// comes first, Nested when another '}' comes first, and Unsettled when the text ends before
// either. A '}' inside a ';' comment or on a '%' line is not counted.
TEST(MoveTextScan, ClosingBrace)
{
    const auto closing = [](const char* text) {
        return BraceLookahead().ClosingAt(text, text + std::strlen(text));
    };
    EXPECT_EQ(closing("} e4 {b}"), BraceClose::Closes);
    EXPECT_EQ(closing("} e4"), BraceClose::Unsettled);
    EXPECT_EQ(closing("} c} e4"), BraceClose::Nested);
    EXPECT_EQ(closing("}}"), BraceClose::Nested);
    EXPECT_EQ(closing("} 2. Nf3 ; threat :-}\n2... Nc6 *"), BraceClose::Unsettled);
    EXPECT_EQ(closing("} x\n% a } b\n{c}"), BraceClose::Closes);
}

} // namespace
