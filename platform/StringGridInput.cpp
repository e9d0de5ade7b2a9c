// The grid's mouse, keyboard and focus.
#include "platform/StringGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// A press counts as on a border when it lies within this many pixels of it on either side, so the
// hit band is seven pixels wide.
constexpr int kSizingMargin = 3; // pixels either side of a border that start sizing
constexpr int kMinSizedWidth = 0;

} // namespace

// ---- mouse -----------------------------------------------------------------------

int TStringGrid::SizingIndex(int x, int y, bool columns) const
{
    // Column borders can only be grabbed in the band of fixed rows at the top, and row borders
    // only in the band of fixed columns at the left. A point below or right of that band gives -1.
    if (columns) {
        int fixedH = 0;
        for (int r = 0; r < fixedRows_; ++r)
            fixedH += RowExtent(r);
        if (y >= fixedH) return -1;
        for (int c = 0; c < ColCount(); ++c) {
            // Scrolled columns left of leftCol_ are off screen, so they are skipped. Fixed columns
            // are always tested.
            if (c >= fixedCols_ && c < leftCol_) continue;
            const int border = ColLeft(c) + colWidths_[c];
            // Example: ColLeft 100 and width 64 put the border at 164, so any x from 161 to 167
            // returns this column.
            if (std::abs(x - border) <= kSizingMargin) return c;
            // The walk goes left to right, so once a border lies past the viewport's right edge,
            // no later column can be hit.
            if (border > viewport()->width()) break;
        }
        return -1;
    }
    int fixedW = 0;
    for (int c = 0; c < fixedCols_; ++c)
        fixedW += ColExtent(c);
    if (x >= fixedW) return -1;
    for (int r = 0; r < RowCount(); ++r) {
        if (r >= fixedRows_ && r < topRow_) continue;
        const int border = RowTop(r) + rowHeights_[r];
        if (std::abs(y - border) <= kSizingMargin) return r;
        if (border > viewport()->height()) break;
    }
    return -1;
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
              p.x(), p.y());
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(MouseButtonOf(event->button()),
              ShiftStateOf(event->modifiers(), event->buttons(), true), p.x(), p.y());
    DblClick();
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseUp(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
            p.x(), p.y());
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Focus is taken before anything else, so Focused() already holds when FocusCell and the
    // editor run below.
    if (focusPolicy() != Qt::NoFocus && !Focused()) setFocus(Qt::MouseFocusReason);
    if (Button == TMouseButton::mbLeft) {
        int idx = -1;
        // Column borders are tested before row borders, so where the two meet in the top-left
        // fixed corner, a press starts column sizing.
        if (options_.Contains(TGridOption::goColSizing) && (idx = SizingIndex(X, Y, true)) >= 0) {
            state_ = TGridState::gsColSizing;
            sizingIndex_ = idx;
            // sizingOrigin_ keeps the left edge of the column, and MouseMove takes the new width
            // as the pointer's x minus this edge.
            sizingOrigin_ = ColLeft(idx);
        } else if (options_.Contains(TGridOption::goRowSizing) &&
                   (idx = SizingIndex(X, Y, false)) >= 0) {
            state_ = TGridState::gsRowSizing;
            sizingIndex_ = idx;
            sizingOrigin_ = RowTop(idx);
        } else {
            const TGridCoord g = MouseCoord(X, Y);
            // Presses on fixed cells or outside every cell neither move the focus nor start a
            // selection.
            if (g.X >= fixedCols_ && g.Y >= fixedRows_) {
                const bool again = g.X == current_.X && g.Y == current_.Y;
                const bool extend = Shift.Contains(TShiftFlag::ssShift) &&
                                    options_.Contains(TGridOption::goRangeSelect);
                // The third argument is false only for a Shift-click while goRangeSelect is on.
                // Every other click passes true.
                FocusCell(g.X, g.Y, !extend);
                if (options_.Contains(TGridOption::goRangeSelect)) state_ = TGridState::gsSelecting;
                // A second single click on the cell that is already current opens the editor. A
                // double click is left to the ssDouble test below, so the editor is not shown
                // twice.
                if (again && options_.Contains(TGridOption::goEditing) &&
                    !Shift.Contains(TShiftFlag::ssDouble))
                    ShowEditor();
            }
        }
    }
    // This runs whatever button was pressed and wherever the press lands. mouseDoubleClickEvent
    // passes true to ShiftStateOf, and the editor opens when that leaves ssDouble in Shift.
    if (Shift.Contains(TShiftFlag::ssDouble) && options_.Contains(TGridOption::goEditing))
        ShowEditor();
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TStringGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    if (state_ == TGridState::gsColSizing) {
        // Example: with the origin at 100 and the pointer at 180, the width becomes 80. Dragging
        // left of the origin gives 0, never a negative size.
        const int width = std::max(kMinSizedWidth, X - sizingOrigin_);
        if (colWidths_[sizingIndex_] != width) {
            colWidths_[sizingIndex_] = width;
            // The whole viewport is repainted, because every column to the right of the sized one
            // moves.
            viewport()->update();
        }
    } else if (state_ == TGridState::gsRowSizing) {
        const int height = std::max(kMinSizedWidth, Y - sizingOrigin_);
        if (rowHeights_[sizingIndex_] != height) {
            rowHeights_[sizingIndex_] = height;
            viewport()->update();
        }
    } else if (state_ == TGridState::gsSelecting) {
        const TGridCoord g = MouseCoord(X, Y);
        // Dragging outside the scrollable cells leaves the selection as it was.
        if (g.X >= fixedCols_ && g.Y >= fixedRows_) FocusCell(g.X, g.Y, false);
    } else {
        // When nothing is being dragged, the cursor only previews what a press here would start.
        // The column test wins, matching the order in MouseDown.
        const bool col =
            options_.Contains(TGridOption::goColSizing) && SizingIndex(X, Y, true) >= 0;
        const bool row =
            !col && options_.Contains(TGridOption::goRowSizing) && SizingIndex(X, Y, false) >= 0;
        viewport()->setCursor(col ? Qt::SplitHCursor : row ? Qt::SplitVCursor : Qt::ArrowCursor);
    }
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TGridState was = state_;
    // The state is reset before the change notifications run, so code they reach sees gsNormal.
    state_ = TGridState::gsNormal;
    if (was == TGridState::gsColSizing)
        ColWidthsChanged();
    else if (was == TGridState::gsRowSizing)
        RowHeightsChanged();
    sizingIndex_ = -1;
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TStringGrid::Click()
{
    if (OnClick) OnClick(this);
}

