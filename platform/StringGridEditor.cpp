// The grid's in-place editor.
#include "platform/StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

// ---- in-place editor ------------------------------------------------------------------

std::string TStringGrid::GetEditText(int ACol, int ARow)
{
    // OnGetEditText may replace the text, so the editor can show something other than the cell
    // holds.
    std::string text(Cells(ACol, ARow));
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, text);
    return text;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    // The handler sees the value before the cell stores it, and it cannot stop the store.
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
    SetCells(ACol, ARow, Value);
}

void TStringGrid::SetEditorMode(bool value)
{
    // Leaving editor mode keeps what was typed.
    if (value)
        ShowEditor();
    else if (EditorMode())
        HideEditor(true);
}

void TStringGrid::ShowEditor()
{
    // The editor opens only with goEditing and only on a current cell inside the grid and outside
    // the fixed area.
    if (!options_.Contains(TGridOption::goEditing) || !cells_.Contains(current_.X, current_.Y) ||
        current_.X < fixedCols_ || current_.Y < fixedRows_)
        return;
    // One editor is made on first use and reused after that; as a child of the viewport, it is
    // clipped to it.
    if (!editor_) {
        editor_ = new QLineEdit(viewport());
        editor_->setFrame(false);
        editor_->installEventFilter(this);
        // Each edit is written to the cell at once. editorWriting_ stops the resulting SyncEditor
        // from resetting the editor's text while the user types.
        connect(editor_, &QLineEdit::textEdited, this, [this](const QString& t) {
            editorWriting_ = true;
            SetEditText(current_.X, current_.Y, EncodeText(t));
            editorWriting_ = false;
        });
    }
    editor_->setFont(font_.QtFont());
    // The raw cell text is kept so that Escape can restore it.
    editorOriginal_ = std::string(Cells(current_.X, current_.Y));
    editor_->setText(DisplayText(GetEditText(current_.X, current_.Y)));
    editorShown_ = true;
    PlaceEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
}

void TStringGrid::HideEditor(bool commit)
{
    if (!editor_ || !editorShown_) return;
    editorShown_ = false;
    // Edits are already written, so committing needs no write; a cancel writes the original back
    // through SetEditText, and OnSetEditText sees it too.
    if (!commit) SetEditText(current_.X, current_.Y, editorOriginal_);
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    // Focus goes back to the grid only if the editor had it.
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void TStringGrid::SyncEditor()
{
    if (!EditorMode() || editorWriting_) return;
    const QString text = DisplayText(GetEditText(current_.X, current_.Y));
    // The text is set only when it differs, so the cursor is not moved for nothing.
    if (editor_->text() != text) editor_->setText(text);
}

void TStringGrid::PlaceEditor()
{
    if (!editor_ || !editorShown_) return;
    const TRect r = CellRect(current_.X, current_.Y);
    editor_->setGeometry(ToQRect(r));
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_) return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter reaches the grid's KeyPress as character 13 before the editor closes.
            QChar ch(13);
            KeyPress(ch);
            HideEditor(true);
            return true;
        }
        case Qt::Key_Escape:
            HideEditor(false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The editor closes, and the grid then handles the key as a move.
            HideEditor(true);
            int key = ke->key();
            KeyDown(key, ShiftStateOf(ke->modifiers()));
            return true;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // entered_ pairs DoEnter with DoExit while focus passes between the editor and the grid;
        // moving focus to the grid itself does not count as leaving.
        if (!entered_) {
            entered_ = true;
            DoEnter();
        }
    } else if (event->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        if (next != this && entered_) {
            entered_ = false;
            DoExit();
        }
    }
    // All other events go on to the editor.
    return false;
}
