/*
 * Drives the whole program from tests the way a user would. The fixture writes a settings file,
 * starts the main forms, and then sends keys, menu picks, clicks and drags to them. ModalAnswers
 * watches every Show event in the application. It records each modal window except progress forms
 * and answers it with the next queued answer, or with Escape when the queue is empty, which it
 * counts as unexpected. Answers run from timers because a modal dialog blocks the test's call
 * until it closes. TearDown checks that every queued answer was used and nothing came unasked,
 * then closes without a save question.
 */
#include "ProgramWindow.h"

#include "app/BoardView.h"
#include "app/OptionValues.h"
#include "app/SettingsFile.h"
#include "components/SortGrid.h"
#include "database/DatabaseFile.h"
#include "database/GameLoader.h"
#include "database/Unit7.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/PaintBox.h"
#include "rules/Board.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// AnswerDelayMs lets a dialog's modal loop start before keys reach it. StillOpenMs is how long a
// window may stay open after its answer before it is closed and counted as unexpected.
constexpr int AnswerDelayMs = 10;
constexpr int StillOpenMs = 3000;

// A message box is recorded by its text and any other window by its title, which is what Shown()
// lists.
std::string Said(QWidget& window)
{
    if (const auto* box = qobject_cast<QMessageBox*>(&window)) return box->text().toStdString();
    return window.windowTitle().toStdString();
}

} // namespace

QString SamplePgn()
{
    return QStringLiteral(VELMORA_SAMPLES "/velmora-sample.pgn");
}

QString SampleElo()
{
    return QStringLiteral(VELMORA_SAMPLES "/velmora-elo.txt");
}

// Gives a settings section that makes the program open the file at that game on start. For
// example, ("a.pgn", 3) gives "[Game]\nFile=a.pgn\nNumber=3\n". Its trailing newline lets Start
// append its own section.
std::string OpenAt(const QString& file, int number)
{
    return "[Game]\nFile=" + file.toStdString() + "\nNumber=" + std::to_string(number) + "\n";
}

// The image is filled with magenta before the widget renders into it, so a pixel no paint reaches
// keeps that colour. Pixels in the area, right and bottom edges included, are counted when their
// RGB is magenta, with alpha masked off.
int UnpaintedPixels(QWidget* widget, const QRect& area)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget->render(&image);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
    return count;
}

// ---- Modal windows -----------------------------------------------------------------

ModalAnswers::ModalAnswers()
{
    // The filter is installed on the application so it also sees dialogs created inside calls that
    // block.
    qApp->installEventFilter(this);
}

ModalAnswers::~ModalAnswers()
{
    qApp->removeEventFilter(this);
}

void ModalAnswers::Queue(Answer answer)
{
    answers_.push_back(std::move(answer));
}

ModalAnswers::Answer ModalAnswers::Key(int key, Qt::KeyboardModifiers modifiers)
{
    return [key, modifiers](QWidget& window) {
        QTest::keyClick(&window, static_cast<Qt::Key>(key), modifiers);
    };
}

// Types rgb as six lowercase hex digits, so 0x00FF80 becomes "#00ff80", into each line edit that
// is not part of a spin box, then presses Return.
ModalAnswers::Answer ModalAnswers::Colour(unsigned rgb)
{
    return [rgb](QWidget& window) {
        // The HTML field is the line edit that belongs to no spin box.
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')));
        }
        QTest::keyClick(&window, Qt::Key_Return);
    };
}

