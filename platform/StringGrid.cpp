/*
 * Shows a scrollable grid of strings on a Qt scroll area. Cell text lives in cells_, while
 * colWidths_ and rowHeights_ hold one entry per column and per row, so every change of the column
 * or row count here resizes them in step. The current cell and the anchor together span the
 * selection, and ClampCurrent pulls them, topRow_ and leftCol_ back past the fixed rows and
 * columns and into the grid after each change of size, fixed count or extent. Changes to widths,
 * heights or counts end in ColWidthsChanged, RowHeightsChanged or SizeChanged, which rebuild the
 * scroll range and repaint; changes to structure close an open editor first.
 */
#include "platform/StringGrid.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

// The grid starts as 5 by 5 cells with the default widths and heights. Text goes through Latin-1
// both ways, so each byte of a cell maps to one character; a character outside Latin-1 that is
// typed in is lost when encoded.
TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent), cells_(5, 5)
{
    DecodeText = [](const std::string& s) {
        return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    };
    EncodeText = [](const QString& s) { return s.toLatin1().toStdString(); };
    options_ = {TGridOption::goFixedVertLine, TGridOption::goFixedHorzLine, TGridOption::goVertLine,
                TGridOption::goHorzLine, TGridOption::goRangeSelect};
    colWidths_.assign(5, defaultColWidth_);
    rowHeights_.assign(5, defaultRowHeight_);
    QFont f = font();
    f.setPixelSize(13);
    font_.SetQtFont(f);
    Canvas.Font = font_;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        const Qt::Orientation o = bar->orientation();
        // A bar's value counts from the first scrolled row or column: with one fixed row, a value
        // of 3 makes row 4 the top row. Values that arrive while syncingBars_ is set are ignored.
        connect(bar, &QScrollBar::valueChanged, this, [this, o](int v) {
            if (syncingBars_) return;
            if (o == Qt::Vertical)
                SetTopRow(fixedRows_ + v);
            else
                SetLeftCol(fixedCols_ + v);
        });
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar, o](int action) {
            // Page by the visible count, as the framework does, whatever pageStep holds.
            const int step = std::max(1, o == Qt::Vertical ? VisibleRowCount() : VisibleColCount());
            if (action == QAbstractSlider::SliderPageStepAdd)
                bar->setSliderPosition(bar->value() + step);
            else if (action == QAbstractSlider::SliderPageStepSub)
                bar->setSliderPosition(bar->value() - step);
        });
    }
    // Brings the bars' ranges into line with the starting 5 by 5 grid.
    UpdateScrollRange();
}

TStringGrid::~TStringGrid() = default;

// ---- cells ----------------------------------------------------------------

void TStringGrid::SetCells(int col, int row, std::string text)
{
    // A write outside the grid is dropped without notice.
    if (!cells_.Contains(col, row)) return;
    cells_.SetCell(col, row, std::move(text));
    // Only that cell is repainted, but the editor is refreshed from the current cell, which may be
    // a different cell.
    InvalidateCell(col, row);
    SyncEditor();
}

void TStringGrid::SetRows(int row, const TGridRow& source)
{
    // Range checks on row are left to cells_.AssignRow; the whole viewport is repainted because
    // the row may lie anywhere.
    cells_.AssignRow(row, source);
    viewport()->update();
    SyncEditor();
}

