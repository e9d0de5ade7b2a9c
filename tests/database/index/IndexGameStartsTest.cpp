// Where a game of a real file begins and where its move text starts: games
// of tags alone, forfeits, move text without move numbers or starting with
// a NAG, comments to the line end and "%" lines. Every chunk size gives the
// same rows.
#include "IndexTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four tag lines ending in LF with no blank line after, so each case chooses what follows.
std::string Tags(const std::string& event, const std::string& result = "*")
{
    return "[Event \"" + event + "\"]\n[White \"W\"]\n[Black \"B\"]\n[Result \"" + result + "\"]\n";
}

struct StartCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Events;
    std::vector<std::string> MoveText; // what each offset points at ("" the end of the tags)
    std::vector<std::string> Moves;    // Mvs. of each row
};

std::vector<StartCase> Cases()
{
    // A plain game placed after the odd cases, to show they neither swallow nor shift the next
    // game.
    const std::string next = Tags("N", "0-1") + "[ECO \"C20\"]\n\n1. e4 e5 0-1\n\n";
    // In these cases, tags inside a ; comment or a % line start no game, a blank line inside one
    // tag section does not split it, a repeated tag keeps its first value, and moves without
    // numbers give an empty move count.
    return {
        {"games of tags alone",
         Tags("H1", "1-0") + "\n" + Tags("H2") + "\r\n\r\n" + Tags("H3", "0-1"),
         {"H1", "H2", "H3"},
         {"", "", ""},
         {"", "", ""}},
        {"tags alone before a game",
         Tags("H1") + "\n" + next,
         {"H1", "N"},
         {"", "1. e4"},
         {"", "1"}},
        {"forfeit",
         Tags("F", "1-0") + "\n(+)-(-) (+)-(-)\n\n" + next,
         {"F", "N"},
         {"(+)", "1. e4"},
         {"", "1"}},
        {"empty line inside one tag section",
         "[Event \"A\"]\n[White \"W\"]\n\n[WhiteElo \"2500\"]\n\n1. e4 e5 *\n",
         {"A"},
         {"1. e4"},
         {"1"}},
        {"repeated tag inside one section",
         "[Event \"A\"]\n[Event \"B\"]\n\n1. e4 *\n" + next,
         {"A", "N"},
         {"1. e4", "1. e4"},
         {"1", "1"}},
        {"moves without numbers",
         Tags("M") + "\ne4 e6 *\n\n" + next,
         {"M", "N"},
         {"e4 e6", "1. e4"},
         {"", "1"}},
        {"a variation first", Tags("V") + "\na4 (b4 $6) a6!? {c} a5 *\n", {"V"}, {"a4 (b4"}, {""}},
        {"a NAG first", Tags("G") + "\n$22 {this is a draw} 1. Kd6 Kd8 *\n", {"G"}, {"$22"}, {"1"}},
        {"comments to the line end",
         Tags("C") + "\n; before [Event \"no game\"] {\n1. e4 ; see [Event \"x\"] 2. {\ne5 *\n" +
             next,
         {"C", "N"},
         {"; before", "1. e4"},
         {"1", "1"}},
        {"escape lines",
         Tags("E") + "\n%[Event \"no game\"] 7. 1-0\n1. e4 (1. d4\n%x ) 1-0 {\nd5) e5 2. Nf3 *\n" +
             next,
         {"E", "N"},
         {"1. e4 (", "1. e4"},
         {"2", "1"}},
    };
}

TEST(IndexGameStarts, RealFilesListEveryGameWithItsMoveText)
{
    for (const StartCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        for (const std::size_t chunk :
             {std::size_t{PgnChunkSize}, std::size_t{16}, std::size_t{11}}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk));
            const IndexResult result = IndexText(c.Text, chunk);
            ASSERT_EQ(result.Rows.size(), c.Events.size());
            for (std::size_t r = 0; r < result.Rows.size(); ++r) {
                const GameRow& row = result.Rows[r];
                EXPECT_EQ(row[EventColumn], c.Events[r]) << "row " << r + 1;
                EXPECT_EQ(row[MoveCountColumn], c.Moves[r]) << "row " << r + 1;
                // The cell holds the byte offset of the move text as decimal digits.
                const std::size_t offset = std::stoull(row[MoveTextOffset]);
                // A game of tags alone has no move text, so its offset points just past the
                // closing bracket of its last tag.
                if (c.MoveText[r].empty()) {
                    // Right after the last tag of the game.
                    ASSERT_GT(offset, 0u);
                    EXPECT_EQ(c.Text[offset - 1], ']') << "row " << r + 1;
                } else {
                    EXPECT_EQ(c.Text.compare(offset, c.MoveText[r].size(), c.MoveText[r]), 0)
                        << "row " << r + 1 << ": " << c.Text.substr(offset, 12);
                }
            }
        }
    }
}

} // namespace