void TStringGrid::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TStringGrid::enterEvent(QEnterEvent* event)
{
    QAbstractScrollArea::enterEvent(event);
    MouseEnter();
}

void TStringGrid::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    MouseLeave();
}

// ---- keyboard ----------------------------------------------------------------------

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // KeyDown takes the key by reference, and an OnKeyDown handler may set it to 0. In that case
    // the character is not passed on to KeyPress either.
    KeyDown(key, ShiftStateOf(event->modifiers()));
    const QString text = event->text();
    if (key != 0 && !text.isEmpty()) {
        // Only the first character of the event's text reaches KeyPress.
        QChar ch = text.at(0);
        KeyPress(ch);
    }
    // The event is always accepted, so key presses never travel up to the parent widget.
    event->accept();
}

void TStringGrid::keyReleaseEvent(QKeyEvent* event)
{
    // A local copy is needed because KeyUp takes the key by non-const reference.
    int key = event->key();
    KeyUp(key, ShiftStateOf(event->modifiers()));
}

void TStringGrid::KeyUp(int& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TStringGrid::KeyDown(int& Key, TShiftState Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    // A handler that zeroes Key cancels all of the grid's own navigation.
    if (Key == 0) return;
    const bool ctrl = Shift.Contains(TShiftFlag::ssCtrl);
    const bool extend =
        Shift.Contains(TShiftFlag::ssShift) && options_.Contains(TGridOption::goRangeSelect);
    int col = current_.X;
    int row = current_.Y;
    // A page step is the number of rows that fit the view, at least one, so a view too small for a
    // single row still moves.
    const int page = std::max(1, VisibleRowCount());
    const bool rowSelect = options_.Contains(TGridOption::goRowSelect);
    switch (Key) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        // With goRowSelect, Left and Right scroll the columns sideways instead of moving the
        // current column, and no cell is focused.
        if (rowSelect) {
            SetLeftCol(leftCol_ - 1);
            return;
        }
        --col;
        break;
    case Qt::Key_Right:
        if (rowSelect) {
            SetLeftCol(leftCol_ + 1);
            return;
        }
        ++col;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        if (ctrl)
            row = fixedRows_;
        else
            col = fixedCols_;
        break;
    case Qt::Key_End:
        if (ctrl)
            row = RowCount() - 1;
        else
            col = ColCount() - 1;
        break;
    case Qt::Key_F2:
        if (options_.Contains(TGridOption::goEditing)) ShowEditor();
        return;
    default:
        return;
    }
    // The upper bound is raised to the fixed count, because std::clamp needs its low bound to be
    // no greater than its high one. This matters for a grid with no scrollable columns.
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, ColCount() - 1));
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, RowCount() - 1));
    // Hidden rows (height 0) are stepped over in the direction of the move.
    const int dir = row < current_.Y ? -1 : 1;
    // Example: from row 3, Down gives row 4. If row 4 has height 0 and row 5 does not, the focus
    // lands on row 5. If every row in that direction is hidden, the clamped row stays.
    for (int r = row; r >= fixedRows_ && r < RowCount(); r += dir)
        if (rowHeights_[r] > 0) {
            row = r;
            break;
        }
    // A move with Shift and goRangeSelect passes false and keeps the range's other end. Any other
    // move passes true.
    FocusCell(col, row, !extend);
}

void TStringGrid::KeyPress(QChar& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
    // Typing is ignored while the editor is already open, so its own keys are not taken over.
    if (Key.isNull() || !options_.Contains(TGridOption::goEditing) || EditorMode()) return;
    // Enter opens the editor and keeps the cell's text. A printable key opens it and replaces the
    // text with that one character.
    if (Key == QChar(13)) {
        ShowEditor();
    } else if (Key.isPrint()) {
        ShowEditor();
        if (editor_) {
            editor_->setText(QString(Key));
            // The cell is stored through EncodeText right away, so it holds the typed character
            // even before editing ends.
            SetEditText(current_.X, current_.Y, EncodeText(editor_->text()));
        }
    }
}

// ---- focus --------------------------------------------------------------------------

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // entered_ makes OnEnter fire once per visit. Focus that comes back from the grid's own editor
    // does not fire it again.
    if (!entered_) {
        entered_ = true;
        DoEnter();
    }
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    // Focus moving into the grid's editor is not treated as leaving the grid. OnExit waits until
    // focus leaves both the grid and the editor.
    if (editor_ && QApplication::focusWidget() == editor_) return;
    if (entered_) {
        entered_ = false;
        DoExit();
    }
}

void TStringGrid::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TStringGrid::DoExit()
{
    if (OnExit) OnExit(this);
}
