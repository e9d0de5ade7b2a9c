/*
 * Routes every dialog the program shows through one DialogService: Dialogs() returns the service
 * set by SetDialogService, or a process-wide QtDialogService when none is set. The Qt service
 * builds message boxes from a table of framework buttons, file dialogs from a '|'-separated filter
 * string turned into Qt name filters, and colour, print, page setup and form dialogs, and turns
 * each outcome into a modal result, an optional or a bool. ScriptedDialogService records each
 * request and answers it from a queue of answers that must come in the same order and kind as the
 * requests, and counts each mismatch. TModalForm runs ShowModal through the current service, so
 * scripted answers reach forms too.
 */
#include "platform/Dialogs.h"

#include "platform/Help.h"
#include "platform/TypedNameFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Set by SetDialogService; while null, Dialogs() hands out the Qt service. Only the pointer is
// kept here.
DialogService* InstalledService = nullptr;

// One framework button: the caption it is shown with, the Qt role it is added with, and the modal
// result returned when it is clicked.
struct ButtonMap {
    TMsgDlgBtn button;
    const char* caption;
    QMessageBox::ButtonRole role;
    int modalResult;
};

// In the framework's button order, with its captions.
constexpr std::array<ButtonMap, 10> ButtonTable = {{
    {TMsgDlgBtn::mbYes, "&Yes", QMessageBox::YesRole, mrYes},
    {TMsgDlgBtn::mbNo, "&No", QMessageBox::NoRole, mrNo},
    {TMsgDlgBtn::mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {TMsgDlgBtn::mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
    {TMsgDlgBtn::mbAbort, "&Abort", QMessageBox::RejectRole, mrAbort},
    {TMsgDlgBtn::mbRetry, "&Retry", QMessageBox::AcceptRole, mrRetry},
    {TMsgDlgBtn::mbIgnore, "&Ignore", QMessageBox::AcceptRole, mrIgnore},
    {TMsgDlgBtn::mbAll, "&All", QMessageBox::YesRole, mrAll},
    {TMsgDlgBtn::mbNoToAll, "N&o to All", QMessageBox::NoRole, mrNoToAll},
    {TMsgDlgBtn::mbYesToAll, "Yes to &All", QMessageBox::YesRole, mrYesToAll},
}};

// mtCustom falls through to the application's name as the box title.
QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warning");
    case TMsgDlgType::mtError:
        return QStringLiteral("Error");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirmation");
    case TMsgDlgType::mtCustom:
        break;
    }
    return QCoreApplication::applicationName();
}

// mtCustom falls through to a box with no icon.
QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// FilterIndex counts from 1. For example, FilterIndex 2 with "Text|*.txt|All|*" selects "All (*)",
// the second Qt filter, while 0 or a number past the list leaves Qt's own choice. Empty options
// leave Qt's defaults.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogOptions& options)
{
    dialog.setWindowTitle(options.Title);
    const QStringList filters = QtNameFilters(options.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = options.FilterIndex - 1;
        if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    if (!options.InitialDir.isEmpty()) dialog.setDirectory(options.InitialDir);
    if (!options.FileName.isEmpty()) dialog.selectFile(options.FileName);
    if (!options.DefaultExt.isEmpty()) dialog.setDefaultSuffix(options.DefaultExt);
}

// The window a message box belongs to: the modal window up, else the active
// window, else the main window, which at the start a window manager may not
// have activated yet. A box without an owner is a window of its own that the
// main window can cover while the box blocks the program.
QWidget* MessageOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    // Only a visible QMainWindow qualifies; with none, the box gets no owner.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.begin(), windows.end(), [](const QWidget* w) {
        return w->isVisible() && qobject_cast<const QMainWindow*>(w);
    });
    return main == windows.end() ? nullptr : *main;
}

