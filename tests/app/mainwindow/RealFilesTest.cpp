// A file written as real files are: games of tags alone, a forfeit, move
// text without move numbers or starting with a NAG, comments to the line
// end, "%" lines and a game past the ply limit. Every game is listed with
// its own tags and loads without a question; the long one says it was cut.
// Games too long to read whole say which line was cut, and where.
#include "ProgramWindow.h"

#include "app/Unit1.h"
#include "components/SortGrid.h"
#include "database/GameLoader.h"
#include "database/GameRow.h"
#include "database/PgnTextBuffer.h"
#include "platform/RichEdit.h"
#include "rules/Board.h"
#include "rules/GameStore.h"

#include <QFile>

#include <string>

namespace {

class RealFiles : public ProgramWindow {
protected:
    // Writes text as a file of the temporary folder, starts the program and
    // opens the file.
    void OpenText(const QString& name, const std::string& text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        Start();
        OpenDatabase(path);
    }
};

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
    OpenText(QStringLiteral("bulletin.pgn"), text);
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

TEST_F(RealFiles, AGameTooLongToReadWholeSaysWhichLineWasCut)
{
    const std::string text = Tags("Long variation", "*") + "\n1. e4 (1. " +
                             KnightShuffle(MaxPly + 20).substr(3) + ") 1... e5 *\n\n" +
                             Tags("Long comment", "1-0") + "\n1. e4 {" +
                             std::string(PgnChunkSize + 1000, 'c') + "} 1... e5 1-0\n\n" +
                             Tags("After", "0-1") + "\n1. d4 d5 0-1\n";
    OpenText(QStringLiteral("long.pgn"), text);
    ASSERT_EQ(GameList->RowCount(), 4);
    EXPECT_EQ(GameList->Cells(EventColumn, 3), "After");

    // The main line is whole: only the variation was cut.
    answers.Queue(ModalAnswers::Key(Qt::Key_Return));
    LoadRow(1);
    EXPECT_EQ(answers.Shown().back(),
              "A variation of this game is too long: only its moves up to 399...Nf6 were read.");
    EXPECT_EQ(LineLength, 2);
    // The text past what is read of one game: its main line ends there, without its result.
    answers.Queue(ModalAnswers::Key(Qt::Key_Return));
    LoadRow(2);
    EXPECT_EQ(answers.Shown().back(),
              "This game is too long: only its moves up to 1.e4 were read.");
    EXPECT_EQ(LineLength, 1);
    EXPECT_EQ(GameResult, -1);
    const std::size_t shown = answers.Shown().size();
    LoadRow(3);
    EXPECT_EQ(answers.Shown().size(), shown);
    EXPECT_EQ(LineLength, 2);
    EXPECT_EQ(GameResult, 0);
}

} // namespace