ModalAnswers::Answer ModalAnswers::FileName(const QString& path)
{
    return [path](QWidget& window) {
        // QPointer becomes null if the dialog is deleted as it closes, which ends the Enter loop
        // below without touching freed memory.
        QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(&window);
        QLineEdit* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name) {
            ADD_FAILURE() << "no file dialog for " << path.toStdString();
            return;
        }
        // Typed into the active dialog, as a user types; an inactive one
        // would put the file it finds over the text.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier); // typed over
        // A letter that a Latin keyboard has no key for comes as its text.
        for (const QChar c : path) {
            // ASCII characters go as key clicks of their Latin-1 key.
            if (c.unicode() < 0x80)
                QTest::keyClick(name, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        // A completion offered inline is selected: Delete drops it.
        if (name->hasSelectedText()) QTest::keyClick(name, Qt::Key_Delete);
        // Enter until the dialog closes, the name completer's list (which
        // opens when it likes) closed first with Esc.
        for (int k = 0; k < 100 && dialog && dialog->isVisible(); ++k) {
            if (QWidget* list = QApplication::activePopupWidget())
                QTest::keyClick(list, Qt::Key_Escape);
            else
                QTest::keyClick(name, Qt::Key_Return);
            // The pause lets the dialog handle the key before the next try; at most 100 tries are
            // made.
            if (dialog && dialog->isVisible()) QTest::qWait(AnswerDelayMs);
        }
    };
}

// Only non-spontaneous Show events of modal top-level windows count, and progress forms are let
// through unanswered. The answer is chosen now but run later on whatever modal widget is active
// then. The event is never consumed, so the window opens normally.
bool ModalAnswers::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal() || qobject_cast<TProgressForm*>(window))
        return false;
    shown_.push_back(Said(*window));
    Answer answer = Key(Qt::Key_Escape);
    if (answers_.empty()) {
        ++unexpected_;
    } else {
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    QTimer::singleShot(AnswerDelayMs, this, [this, answer = std::move(answer)] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) return;
        answer(*modal);
        // If the window is still visible StillOpenMs after its answer, it is closed so the test
        // can go on, and the failure is counted.
        QTimer::singleShot(StillOpenMs, this, [this, modal] {
            if (!modal || !modal->isVisible()) return;
            ++unexpected_;
            modal->close();
        });
    });
    return false;
}

// ---- The program -------------------------------------------------------------------

void ProgramWindow::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    SetSettingsFileName(SettingsFile());
    SetDialogService(nullptr);
}

void ProgramWindow::TearDown()
{
    // Any answer still queued means a dialog the test expected never opened.
    EXPECT_TRUE(answers.Drained()) << "a dialog that was to be answered never came";
    EXPECT_EQ(answers.Unexpected(), 0) << "a modal window came unasked or stayed open";
    Close();
    SetSettingsFileName({});
}

// SkipIntro is appended after the caller's sections, so the caller's text must end with a newline.
void ProgramWindow::Start(const std::string& settings)
{
    TMemIniFile ini(SettingsFile());
    ini.SetText(settings + "[Config]\nSkipIntro=1\n");
    ASSERT_TRUE(ini.UpdateFile());
    StartForms();
}

// The main form is reached through forms, which own it.
void ProgramWindow::StartForms()
{
    forms = std::make_unique<TProgramForms>();
    form = &forms->Main();
    form->resize(1000, 760);
    form->show();
    form->activateWindow();
    // A message of the start comes first; the window is active once it is answered.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        // The form is re-activated only while no modal window is up, so a start message stays in
        // front until its queued answer closes it.
        if (!QApplication::activeModalWidget() && !form->isActiveWindow()) form->activateWindow();
        return form->isActiveWindow();
    }));
    // The short wait lets the window finish its layout before input comes.
    QTest::qWait(50);
}

void ProgramWindow::Close()
{
    // Clearing GameModified first keeps close from opening a save question, which would block with
    // nothing queued.
    GameModified = 0; // no "Save game?" at the close
    if (form && form->isVisible()) form->close();
    // form is cleared before forms is destroyed, because the pointer points into it.
    form = nullptr;
    forms.reset();
    CloseDatabaseFile();
}

