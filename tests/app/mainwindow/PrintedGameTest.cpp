// A long annotated game printed to PDF by File > Print..., then again with
// diagram marks set by Ctrl+D after more and more moves: the pages hold what
// the move list holds, each word once and in order, every diagram whole on
// one page, nothing outside the text column, and no page is blank, in both
// move fonts, at four paper sizes and resolutions, on a small landscape page
// that holds a diagram but not the diagram and the line after it, and on A6,
// whose column is narrower than a diagram and, turned, lower. Keeps
// game-<case>-<marks>.pdf (tests/support/TestShots.h).
// A page range past the game's last page, or margins that leave no room on
// the page, print nothing and say so. A print of a long comment can be
// stopped.
#include "ProgramWindow.h"

#include "app/Unit2.h"
#include "database/Unit7.h"
#include "platform/PaintBox.h"
#include "platform/Printer.h"
#include "platform/RichEdit.h"
#include "rules/Board.h"
#include "tests/support/TestShots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

struct PrintCase {
    const char* Name;
    const char* MoveList; // [MoveList] settings
    QPageSize::PageSizeId Paper;
    int Dpi;
    QPageLayout::Orientation Orientation;
    // Plies marked before each print, added to those before.
    std::vector<std::vector<int>> Marks;
    friend void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.Name; }
};

// The words of text, one a line, without a diagram's rows and the move
// numbers ("8...") that a diagram or a comment puts before a reply; with
// ascii, of each word only its ASCII characters, the figurines and check
// signs left out (they are glyphs on screen, Unicode signs in the PDF).
std::string Words(const QString& text, bool ascii = false)
{
    const QRegularExpression skipped(
        "^(XIIIIIIIIY|x[a-hi]{8}y|[1-9][-+zsvtwmPNLRQKpnlrqk]{8,16}0|[0-9]+\\.\\.\\.)$");
    QStringList words;
    for (QString word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        if (ascii) word.removeIf([](QChar c) { return c.unicode() > 0x7E || c == '+'; });
        if (!word.isEmpty() && !skipped.match(word).hasMatch()) words << word;
    }
    return words.join('\n').toStdString();
}

// The words of a PDF that lie outside the text column of the default margins
// (19 mm at the sides, 18 mm at the top and foot) by more than 0.1 mm.
QStringList OutsideTheColumn(const QString& pdf)
{
    QProcess boxes;
    boxes.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(boxes.waitForFinished(60000));
    const QRegularExpression number("=\"([0-9.]+)\"");
    double width = 0, height = 0; // of the page
    QStringList outside;
    for (const QString& line : QString::fromUtf8(boxes.readAllStandardOutput()).split('\n')) {
        QList<double> mm; // a page's width and height, or a word's xMin, yMin, xMax, yMax
        for (auto m = number.globalMatch(line); m.hasNext();)
            mm << m.next().captured(1).toDouble() * 25.4 / 72;
        if (line.contains("<page ") && mm.size() == 2) {
            width = mm[0];
            height = mm[1];
        } else if (line.contains("<word ") && mm.size() == 4 &&
                   (mm[0] < 18.9 || mm[1] < 17.9 || mm[2] > width - 18.9 ||
                    mm[3] > height - 17.9)) {
            outside << line.section('>', 1).section('<', 0, 0);
        }
    }
    return outside;
}

class PrintedGame : public ProgramWindow, public testing::WithParamInterface<PrintCase> {
protected:
    // The text of each printed page.
    QStringList Print(int marks)
    {
        QPrinter& printer = SystemPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            ShotPath(dir, QStringLiteral("game-%1-%2.pdf").arg(GetParam().Name).arg(marks)));
        printer.setPageSize(QPageSize(GetParam().Paper));
        printer.setResolution(GetParam().Dpi);
        printer.setPageOrientation(GetParam().Orientation);
        answers.Queue(ModalAnswers::Key(Qt::Key_Return));
        Key(Qt::Key_P, Qt::ControlModifier);
        QProcess text;
        text.start("pdftotext", {"-raw", "-enc", "UTF-8", printer.outputFileName(), "-"});
        EXPECT_TRUE(text.waitForFinished(60000));
        QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
        pages.removeLast(); // after the last page's form feed
        EXPECT_EQ(OutsideTheColumn(printer.outputFileName()), QStringList()) << marks << " marks";
        return pages;
    }
};