QString TStringGrid::DisplayText(std::string_view text) const
{
    // Falls back to Latin-1 when DecodeText has been cleared.
    return DecodeText ? DecodeText(std::string(text))
                      : QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// ---- size -----------------------------------------------------------------

void TStringGrid::AssignCells(TGridCells cells)
{
    // The grid never has zero columns or rows: a 0 by 3 set of cells becomes 1 by 3, and the other
    // dimension is kept.
    if (cells.ColCount() < 1 || cells.RowCount() < 1)
        cells.SetSize(std::max(1, cells.ColCount()), std::max(1, cells.RowCount()));
    // The editor is closed before the cells under it are replaced.
    if (EditorMode()) HideEditor(true);
    const int oldCols = ColCount();
    const int oldRows = RowCount();
    cells_ = std::move(cells);
    // Existing widths and heights are kept; added columns and rows get the defaults.
    colWidths_.resize(static_cast<std::size_t>(ColCount()), defaultColWidth_);
    rowHeights_.resize(static_cast<std::size_t>(RowCount()), defaultRowHeight_);
    // At least one column and one row stay outside the fixed area.
    fixedCols_ = std::min(fixedCols_, ColCount() - 1);
    fixedRows_ = std::min(fixedRows_, RowCount() - 1);
    ClampCurrent();
    // SizeChanged runs only when a dimension really changed; otherwise a repaint is enough.
    if (oldCols != ColCount() || oldRows != RowCount())
        SizeChanged(oldCols, oldRows);
    else
        viewport()->update();
}

void TStringGrid::SetColCount(int value)
{
    // Zero or a negative count becomes one column.
    value = std::max(1, value);
    const int oldCols = ColCount();
    if (value == oldCols) return;
    if (EditorMode()) HideEditor(true);
    cells_.SetSize(value, RowCount());
    colWidths_.resize(static_cast<std::size_t>(value), defaultColWidth_);
    // With 3 fixed columns and a new count of 2, one fixed column remains.
    if (fixedCols_ >= value) fixedCols_ = value - 1;
    ClampCurrent();
    SizeChanged(oldCols, RowCount());
}

void TStringGrid::SetRowCount(int value)
{
    value = std::max(1, value);
    const int oldRows = RowCount();
    if (value == oldRows) return;
    if (EditorMode()) HideEditor(true);
    cells_.SetSize(ColCount(), value);
    rowHeights_.resize(static_cast<std::size_t>(value), defaultRowHeight_);
    if (fixedRows_ >= value) fixedRows_ = value - 1;
    ClampCurrent();
    SizeChanged(ColCount(), oldRows);
}

void TStringGrid::SetFixedCols(int value)
{
    // A fixed count must leave at least one scrolled column, so a value equal to ColCount is
    // refused.
    if (value < 0 || value >= ColCount() || value == fixedCols_) return;
    fixedCols_ = value;
    leftCol_ = value; // the scrolled part starts after the fixed columns again
    ClampCurrent();
    UpdateScrollRange();
    viewport()->update();
}

void TStringGrid::SetFixedRows(int value)
{
    if (value < 0 || value >= RowCount() || value == fixedRows_) return;
    fixedRows_ = value;
    // The scrolled rows start again directly below the new fixed rows.
    topRow_ = value;
    ClampCurrent();
    UpdateScrollRange();
    viewport()->update();
}

void TStringGrid::ClampCurrent()
{
    // std::clamp requires lo <= hi; when the upper bound falls below the fixed count (say
    // MaxTopRow under fixedRows_), the value becomes lo instead.
    auto clampInto = [](int v, int lo, int hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    current_.X = clampInto(current_.X, fixedCols_, ColCount() - 1);
    current_.Y = clampInto(current_.Y, fixedRows_, RowCount() - 1);
    anchor_.X = clampInto(anchor_.X, fixedCols_, ColCount() - 1);
    anchor_.Y = clampInto(anchor_.Y, fixedRows_, RowCount() - 1);
    topRow_ = clampInto(topRow_, fixedRows_, MaxTopRow());
    leftCol_ = clampInto(leftCol_, fixedCols_, MaxLeftCol());
}

int TStringGrid::ColWidths(int col) const
{
    // An index outside the grid reads as width 0.
    return col >= 0 && col < ColCount() ? colWidths_[col] : 0;
}

void TStringGrid::SetColWidths(int col, int width)
{
    // Negative widths and unchanged values are ignored, so nothing is repainted for them.
    if (col < 0 || col >= ColCount() || width < 0 || colWidths_[col] == width) return;
    colWidths_[col] = width;
    ColWidthsChanged();
}

int TStringGrid::RowHeights(int row) const
{
    return row >= 0 && row < RowCount() ? rowHeights_[row] : 0;
}

void TStringGrid::SetRowHeights(int row, int height)
{
    if (row < 0 || row >= RowCount() || height < 0 || rowHeights_[row] == height) return;
    rowHeights_[row] = height;
    RowHeightsChanged();
}

void TStringGrid::SetDefaultColWidth(int value)
{
    // Every column gets the new width, and widths set one by one are lost.
    if (value < 0) return;
    defaultColWidth_ = value;
    std::fill(colWidths_.begin(), colWidths_.end(), value);
    ColWidthsChanged();
}

void TStringGrid::SetDefaultRowHeight(int value)
{
    if (value < 0) return;
    defaultRowHeight_ = value;
    std::fill(rowHeights_.begin(), rowHeights_.end(), value);
    RowHeightsChanged();
}

void TStringGrid::SetGridLineWidth(int value)
{
    // The line width counts toward the grid's extent, so the scroll range is rebuilt.
    if (value < 0 || value == gridLineWidth_) return;
    gridLineWidth_ = value;
    UpdateScrollRange();
    viewport()->update();
}

void TStringGrid::ColWidthsChanged()
{
    // Clamping comes first because new widths change MaxLeftCol; the scroll range follows, and
    // then the editor moves onto the cell's new rectangle.
    ClampCurrent();
    UpdateScrollRange();
    PlaceEditor();
    viewport()->update();
}

void TStringGrid::RowHeightsChanged()
{
    ClampCurrent();
    UpdateScrollRange();
    PlaceEditor();
    viewport()->update();
}

// The old counts go unused; only the scroll range and the picture are renewed.
void TStringGrid::SizeChanged(int /*OldColCount*/, int /*OldRowCount*/)
{
    UpdateScrollRange();
    viewport()->update();
}

namespace {

// Where index goes when the item at from moves to to.
int Follow(int index, int from, int to)
{
    // Moving 2 to 5 shifts items 3, 4 and 5 down to 2, 3 and 4, while item 6 stays. Moving 5 to 2
    // shifts 2, 3 and 4 up by one.
    if (index == from) return to;
    if (from < index && index <= to) return index - 1;
    if (to <= index && index < from) return index + 1;
    return index;
}

template <typename V>
void MoveItem(V& v, int from, int to)
{
    // Erasing shifts later items down, so inserting at to leaves the item at index to in either
    // direction: in [a,b,c,d], moving 0 to 2 gives [b,c,a,d].
    auto item = std::move(v[static_cast<std::size_t>(from)]);
    v.erase(v.begin() + from);
    v.insert(v.begin() + to, std::move(item));
}

} // namespace

void TStringGrid::MoveRow(int FromIndex, int ToIndex)
{
    // A move onto itself or outside the grid does nothing.
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() ||
        ToIndex >= RowCount())
        return;
    if (EditorMode()) HideEditor(true);
    cells_.MoveRow(FromIndex, ToIndex);
    // A height travels with its row, so the row keeps its height.
    MoveItem(rowHeights_, FromIndex, ToIndex);
    // The current cell and the anchor stay on the same rows; ClampCurrent then pulls them out
    // again if a move took them into the fixed rows.
    current_.Y = Follow(current_.Y, FromIndex, ToIndex);
    anchor_.Y = Follow(anchor_.Y, FromIndex, ToIndex);
    ClampCurrent();
    RowHeightsChanged();
}

void TStringGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() ||
        ToIndex >= ColCount())
        return;
    if (EditorMode()) HideEditor(true);
    cells_.MoveColumn(FromIndex, ToIndex);
    MoveItem(colWidths_, FromIndex, ToIndex);
    current_.X = Follow(current_.X, FromIndex, ToIndex);
    anchor_.X = Follow(anchor_.X, FromIndex, ToIndex);
    ClampCurrent();
    ColWidthsChanged();
}