void ProgramWindow::Activate()
{
    // A modal or popup window keeps focus, since activating the form would take keys away from it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        form->isActiveWindow())
        return;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

void ProgramWindow::Key(int key, Qt::KeyboardModifiers modifiers)
{
    Activate();
    // Keys go to the focused widget, as a real key press would, and only fall back to the form.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : form, static_cast<Qt::Key>(key), modifiers);
}

void ProgramWindow::MenuKeys(int title, int item)
{
    // Alt with the title's letter opens that menu as a popup, which then takes the item's letter.
    Key(title, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, static_cast<Qt::Key>(item));
}

// Captions must match action texts exactly, "&" included. The walk stops at the first item without
// a submenu, so captions after it are ignored.
void ProgramWindow::Menu(std::initializer_list<const char*> captions)
{
    QWidget* menu = form->menuBar();
    for (const char* caption : captions) {
        const QList<QAction*> actions = menu->actions();
        const auto it = std::find_if(actions.begin(), actions.end(),
                                     [caption](QAction* a) { return a->text() == caption; });
        ASSERT_NE(it, actions.end()) << caption;
        const QRect place = menu == form->menuBar()
                                ? form->menuBar()->actionGeometry(*it)
                                : static_cast<QMenu*>(menu)->actionGeometry(*it);
        Click(menu, place.center());
        QMenu* sub = (*it)->menu();
        if (!sub) break;
        // A submenu opens when the pointer rests on its item, or by Right.
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 300))
            QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 1000)) << caption;
        menu = sub;
    }
}

void ProgramWindow::Click(QWidget* widget)
{
    Click(widget, widget->rect().center());
}

void ProgramWindow::Click(QWidget* widget, QPoint at)
{
    // Only clicks in the main window activate it; clicks in dialogs or menus leave focus where it
    // is.
    if (widget->window() == form) Activate();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

void ProgramWindow::ClickTab(QTabWidget& tabs, int page)
{
    QTabBar* bar = tabs.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

void ProgramWindow::Drag(const char* from, const char* to)
{
    // A square such as "e2" becomes file 4 and rank 1. The centre of its rectangle comes from the
    // current square size, margin and flip, so the drag follows the board as drawn.
    const auto at = [](const char* square) {
        const TRect r = SquareRect(SquareOf(square[0] - 'a', square[1] - '1'), SquareSize,
                                   BoardMargin, BoardFlipped != 0);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    QTest::mousePress(form->Cr, Qt::LeftButton, {}, at(from));
    QTest::mouseMove(form->Cr, at(to));
    QTest::mouseRelease(form->Cr, Qt::LeftButton, {}, at(to));
}

void ProgramWindow::OpenDatabase(const QString& path)
{
    // The file name is queued before Ctrl+O, because the dialog opens and blocks inside Key.
    answers.Queue(ModalAnswers::FileName(path));
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(answers.Drained());
    ASSERT_EQ(QString::fromStdString(DatabaseFileName), path);
}

void ProgramWindow::LoadRow(int row)
{
    const TRect cell = GameList->CellRect(0, row);
    // The click lands 4 pixels inside the row's first cell, halfway down it, to select the row
    // before Return loads it.
    Click(GameList->viewport(), QPoint(cell.Left + 4, (cell.Top + cell.Bottom) / 2));
    ASSERT_EQ(GameList->Row(), row);
    Key(Qt::Key_Return);
}

void ProgramWindow::TypeInMoveBox(const QString& text)
{
    Click(form->MoveEdit);
    // Select-all and Delete empty the box, so the text replaces what was there.
    form->MoveEdit->selectAll();
    QTest::keyClick(form->MoveEdit, Qt::Key_Delete);
    for (const QChar c : text) {
        // Letters beyond ASCII come as the keyboard sends them: with their text.
        if (c.unicode() < 0x80)
            QTest::keyClick(form->MoveEdit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, form->MoveEdit, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    QTest::keyClick(form->MoveEdit, Qt::Key_Return);
}

QString ProgramWindow::Copy(const QString& source, const QString& name) const
{
    const QString target = dir.filePath(name);
    // QFile::copy fails if the target exists, so each name can be copied once per test.
    EXPECT_TRUE(QFile::copy(source, target)) << target.toStdString();
    return target;
}