// Cancelling, or accepting with no file chosen, gives nullopt. The filter list is rebuilt from
// options.Filter as SetUpFileDialog built it, so the selected Qt filter maps back to its 1-based
// position; a filter not in that list, as with an empty filter string, reports 1.
std::optional<FileDialogResult> RunFileDialog(TypedNameFileDialog& dialog,
                                              const FileDialogOptions& options)
{
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().isEmpty()) return std::nullopt;
    FileDialogResult result;
    result.FileName = WithDefaultExt(dialog.ChosenFile(), options.DefaultExt);
    const int index = QtNameFilters(options.Filter).indexOf(dialog.selectedNameFilter());
    result.FilterIndex = index < 0 ? 1 : index + 1;
    return result;
}

} // namespace

// A linear search of ButtonTable; a button the table lacks gives mrNone.
int ModalResultOf(TMsgDlgBtn button)
{
    for (const ButtonMap& m : ButtonTable) {
        if (m.button == button) return m.modalResult;
    }
    return mrNone;
}

// Reads the string as pairs of text and patterns; a last piece with no patterns after it is
// dropped, and an empty string gives no filters. For example, "Text files (*.txt)|*.txt|Rich
// text|*.rtf;*.doc" gives "Text files (*.txt)", kept as it is because it already ends with its
// patterns, and "Rich text (*.rtf *.doc)".
QStringList QtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parenthesis of the text.
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        result << (text.endsWith(tail) ? text : QStringLiteral("%1 %2").arg(text, tail));
    }
    return result;
}

// Appends the extension only when both strings are non-empty and the name has no suffix: "notes"
// with "txt" becomes "notes.txt", while "notes.md" stays as it is.
QString WithDefaultExt(const QString& fileName, const QString& defaultExt)
{
    if (defaultExt.isEmpty() || fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + defaultExt;
}

// The Qt service is a function-local static, built on the first call.
DialogService& Dialogs()
{
    static QtDialogService qtService;
    return InstalledService ? *InstalledService : qtService;
}

// Returns the service it replaces, so a caller can put it back; passing nullptr brings back the Qt
// service.
DialogService* SetDialogService(DialogService* service)
{
    return std::exchange(InstalledService, service);
}

// --- Qt ---------------------------------------------------------------------

int QtDialogService::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                int /*helpContext*/)
{
    // An empty button set shows a box with OK alone.
    if (buttons.Empty()) buttons = TMsgDlgBtn::mbOK;
    QMessageBox box(IconOf(type), CaptionOf(type), text, QMessageBox::NoButton, MessageOwner());
    box.setTextFormat(Qt::PlainText); // a file name in the text is shown as it is
    std::vector<std::pair<QAbstractButton*, int>> results;
    // Buttons are added in table order, whatever order the caller had in mind; each added button
    // is paired with its modal result so that the click can be read back.
    for (const ButtonMap& m : ButtonTable) {
        if (buttons.Contains(m.button))
            results.emplace_back(box.addButton(QString::fromLatin1(m.caption), m.role),
                                 m.modalResult);
    }
    // Esc and closing: Cancel, else No, else OK, as far as the box has them.
    int escapeResult = mrCancel;
    // A Yes/No box escapes to No, Yes/No/Cancel to Cancel, and OK alone to OK. A box with none of
    // the three, such as Yes and All, gets no escape button and reports mrCancel when closed.
    for (int wanted : {mrCancel, mrNo, mrOk}) {
        const auto it = std::find_if(results.begin(), results.end(),
                                     [wanted](const auto& r) { return r.second == wanted; });
        if (it != results.end()) {
            box.setEscapeButton(it->first);
            escapeResult = wanted;
            break;
        }
    }
    box.exec();
    // A clicked button that is none of those added, as when the box is closed without one, gives
    // the escape result.
    for (const auto& [button, result] : results) {
        if (box.clickedButton() == button) return result;
    }
    return escapeResult;
}

std::optional<FileDialogResult> QtDialogService::OpenFileDialog(QWidget* parent,
                                                                const FileDialogOptions& options)
{
    // ExistingFile lets the dialog accept only a file that is already there.
    TypedNameFileDialog dialog(parent);
    SetUpFileDialog(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, options);
}