TEST_P(PrintedGame, PagesHoldTheMoveListOnceInOrder)
{
    Start(OpenAt(QStringLiteral(VELMORA_TEST_DATA "/annotated-75.pgn")) + "[MoveList]\n" +
          GetParam().MoveList);
    const QStringList plain = Print(0);
    ASSERT_GE(plain.size(), 3);
    const std::string expected = Words(plain.join(' '));
    EXPECT_EQ(Words(plain.join(' '), true), Words(form->Memo1->toPlainText(), true));
    EXPECT_TRUE(QString::fromStdString(expected).endsWith("75.\u265Ab6\n\u265Ae8\n\u00BD-\u00BD"));

    int count = 0;
    for (const std::vector<int>& add : GetParam().Marks) {
        for (int ply : add) {
            Key(Qt::Key_Home, Qt::ShiftModifier);
            for (int i = 0; i < ply; ++i)
                Key(Qt::Key_Down, Qt::ShiftModifier);
            Key(Qt::Key_D, Qt::ControlModifier);
            ++count;
        }
        const QStringList pages = Print(count);
        for (int i = 0; i < pages.size(); ++i) {
            EXPECT_NE(pages[i].simplified(), "")
                << count << " marks: page " << i + 1 << " is blank";
            EXPECT_EQ(pages[i].count("XIIIIIIIIY"), pages[i].count("xiiiiiiiiy"))
                << count << " marks: page " << i + 1 << " holds part of a diagram";
        }
        EXPECT_EQ(pages.join(' ').count("XIIIIIIIIY"), count);
        EXPECT_EQ(Words(pages.join(' ')), expected) << count << " marks";
    }
}

// Two marks close together, then more, two of them on successive moves.
const std::vector<std::vector<int>> CloseMarks{{15}, {17}, {9, 25}, {60, 61}};
// Marks at many plies, so that diagrams begin at many heights on the page.
const std::vector<std::vector<int>> ManyMarks{{2}, {8, 21}, {33, 39}, {26, 45, 52}};

constexpr auto Portrait = QPageLayout::Portrait;

INSTANTIATE_TEST_SUITE_P(
    FontsAndPapers, PrintedGame,
    testing::Values(PrintCase{"swiss", "FontType=0\n", QPageSize::A4, 1200, Portrait, CloseMarks},
                    PrintCase{"times", "FontType=1\n", QPageSize::A4, 1200, Portrait, CloseMarks},
                    PrintCase{"swiss-large-a5", "FontType=0\nFontSize=2\n", QPageSize::A5, 300,
                              Portrait, CloseMarks},
                    PrintCase{"times-small-letter", "FontType=1\nFontSize=0\n", QPageSize::Letter,
                              600, Portrait, CloseMarks},
                    PrintCase{"swiss-large-a5-landscape", "FontType=0\nFontSize=2\n", QPageSize::A5,
                              300, QPageLayout::Landscape, ManyMarks},
                    PrintCase{"swiss-a6", "FontType=0\n", QPageSize::A6, 600, Portrait, CloseMarks},
                    PrintCase{"times-small-a6", "FontType=1\nFontSize=0\n", QPageSize::A6, 300,
                              Portrait, CloseMarks},
                    PrintCase{"times-large-a6-landscape", "FontType=1\nFontSize=2\n", QPageSize::A6,
                              300, QPageLayout::Landscape, ManyMarks}),
    [](const auto& info) { return QString(info.param.Name).remove('-').toStdString(); });

// The print dialog answered by keys: Options, pages from first to last, Print.
ModalAnswers::Answer Pages(int first, int last)
{
    return [first, last](QWidget& dialog) {
        QApplication::setActiveWindow(&dialog);
        QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
        auto* range = dialog.findChild<QAbstractButton*>("printRange");
        if (!range || !QTest::qWaitFor([range] { return range->isVisible(); })) {
            ADD_FAILURE() << "no page range in the print dialog";
            return;
        }
        range->setFocus();
        QTest::keyClick(range, Qt::Key_Space);
        for (auto [name, page] : {std::pair{"from", first}, std::pair{"to", last}}) {
            auto* box = dialog.findChild<QSpinBox*>(name);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::number(page));
        }
        QTest::keyClick(&dialog, Qt::Key_Return);
    };
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using PrintedRange = ProgramWindow;