void TStringGrid::DeleteRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount()) return;
    if (EditorMode()) HideEditor(true);
    // The last row is never deleted; its cells are emptied, and the count stays at one.
    if (RowCount() == 1) {
        cells_.ClearRow(0);
        viewport()->update();
        return;
    }
    const int oldRows = RowCount();
    cells_.DeleteRow(ARow);
    rowHeights_.erase(rowHeights_.begin() + ARow);
    // The fixed rows are cut back so that one scrolled row remains.
    fixedRows_ = std::min(fixedRows_, RowCount() - 1);
    ClampCurrent();
    SizeChanged(ColCount(), oldRows);
}

void TStringGrid::DeleteColumn(int ACol)
{
    if (ACol < 0 || ACol >= ColCount()) return;
    if (EditorMode()) HideEditor(true);
    if (ColCount() == 1) {
        cells_.ClearColumn(0);
        viewport()->update();
        return;
    }
    const int oldCols = ColCount();
    cells_.DeleteColumn(ACol);
    colWidths_.erase(colWidths_.begin() + ACol);
    fixedCols_ = std::min(fixedCols_, ColCount() - 1);
    ClampCurrent();
    SizeChanged(oldCols, RowCount());
}

// ---- current cell and selection -----------------------------------------------

void TStringGrid::SetCol(int value)
{
    if (value < fixedCols_ || value >= ColCount()) return;
    // Only scrolled columns can be chosen. If the current row lies in the fixed area, the first
    // scrolled row is used.
    FocusCell(value, current_.Y < fixedRows_ ? fixedRows_ : current_.Y, true);
}

