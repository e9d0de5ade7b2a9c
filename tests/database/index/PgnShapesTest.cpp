// Shapes of PGN text as real files hold them, each listed by the index and
// read by the loader: the rows, and what each row's game reads (its event,
// Mvs., moves, result and the tokens it asks about). Every window size gives
// the same.
#include "IndexTestSupport.h"

#include "../parser/StreamText.h"
#include "database/GameLoader.h"
#include "database/MoveTextParser.h"
#include "rules/GameStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A four-tag section with no empty line after it. Callers add "\n" before the moves, or nothing
// for games of tags alone.
std::string Tags(const std::string& event, const std::string& result = "*")
{
    return "[Event \"" + event + "\"]\n[White \"W\"]\n[Black \"B\"]\n[Result \"" + result + "\"]\n";
}

// Skips every unreadable token, and notes it.
class NotingHandler : public CorrectMoveHandler {
public:
    // Notes each unreadable token as " ?token" in the order asked. It answers Skip so loading
    // carries on past the token.
    CorrectMoveAnswer AskCorrection(const std::string& token, int) override
    {
        Asked += " ?" + token;
        return {CorrectMoveChoice::Skip, "", 0};
    }
    std::string Asked;
};

// Indexed by GameResult + 1, so GameResult -1 reads "*", 0 reads "0-1", 1 reads "1/2-1/2" and 2
// reads "1-0".
constexpr const char* Results[] = {"*", "0-1", "1/2-1/2", "1-0"};

// "Event 12: e4 e5 {c} 1-0 ?Zz": the row's event and Mvs., then what its
// game reads.
std::string RowRead(const std::string& text, const std::vector<GameRow>& rows, int row)
{
    // Rows are numbered from 1, as LoadGameFrom takes them.
    const GameRow& cells = rows[static_cast<std::size_t>(row - 1)];
    NotingHandler handler;
    // The noting handler is installed only for this load, and the previous one is put back after
    // it.
    CorrectMoveHandler* const previous = SetCorrectMoveHandler(&handler);
    const GameLoadResult load =
        LoadGameFrom(MemoryByteSource(text), row, cells, false, LoadToLastMove);
    SetCorrectMoveHandler(previous);
    // Builds the "Event Mvs:" head: "N" and "1" give "N 1:", an empty Event gives "2:", and both
    // empty give no colon at all.
    std::string read = cells[EventColumn];
    if (!read.empty() && !cells[MoveCountColumn].empty()) read += " ";
    read += cells[MoveCountColumn];
    if (!read.empty()) read += ":";
    if (load.Status != LoadStatus::Loaded) return read + " not loaded";
    // The moves in SAN, then the result, joined by single spaces with empty parts skipped. A game
    // of tags alone reads "H1: 1-0".
    for (const std::string& part :
         {StreamText(MoveWriting::San), std::string(Results[GameResult + 1])}) {
        if (!read.empty() && !part.empty()) read += " ";
        read += part;
    }
    // Skipped tokens come last, as in "C 2: c4 e5 * ?O-O-O".
    return read + handler.Asked;
}

// One shape of PGN text, and each row's read string as RowRead builds it, in file order.
struct Shape {
    const char* Name;
    std::string Text;
    std::vector<std::string> Rows;
};

