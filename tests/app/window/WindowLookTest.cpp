// What the main window shows: every pixel painted, the page tabs whole at
// any size, the charts idle, texts from files and paths shown exactly; and
// the end of the program with the help window open.
#include "tests/app/mainwindow/ProgramWindow.h"

#include "app/BoardView.h"
#include "app/OptionValues.h"
#include "app/StatisticsPage.h"
#include "components/VXSplitter/VXSplitter.h"
#include "database/DatabaseFile.h"
#include "platform/HelpWindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

using WindowLook = ProgramWindow;

// The label's pixels are those of a plain-text label of its text.
void ExpectPlainText(QLabel* label)
{
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(label->wordWrap());
    plain.setAlignment(label->alignment());
    plain.setStyleSheet(label->styleSheet());
    plain.setFont(label->font());
    plain.setText(label->text());
    plain.resize(label->size());
    auto pixels = [](QLabel* l) {
        QImage image(l->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        l->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    EXPECT_EQ(pixels(label), pixels(&plain)) << label->text().toStdString();
}

// Some hundred games over many years, lengths, results and openings.
QString WriteBase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    for (int g = 0; g < 500; ++g) {
        const char* result = std::array{"1-0", "0-1", "1/2-1/2"}[g * 7 / 3 % 3];
        QString text = QString("[Date \"%1\"]\n[Result \"%2\"]\n[ECO \"%3%4\"]\n\n")
                           .arg(1890 + g * 37 % 135)
                           .arg(result)
                           .arg(QChar('A' + g % 5))
                           .arg(g % 10);
        for (int m = 1; m <= 5 + g * 29 % 126; ++m)
            text += QString(m % 2 ? "%1. Nf3 Nf6 " : "%1. Ng1 Ng8 ").arg(m);
        file.write((text + result + "\n\n").toLatin1());
    }
    return path;
}

} // namespace