void TStringGrid::SetRow(int value)
{
    if (value < fixedRows_ || value >= RowCount()) return;
    FocusCell(current_.X < fixedCols_ ? fixedCols_ : current_.X, value, true);
}

bool TStringGrid::FocusCell(int col, int row, bool moveAnchor)
{
    // Fixed cells cannot become current.
    if (col < fixedCols_ || col >= ColCount() || row < fixedRows_ || row >= RowCount())
        return false;
    // On the same cell, only the anchor may change, and only when moveAnchor asks for it.
    if (col == current_.X && row == current_.Y) {
        if (moveAnchor && (anchor_.X != col || anchor_.Y != row)) {
            anchor_ = current_;
            viewport()->update();
        }
        return true;
    }
    // OnSelectCell can refuse before anything changes, so a refused move leaves an open editor
    // open.
    if (!SelectCell(col, row)) return false;
    if (EditorMode()) HideEditor(true);
    current_ = {col, row};
    // Without goRangeSelect, the anchor always follows, so the selection stays a single cell.
    if (moveAnchor || !options_.Contains(TGridOption::goRangeSelect)) anchor_ = current_;
    ScrollIntoView(col, row);
    viewport()->update();
    Click();
    if (options_.Contains(TGridOption::goAlwaysShowEditor) &&
        options_.Contains(TGridOption::goEditing))
        ShowEditor();
    return true;
}

TGridRect TStringGrid::Selection() const
{
    // The selection is the box around anchor and current: anchor (3,5) with current (1,2) gives
    // Left 1, Top 2, Right 3, Bottom 5.
    TGridRect r{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y),
                std::max(anchor_.X, current_.X), std::max(anchor_.Y, current_.Y)};
    // Row selection covers all scrolled columns, whatever the anchor holds.
    if (options_.Contains(TGridOption::goRowSelect)) {
        r.Left = fixedCols_;
        r.Right = ColCount() - 1;
    }
    return r;
}

void TStringGrid::SetSelection(const TGridRect& value)
{
    // The value is taken as it stands: it is not clamped, not checked with OnSelectCell and not
    // scrolled into view.
    anchor_ = {value.Left, value.Top};
    current_ = {value.Right, value.Bottom};
    viewport()->update();
}

bool TStringGrid::SelectCell(int ACol, int ARow)
{
    // A cell may be selected unless the handler sets can to false.
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
    return can;
}

// ---- options and looks -------------------------------------------------------

void TStringGrid::SetOptions(TGridOptions value)
{
    options_ = value;
    // Turning editing off closes the editor, and turning range selection off shrinks the selection
    // to the current cell.
    if (!options_.Contains(TGridOption::goEditing) && EditorMode()) HideEditor(true);
    if (!options_.Contains(TGridOption::goRangeSelect)) anchor_ = current_;
    UpdateScrollRange();
    viewport()->update();
}

void TStringGrid::SetTabStop(bool value)
{
    tabStop_ = value;
    // A click still focuses a grid that is no tab stop.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TStringGrid::Focused() const
{
    // Focus in the in-place editor counts as focus in the grid.
    return hasFocus() || (editor_ != nullptr && editor_->hasFocus());
}

void TStringGrid::SetColor(TColor value)
{
    color_ = value;
    viewport()->update();
}

void TStringGrid::SetFixedColor(TColor value)
{
    fixedColor_ = value;
    viewport()->update();
}

void TStringGrid::SetGridLineColor(TColor value)
{
    gridLineColor_ = value;
    viewport()->update();
}

void TStringGrid::SetFont(const TFont& value)
{
    font_ = value;
    Canvas.Font = value;
    // An editor that already exists gets the new font at once.
    if (editor_) editor_->setFont(font_.QtFont());
    viewport()->update();
}
