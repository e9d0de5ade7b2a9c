// A file written as real files are: games of tags alone, a forfeit, move
// text without move numbers or starting with a NAG, comments to the line
// end, "%" lines and a game past the ply limit. Every game is listed with
// its own tags and loads without a question; the long one says it was cut.
#include "ProgramWindow.h"

#include "app/Unit1.h"
#include "components/SortGrid.h"
#include "database/GameLoader.h"
#include "database/GameRow.h"
#include "platform/RichEdit.h"
#include "rules/Board.h"
#include "rules/GameStore.h"

#include <QFile>

#include <string>

namespace {

using RealFiles = ProgramWindow;

std::string Tags(const std::string& event, const std::string& result)
{
    return "[Event \"" + event + "\"]\n[Site \"S\"]\n[White \"" + event + " W\"]\n[Black \"B\"]\n" +
           "[Result \"" + result + "\"]\n";
}

// 1. Nf3 Nf6 2. Ng1 Ng8 ... for plies plies.
std::string KnightShuffle(int plies)
{
    static const char* const Cycle[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    std::string text;
    for (int p = 0; p < plies; ++p) {
        if (p % 2 == 0) text += std::to_string(p / 2 + 1) + ". ";
        text += std::string(Cycle[p % 4]) + (p % 12 == 11 ? "\n" : " ");
    }
    return text;
}

struct Expected {
    const char* Event;
    const char* Eco;
    int Plies;  // of the main line
    int Result; // GameResult after the load
};

TEST_F(RealFiles, EveryGameIsListedAndLoadsWhole)
{
    const std::string text =
        Tags("Tags 1", "1-0") + "\n" + Tags("Tags 2", "1/2-1/2") + "\n" + Tags("Forfeit", "0-1") +
        "\n(+)-(-) (+)-(-)\n\n" + Tags("Next", "1-0") + "[ECO \"C20\"]\n\n1. e4 e5 2. Nf3 1-0\n\n" +
        Tags("No numbers", "*") + "\ne4 e6 *\n\n" + Tags("Variation", "*") +
        "\na4 (b4 $6) a6!? {comment} a5 *\n\n" + Tags("NAG", "*") +
        "\n$22 {this is a draw} 1. d4 d5 *\n\n" + Tags("Escape", "1-0") +
        "\n1. e4 e5 (1... c5 2. Nf3\n%not read (x) 1-0 [y]\nd6) 2. Nf3 ; to the end {of} [line]\n"
        "Nc6 3. Bb5 a6 1-0\n\n" +
        Tags("Long", "1/2-1/2") + "\n" + KnightShuffle(MaxPly + 20) + "1/2-1/2\n";
    const QString path = dir.filePath(QStringLiteral("bulletin.pgn"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();

    Start();
    OpenDatabase(path);
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("bulletin.pgn [9]")))
        << form->windowTitle().toStdString();
    const Expected games[] = {
        {"Tags 1", "", 0, 2},  {"Tags 2", "", 0, 1},      {"Forfeit", "", 0, 0},
        {"Next", "C20", 3, 2}, {"No numbers", "", 2, -1}, {"Variation", "", 3, -1},
        {"NAG", "", 2, -1},    {"Escape", "", 6, 2},
    };
    ASSERT_EQ(GameList->RowCount(), 10);
    for (int row = 1; row <= 8; ++row) {
        const Expected& game = games[row - 1];
        SCOPED_TRACE(game.Event);
        EXPECT_EQ(GameList->Cells(EventColumn, row), game.Event);
        EXPECT_EQ(GameList->Cells(WhiteColumn, row), std::string(game.Event) + " W");
        EXPECT_EQ(GameList->Cells(EcoColumn, row), game.Eco);
        LoadRow(row);
        EXPECT_EQ(CurrentGameRow, row);
        EXPECT_EQ(LineLength, game.Plies);
        EXPECT_EQ(GameResult, game.Result);
    }
    EXPECT_EQ(CommentList, (std::vector<std::string>{"to the end {of} [line]"}));
    const Texts opened{"Open pgn file"};
    EXPECT_EQ(answers.Shown(), opened); // no correction dialog, no message

    // Past the ply limit: the game stops at its last move read, without its result.
    answers.Queue(ModalAnswers::Key(Qt::Key_Return));
    LoadRow(9);
    EXPECT_EQ(answers.Shown().back(),
              "This game is too long: only its moves up to 399...Nf6 were read.");
    EXPECT_EQ(answers.Shown().size(), opened.size() + 1);
    EXPECT_EQ(LineLength, MaxPly);
    EXPECT_EQ(GameResult, -1);
    EXPECT_TRUE(form->Memo1->toPlainText().trimmed().endsWith(QStringLiteral("f6")));
}

} // namespace