TEST_F(PrintedRange, PastTheLastPageOrWithoutRoomPrintsNothingAndSaysSo)
{
    Start(OpenAt(QStringLiteral(VELMORA_TEST_DATA "/annotated-75.pgn")));
    QPrinter& printer = SystemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString target = dir.filePath("print.pdf");
    printer.setOutputFileName(target);
    QFile older(target);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("%PDF-1.4 an older print");
    older.close();

    answers.Queue(Pages(8, 9));
    answers.Queue(ModalAnswers::Key(Qt::Key_Y)); // replace print.pdf
    answers.Queue(ModalAnswers::Key(Qt::Key_Return));
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(answers.Shown().back(), "There is nothing to print in that page range.");
    EXPECT_EQ(Read(target), "%PDF-1.4 an older print");
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf*"}), QStringList{"print.pdf"});

    // The pages from 2 on are in the game.
    answers.Queue(Pages(2, 9));
    answers.Queue(ModalAnswers::Key(Qt::Key_Y));
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(Read(target).endsWith("%%EOF\n"));

    // Every margin 99 mm on A6: no room for a line.
    answers.Queue([](QWidget&) {
        Settings->SettingControl->setCurrentIndex(3); // "Print"
        for (QSpinBox* margin :
             {Settings->LeftMarg, Settings->RightMarg, Settings->TopMarg, Settings->BottomMarg}) {
            QTest::keyClick(margin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(margin, "99");
        }
        QTest::keyClick(Settings->BottomMarg, Qt::Key_Return); // OK
    });
    Key(Qt::Key_F8);
    printer.setPageSize(QPageSize(QPageSize::A6));
    for (const int key : {Qt::Key_Return, Qt::Key_Y, Qt::Key_Return}) // print, replace, message
        answers.Queue(ModalAnswers::Key(key));
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(answers.Shown().back(), "The print margins leave no room on the page.");
}

// Counts the paint events of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == QEvent::Paint;
        return false;
    }
};

using StoppedPrint = ProgramWindow;

// Two million characters pasted into Comments > Text after..., then File >
// Print...: the print goes on under the progress window while the board is
// painted, and Esc stops it once it is under way, however fast the machine.
TEST_F(StoppedPrint, EscStopsALongPrintAndTheProgramGoesOn)
{
    Start(OpenAt(QStringLiteral(VELMORA_TEST_DATA "/annotated-75.pgn")));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    QString comment;
    while (comment.size() < 2000000)
        comment += QStringLiteral("The knight goes to f3 and White wins. ");
    QGuiApplication::clipboard()->setText(comment);
    answers.Queue([](QWidget& dialog) {
        QApplication::setActiveWindow(&dialog);
        auto* text = dialog.findChild<QPlainTextEdit*>("TextComments");
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "OK") button->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    MenuKeys(Qt::Key_C, Qt::Key_A);
    ASSERT_GT(form->Memo1->toPlainText().size(), comment.size());

    QPrinter& printer = SystemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("comment.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    answers.Queue(ModalAnswers::Key(Qt::Key_Return));
    // Once the bar has moved, the board is asked to repaint; once it has, Esc.
    const Paints board(form->Cr);
    int paintsBefore = -1;
    bool stopped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (stopped || !ProgressForm->isVisible() || ProgressForm->Progress->value() == 0) return;
        if (paintsBefore < 0) {
            paintsBefore = board.Count;
            form->Cr->update();
        } else if (board.Count > paintsBefore) {
            stopped = ProgressForm->Progress->value() < ProgressForm->Progress->maximum();
            QTest::keyClick(ProgressForm, Qt::Key_Escape);
        }
    });
    watch.start(1);
    Key(Qt::Key_P, Qt::ControlModifier);
    watch.stop();

    EXPECT_TRUE(stopped) << "no print under way was stopped";
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf*"}), QStringList());
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(CurrentPly, 2);
}

} // namespace
