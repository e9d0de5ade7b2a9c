// Files the user names for a save, an export or a print: never the open
// database, under any name of it, and a typed name exactly as typed.
#include "tests/app/mainwindow/ProgramWindow.h"

#include "components/SortGrid.h"
#include "database/GameLoader.h"
#include "platform/Printer.h"
#include "rules/Board.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace {

using WriteTargets = ProgramWindow;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(WriteTargets, TheOpenDatabaseIsNeverWrittenAndATypedNameIsTakenAsTyped)
{
    const QString database = Copy(SamplePgn(), "games.pgn");
    const QString link = dir.filePath("link.pgn");
    ASSERT_TRUE(QFile::link(database, link));
    const QByteArray games = Read(database);
    Start(OpenAt(database));
    const auto refused = [](const QString& name) {
        return (name + "\nis the open database. Nothing was written.").toStdString();
    };
    const auto replaced = [](const char* name) {
        return std::string(name) + " already exists.\nDo you want to replace it?";
    };
    const auto exportTo = [this](const QString& name) {
        answers.Queue(ModalAnswers::FileName(name));
        answers.Queue(ModalAnswers::Key(Qt::Key_Y));      // replace it
        answers.Queue(ModalAnswers::Key(Qt::Key_Return)); // the refusal
    };
    exportTo(database);
    Key(Qt::Key_E, Qt::ControlModifier); // this game
    exportTo(link);
    Menu({"&File", "&Export rtf", "&All games"});
    EXPECT_EQ(CurrentGameRow, 1);
    // Printed to a file, the database's name chosen.
    SystemPrinter().setOutputFormat(QPrinter::PdfFormat);
    SystemPrinter().setOutputFileName(link);
    answers.Queue(ModalAnswers::Key(Qt::Key_Return));
    answers.Queue(ModalAnswers::Key(Qt::Key_Y));
    answers.Queue(ModalAnswers::Key(Qt::Key_Return));
    Key(Qt::Key_P, Qt::ControlModifier);
    // "Save game?" Yes before the next game: the edited game stays.
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    answers.Queue(ModalAnswers::Key(Qt::Key_Y));
    exportTo(link);
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(GameModified, 1);
    EXPECT_EQ(CurrentGameRow, 1);
    // The grid's text file, named by the program.
    EXPECT_FALSE(GameList->SaveToFile(QFile::encodeName(link).toStdString(), ';'));
    EXPECT_EQ(GameList->FileError(), "It is the open database.");
    EXPECT_EQ(Read(database), games);
    EXPECT_EQ(
        answers.Shown(),
        (Texts{"Export rtf", replaced("games.pgn"), refused(database), "Export rtf",
               replaced("link.pgn"), refused(link), "Print",
               (link + " already exists.\nDo you want to overwrite it?").toStdString(),
               refused(link), "Save game?", "Export rtf", replaced("link.pgn"), refused(link)}));

    // A name with quotes, in a folder of its own.
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QString quoted = dir.filePath(QStringLiteral("out/my \"best\" game.rtf"));
    answers.Queue(ModalAnswers::FileName(quoted));
    Menu({"&File", "&Export rtf", "&This game"});
    EXPECT_TRUE(Read(quoted).startsWith("{\\rtf1"));
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files),
              QStringList{"my \"best\" game.rtf"});
    EXPECT_FALSE(QFile::exists(dir.filePath("best.rtf")));
}