TEST_F(WindowLook, ExitEndsTheProgramWhileTheHelpWindowIsOpen)
{
    Start();
    Key(Qt::Key_F1);
    ASSERT_TRUE(HelpWindow::Current() && HelpWindow::Current()->isVisible());
    form->activateWindow();
    QTimer::singleShot(0, [this] { Menu({"&File", "E&xit"}); });
    QTimer::singleShot(3000, [] { QApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0) << "the program still runs";
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowLook, EveryPixelIsPainted)
{
    Start(OpenAt(SamplePgn()));
    Key(Qt::Key_F11); // a bookmark, shown on its page
    QTest::qWait(20);
    EXPECT_EQ(UnpaintedPixels(form, form->rect()), 0) << "under the bookmark boards";
    form->resize(320, 320);
    QTest::qWait(50);
    ASSERT_LT(SquareSize, MinSquareSize);
    EXPECT_EQ(UnpaintedPixels(form, form->rect()), 0) << "where no board is drawn";
}

TEST_F(WindowLook, PageTabsShowTheirWholeCaptionsAndScrollWhenShort)
{
    Start(OpenAt(SamplePgn()));
    const QTabBar* tabs = form->PageControl1->tabBar();
    struct Whole : QTabBar { // the size a tab asks for its whole caption
        using QTabBar::tabSizeHint;
    };
    for (const int height : {1000, 320}) {
        form->resize(1400, height);
        QTest::qWait(20);
        for (int i = 0; i < tabs->count(); ++i) {
            const QSize whole = (tabs->*&Whole::tabSizeHint)(i);
            EXPECT_TRUE(tabs->tabRect(i).width() >= whole.width() &&
                        tabs->tabRect(i).height() >= whole.height())
                << tabs->tabText(i).toStdString() << " at " << height;
        }
        const QList<QToolButton*> arrows = tabs->findChildren<QToolButton*>();
        EXPECT_EQ(std::any_of(arrows.begin(), arrows.end(), [](auto* a) { return a->isVisible(); }),
                  height == 320);
    }

    // Short: the arrows stand below the tabs and bring each one into view,
    // down to the last and back up.
    QToolButton *up = nullptr, *down = nullptr;
    for (QToolButton* a : tabs->findChildren<QToolButton*>())
        (a->arrowType() == Qt::UpArrow ? up : down) = a;
    ASSERT_TRUE(up && down);
    const int n = tabs->count();
    for (int step = 0; step < 2 * n; ++step) {
        const int page = step < n ? step : 2 * n - 1 - step;
        const QRect free(0, 0, tabs->width(), std::min(up->y(), down->y()));
        for (int k = 0; k < n && !free.contains(tabs->tabRect(page)); ++k)
            Click(step < n ? down : up);
        ASSERT_TRUE(free.contains(tabs->tabRect(page))) << tabs->tabText(page).toStdString();
        ClickTab(*form->PageControl1, page);
        EXPECT_EQ(form->PageControl1->currentIndex(), page);
    }
}

TEST_F(WindowLook, NamesAndPathsShowAsTheyAre)
{
    const QString folder = dir.path() + "/<i>d&x";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pgn = folder + "/a&b.pgn";
    QFile file(pgn);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[White \"<b>Zeta</b>\"]\n[Black \"Kessler, Una\"]\n[ECO \"C95\"]\n\n1. e4 e5 *\n");
    file.close();
    Start(OpenAt(pgn) + "[Recent]\nFile1=" + SamplePgn().toStdString() + "\n");
    ASSERT_TRUE(form->HeadLabel->text().contains("<b>Zeta</b>"));
    ExpectPlainText(form->HeadLabel);
    Key(Qt::Key_F11);
    ASSERT_TRUE(form->Label1->text().contains("<i>d&x/\n a&b.pgn"));
    ExpectPlainText(form->Label1);

    // Another database: the path is a recent file, "&" doubled in the
    // caption so that the menu shows it; the item opens the path.
    Key(Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(QString::fromStdString(DatabaseFileName), SamplePgn());
    EXPECT_EQ(form->RecentItems[0]->text(), QString(pgn).replace("&", "&&"));
    Key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(QString::fromStdString(DatabaseFileName), pgn);
}

// The window at any size, with its bottom pane as the settings make it and
// as low as a drag of its bar makes it: every page shows its tab whole
// above the arrows, and the statistics charts, each of the three, leave the
// program idle (a chart short enough for the step of its labels to depend
// on their width made the two call each other until the stack ran out).
TEST_F(WindowLook, AtAnySizeEveryPageShowsItsTabWholeAndTheChartsStayIdle)
{
    Start(OpenAt(WriteBase(dir.filePath("base.pgn"))));
    TStatisticsPage& stats = *form->StatPage;
    int layouts = 0; // of the charts, once the window has settled
    const QObject counting;
    for (QChartView* view : {stats.YearChart, stats.MovesChart, stats.OpChart})
        QObject::connect(view->chart(), &QChart::plotAreaChanged, &counting, [&] { ++layouts; });
    const QTabBar* tabs = form->PageControl1->tabBar();
    const auto everyPage = [&](int height) {
        form->resize(1000, height);
        QTest::qWait(20);
        for (const int key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7}) {
            Key(key);
            QRect free = tabs->rect();
            for (const QToolButton* arrow : tabs->findChildren<QToolButton*>())
                if (arrow->isVisible()) free.setBottom(std::min(free.bottom(), arrow->y() - 1));
            EXPECT_TRUE(free.contains(tabs->tabRect(tabs->currentIndex())))
                << tabs->tabText(tabs->currentIndex()).toStdString() << " in " << height;
        }
        for (int chart = 0; chart < stats.PageControl2->count(); ++chart) {
            ClickTab(*stats.PageControl2, chart);
            QTest::qWait(5);
            layouts = 0;
            QTest::qWait(20);
            EXPECT_EQ(layouts, 0) << "chart " << chart << " laid out again and again in " << height;
        }
    };
    for (const int height : {720, 640, 560, 480, 400, 320})
        everyPage(height);
    // The pane's bar dragged down as far as it goes, in the shortest window.
    QWidget* bar = form->ListSplitter->Slider();
    const QPoint bottom = bar->mapFrom(form, QPoint(500, form->height()));
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->rect().center());
    QTest::mouseMove(bar, bottom);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bottom);
    for (const int height : {320, 400, 480, 560})
        everyPage(height);
}