std::optional<FileDialogResult> QtDialogService::SaveFileDialog(QWidget* parent,
                                                                const FileDialogOptions& options)
{
    TypedNameFileDialog dialog(parent);
    SetUpFileDialog(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Overwrite confirmation is turned off when options.OverwritePrompt is false.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
    return RunFileDialog(dialog, options);
}

std::optional<QColor> QtDialogService::ColorDialog(QWidget* parent, const QColor& initial,
                                                   bool /*fullOpen*/)
{
    // Cancelling gives an invalid colour, reported as nullopt; fullOpen has no effect here.
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

bool QtDialogService::PrintDialog(QWidget* parent, QPrinter& printer)
{
    // One copy, all pages, and pages 1 to 9999 to choose from (from 1, to 1).
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, parent);
    // These are the bounds of the page numbers the user can enter in the dialog.
    dialog.setMinMax(1, 9999);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::PrinterSetupDialog(QWidget* parent, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int QtDialogService::ShowModal(QDialog& form)
{
    // For a TModalForm, this returns the value given to done(): a modal result, or mrCancel after
    // reject.
    return form.exec();
}

// --- scripted ---------------------------------------------------------------

void ScriptedDialogService::QueueMessageResult(int modalResult)
{
    // The Answer fields are, in order, its kind, modal result, file, colour, accepted flag and
    // fill function.
    answers_.push_back({Kind::Message, modalResult, {}, {}, false, {}});
}

void ScriptedDialogService::QueueOpenFile(std::optional<QString> fileName, int filterIndex)
{
    // A missing file name stands for a cancelled dialog: file stays empty, and OpenFileDialog then
    // returns nullopt.
    Answer a{Kind::OpenFile, mrNone, {}, {}, false, {}};
    if (fileName) a.file = FileDialogResult{*fileName, filterIndex};
    answers_.push_back(std::move(a));
}

void ScriptedDialogService::QueueSaveFile(std::optional<QString> fileName, int filterIndex)
{
    Answer a{Kind::SaveFile, mrNone, {}, {}, false, {}};
    if (fileName) a.file = FileDialogResult{*fileName, filterIndex};
    answers_.push_back(std::move(a));
}

void ScriptedDialogService::QueueColor(std::optional<QColor> color)
{
    answers_.push_back({Kind::Color, mrNone, {}, color, false, {}});
}

void ScriptedDialogService::QueuePrint(bool accepted)
{
    answers_.push_back({Kind::Print, mrNone, {}, {}, accepted, {}});
}

void ScriptedDialogService::QueuePrinterSetup(bool accepted)
{
    answers_.push_back({Kind::PrinterSetup, mrNone, {}, {}, accepted, {}});
}

void ScriptedDialogService::QueueModal(int modalResult, std::function<void(QDialog&)> fill)
{
    answers_.push_back({Kind::Modal, modalResult, {}, {}, false, std::move(fill)});
}

// Answers are used strictly first in, first out. When the queue is empty or its front answer is of
// another kind, that answer stays queued, unexpected_ counts the miss, and nullopt makes the
// caller return its cancel value. Every later request then meets the same front answer until one
// of its kind comes.
std::optional<ScriptedDialogService::Answer> ScriptedDialogService::Take(Kind kind)
{
    if (answers_.empty() || answers_.front().kind != kind) {
        ++unexpected_;
        return std::nullopt;
    }
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

int ScriptedDialogService::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                      int helpContext)
{
    // Each call records its request before taking an answer, so requests_ also holds the requests
    // that found no answer; those report mrCancel.
    Request r{Kind::Message, text, type, buttons, helpContext, {}, {}};
    requests_.push_back(std::move(r));
    const auto a = Take(Kind::Message);
    return a ? a->modalResult : mrCancel;
}

std::optional<FileDialogResult>
ScriptedDialogService::OpenFileDialog(QWidget* /*parent*/, const FileDialogOptions& options)
{
    requests_.push_back({Kind::OpenFile, options.Title, TMsgDlgType::mtCustom, {}, 0, options, {}});
    const auto a = Take(Kind::OpenFile);
    return a ? a->file : std::nullopt;
}

std::optional<FileDialogResult>
ScriptedDialogService::SaveFileDialog(QWidget* /*parent*/, const FileDialogOptions& options)
{
    requests_.push_back({Kind::SaveFile, options.Title, TMsgDlgType::mtCustom, {}, 0, options, {}});
    const auto a = Take(Kind::SaveFile);
    if (!a || !a->file) return std::nullopt;
    FileDialogResult result = *a->file;
    // As on the Qt path, the default extension is added to a name that has none; the scripted open
    // dialog returns its queued name unchanged.
    result.FileName = WithDefaultExt(result.FileName, options.DefaultExt);
    return result;
}

std::optional<QColor> ScriptedDialogService::ColorDialog(QWidget* /*parent*/, const QColor& initial,
                                                         bool /*fullOpen*/)
{
    requests_.push_back({Kind::Color, {}, TMsgDlgType::mtCustom, {}, 0, {}, initial});
    const auto a = Take(Kind::Color);
    return a ? a->color : std::nullopt;
}

bool ScriptedDialogService::PrintDialog(QWidget* /*parent*/, QPrinter& /*printer*/)
{
    requests_.push_back({Kind::Print, {}, TMsgDlgType::mtCustom, {}, 0, {}, {}});
    const auto a = Take(Kind::Print);
    // No answer counts as a cancelled dialog.
    return a && a->accepted;
}

bool ScriptedDialogService::PrinterSetupDialog(QWidget* /*parent*/, QPrinter& /*printer*/)
{
    requests_.push_back({Kind::PrinterSetup, {}, TMsgDlgType::mtCustom, {}, 0, {}, {}});
    const auto a = Take(Kind::PrinterSetup);
    return a && a->accepted;
}

// The form is never shown. The queued fill runs on it before the result is returned, so it can set
// the form's fields as a user would; with no answer, fill is not run and the result is mrCancel.
int ScriptedDialogService::ShowModal(QDialog& form)
{
    requests_.push_back({Kind::Modal, form.windowTitle(), TMsgDlgType::mtCustom, {}, 0, {}, {}});
    const auto a = Take(Kind::Modal);
    if (!a) return mrCancel;
    if (a->fill) a->fill(form);
    return a->modalResult;
}

// --- form base --------------------------------------------------------------

TModalForm::TModalForm(QWidget* parent) : QDialog(parent)
{
    // A tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
}

void TModalForm::SetModalResult(QAbstractButton* button, int modalResult)
{
    // The click ends the dialog with modalResult, which exec and so ShowModal return.
    connect(button, &QAbstractButton::clicked, this, [this, modalResult] { done(modalResult); });
}

// Goes through Dialogs(), so a scripted service can answer without the form being shown.
int TModalForm::ShowModal()
{
    return Dialogs().ShowModal(*this);
}

// Esc and closing the window reach reject, so they end the form with mrCancel in place of
// QDialog's Rejected.
void TModalForm::reject()
{
    done(mrCancel);
}

void TModalForm::keyPressEvent(QKeyEvent* event)
{
    // F1 with no modifier shows help and is not passed on; other keys go to QDialog, which handles
    // Esc and Enter.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpContext(HelpContextAt(focusWidget(), HelpContext));
        return;
    }
    QDialog::keyPressEvent(event);
}

void TModalForm::showEvent(QShowEvent* event)
{
    // Centred on the owner (or on the screen without one).
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        owner ? owner->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    // Makes the two centres meet. An owner frame at (100,100) sized 800x600 has its centre at
    // (499,399), and a 200x100 form's rect has its centre at (99,49), so the form moves to
    // (400,350). With no valid area, the position stays as it is.
    if (area.isValid()) move(area.center() - rect().center());
    QDialog::showEvent(event);
}