std::vector<Shape> Shapes()
{
    // A tagged game placed after many shapes. Its row "N 1: e4 e5 0-1" shows that the shape before
    // it did not swallow it.
    const std::string next = Tags("N", "0-1") + "[ECO \"C20\"]\n\n1. e4 e5 0-1\n\n";
    const std::string sevenTags =
        "[Event \"E\"]\n[Site \"S\"]\n[Date \"D\"]\n[Round \"1\"]\n[White \"W\"]\n[Black "
        "\"B\"]\n[Result \"*\"]\n";
    return {
        // Games as real files write them.
        {"games of tags alone",
         Tags("H1", "1-0") + "\n" + Tags("H2", "1/2-1/2") + "\r\n\r\n" + Tags("H3", "0-1"),
         {"H1: 1-0", "H2: 1/2-1/2", "H3: 0-1"}},
        {"a forfeit",
         Tags("F", "1-0") + "\n(+)-(-) (+)-(-)\n\n" + next,
         {"F: 1-0", "N 1: e4 e5 0-1"}},
        {"an empty line inside one tag section",
         "[Event \"A\"]\n[White \"W\"]\n\n[WhiteElo \"2500\"]\n\n1. e4 e5 *\n",
         {"A 1: e4 e5 *"}},
        {"a tag repeated inside one section",
         "[Event \"A\"]\n[Event \"B\"]\n\n1. e4 *\n" + next,
         {"A 1: e4 *", "N 1: e4 e5 0-1"}},
        {"moves without numbers",
         Tags("M") + "\ne4 e6 *\n\n" + next,
         {"M: e4 e6 *", "N 1: e4 e5 0-1"}},
        {"a variation first",
         Tags("V") + "\na4 (b4 $6) a6!? {c} a5 *\n",
         {"V: a4 ( b4 $6 ) a6 $5 {c} a5 *"}},
        {"a NAG first", Tags("G") + "\n$22 {a draw} 1. d4 d5 *\n", {"G 1: $22 {a draw} d4 d5 *"}},
        {"comments to the line end",
         Tags("C") + "\n; before [Event \"no game\"] {\n1. e4 ; see [Event \"x\"] 2. {\ne5 *\n" +
             next,
         {"C 1: {before [Event \"no game\"] {} e4 {see [Event \"x\"] 2. {} e5 *",
          "N 1: e4 e5 0-1"}},
        {"escape lines",
         Tags("E") + "\n%[Event \"no game\"] 7. 1-0\n1. e4 (1. d4\n%x ) 1-0 {\nd5) e5 2. Nf3 *\n" +
             next,
         {"E 2: e4 ( d4 d5 ) e5 Nf3 *", "N 1: e4 e5 0-1"}},
        // Text after a result on its line belongs to its game.
        {"a second result",
         Tags("A") + "\n1. e4 * *\n" + Tags("B") + "\n1. d4 1-0 1-0\n" + next,
         {"A 1: e4 *", "B 1: d4 1-0", "N 1: e4 e5 0-1"}},
        {"words in parentheses after a result",
         Tags("A") + "\n1. e4 1-0 (White won on time)\n" + Tags("B") + "\n1. d4 0-1 (-/+)\n",
         {"A 1: e4 1-0", "B 1: d4 0-1"}},
        {"a comment, a NAG, a brace comment after a result",
         Tags("A") + "\n1. e4 * ; checked\n" + Tags("B") + "\n1. d4 * $1 {two\nlines} e4\n" + next,
         {"A 1: e4 *", "B 1: d4 *", "N 1: e4 e5 0-1"}},
        // Text between games that holds no tag and no move makes no row.
        {"text between games",
         Tags("A") + "\n1. e4 *\n\n; a line\n{a comment}\n%escape\nRound 3\n\n" + next,
         {"A 1: e4 *", "N 1: e4 e5 0-1"}},
        {"comments and junk before the first tag",
         "{file}\n; note\nRound 3\n\n" + next,
         {"N 1: e4 e5 0-1"}},
        // Games without tags are listed wherever they stand.
        {"games without tags",
         "e4 e5 Nf3 Nc6 Bb5 *\nd4 d5 c4 *\n1. c4 e5 2. Nc3 1-0\n",
         {"e4 e5 Nf3 Nc6 Bb5 *", "d4 d5 c4 *", "2: c4 e5 Nc3 1-0"}},
        {"a game without tags before and after tagged ones",
         "1. e4 c5 *\n\n" + next + "1. d4 d5 1/2-1/2\n",
         {"1: e4 c5 *", "N 1: e4 e5 0-1", "1: d4 d5 1/2-1/2"}},
        // Tag sections.
        {"a \";\" and a \"%\" line inside a tag section",
         "[Event \"A\"]\n[White \"W\"]\n; imported\n[Black \"B\"]\n%x\n[Result \"1-0\"]\n\n1. e4 "
         "1-0\n",
         {"A 1: e4 1-0"}},
        {"a tag of another kind repeated after an empty line",
         "[Event \"A\"]\n[Annotator \"x\"]\n\n[Annotator \"y\"]\n\n1. e4 *\n",
         {"A 1: e4 *"}},
        {"the seven naming tags repeated after an empty line",
         sevenTags + "\n" + sevenTags + "\n" + sevenTags,
         {"E: *", "E: *", "E: *"}},
        // What a game reads.
        {"a result inside a variation",
         Tags("A") + "\n1. e4 e5 2. Nf3 (2. Bc4 1/2-1/2) Nc6 *\n",
         {"A 2: e4 e5 Nf3 ( Bc4 ) Nc6 *"}},
        {"a variation of a comment alone",
         Tags("A") + "\n1. e4 ({only this}) e5 1-0\n",
         {"A 1: e4 {only this} e5 1-0"}},
        {"a \"}\" inside a \";\" comment",
         Tags("A") + "\n1. e4 {best by test} 1... e5 2. Nf3 ; threat :-}\n2... Nc6 3. Bb5 *\n",
         {"A 3: e4 {best by test} e5 Nf3 {threat :-}} Nc6 Bb5 *"}},
        {"an unmatched \")\"", Tags("A") + "\n1. e4 ) e5 *\n", {"A 1: e4 e5 *"}},
        {"castling where the king and rook do not stand at home",
         "[Event \"C\"]\n[SetUp \"1\"]\n[FEN \"bqrknbrn/pppppppp/8/8/8/8/PPPPPPPP/BQRKNBRN w GCgc "
         "- 0 "
         "1\"]\n\n1. c4 e5 2. O-O-O *\n",
         {"C 2: c4 e5 * ?O-O-O"}},
    };
}

// InitGameStore runs once before any game is loaded. Windows of 16 and 11 bytes are shorter than a
// tag line, so tags, comments and results straddle chunk boundaries.
TEST(PgnShapes, ListedAndReadAsTheyAreMeant)
{
    InitGameStore();
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.Name);
        for (const std::size_t chunk :
             {std::size_t{PgnChunkSize}, std::size_t{16}, std::size_t{11}}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk));
            // Each window size indexes the text afresh, and every row is then loaded from the
            // whole text.
            const std::vector<GameRow> rows = IndexText(shape.Text, chunk).Rows;
            std::vector<std::string> read;
            for (int row = 1; row <= static_cast<int>(rows.size()); ++row)
                read.push_back(RowRead(shape.Text, rows, row));
            EXPECT_EQ(read, shape.Rows);
        }
    }
}

} // namespace
