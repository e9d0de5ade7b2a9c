// Where the grid's cells stand: scrolling, cell positions, resizing.
#include "platform/StringGrid.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

// ---- scrolling -----------------------------------------------------------------

int TStringGrid::MaxTopRow() const
{
    // Example: a 100-pixel viewport with one fixed row of extent 20 leaves 80. With rows of extent
    // 25, the last three fit (75) and a fourth would need 100. The result is therefore the third
    // row from the end.
    int avail = viewport()->height();
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r)
        avail -= RowExtent(r);
    int top = RowCount() - 1;
    int used = 0;
    for (int r = RowCount() - 1; r >= fixedRows_; --r) {
        used += RowExtent(r);
        // A last row taller than the free space still leaves top at the last row, so it can be
        // scrolled to.
        if (used > avail) break;
        top = r;
    }
    return std::max(fixedRows_, top);
}

int TStringGrid::MaxLeftCol() const
{
    int avail = viewport()->width();
    for (int c = 0; c < fixedCols_ && c < ColCount(); ++c)
        avail -= ColExtent(c);
    int left = ColCount() - 1;
    int used = 0;
    for (int c = ColCount() - 1; c >= fixedCols_; --c) {
        used += ColExtent(c);
        if (used > avail) break;
        left = c;
    }
    return std::max(fixedCols_, left);
}

void TStringGrid::SetTopRow(int value)
{
    // The clamp keeps topRow_ from ever pointing into the fixed rows or scrolling past the point
    // where the last row shows.
    value = std::clamp(value, fixedRows_, MaxTopRow());
    if (value == topRow_) return;
    topRow_ = value;
    // syncingBars_ is true only while the grid sets the bar itself. This marks the value change as
    // coming from the grid, not from the user.
    syncingBars_ = true;
    // Bar positions count from the first scrollable row. Value 0 means topRow_ equals fixedRows_.
    verticalScrollBar()->setValue(topRow_ - fixedRows_);
    syncingBars_ = false;
    PlaceEditor();
    viewport()->update();
    TopLeftChanged();
}

void TStringGrid::SetLeftCol(int value)
{
    value = std::clamp(value, fixedCols_, MaxLeftCol());
    if (value == leftCol_) return;
    leftCol_ = value;
    syncingBars_ = true;
    horizontalScrollBar()->setValue(leftCol_ - fixedCols_);
    syncingBars_ = false;
    PlaceEditor();
    viewport()->update();
    TopLeftChanged();
}

void TStringGrid::TopLeftChanged()
{
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

int TStringGrid::VisibleRowCount() const
{
    int y = 0;
    for (int r = 0; r < fixedRows_; ++r)
        y += RowExtent(r);
    int n = 0;
    // Only rows that fit in full are counted. A row cut by the bottom edge ends the count.
    for (int r = topRow_; r < RowCount(); ++r) {
        y += RowExtent(r);
        if (y > viewport()->height()) break;
        ++n;
    }
    return n;
}

int TStringGrid::VisibleColCount() const
{
    int x = 0;
    for (int c = 0; c < fixedCols_; ++c)
        x += ColExtent(c);
    int n = 0;
    for (int c = leftCol_; c < ColCount(); ++c) {
        x += ColExtent(c);
        if (x > viewport()->width()) break;
        ++n;
    }
    return n;
}

void TStringGrid::ScrollIntoView(int col, int row)
{
    // Rows above the view become the new top. Rows below scroll the view down only as far as
    // needed, so the view never scrolls up past a target already in view.
    if (row >= fixedRows_) {
        if (row < topRow_) {
            SetTopRow(row);
        } else {
            // Smallest top row that still shows `row` in full.
            int avail = viewport()->height();
            for (int r = 0; r < fixedRows_; ++r)
                avail -= RowExtent(r);
            int top = row;
            int used = RowExtent(row);
            // Example: 80 free pixels, rows of extent 25, topRow_ 2 and target row 6. The top
            // steps from 6 to 5 (50) and then to 4 (75); row 3 would make 100. The result is
            // SetTopRow(4).
            while (top > topRow_ && used + RowExtent(top - 1) <= avail) {
                --top;
                used += RowExtent(top);
            }
            if (top > topRow_) SetTopRow(top);
        }
    }
    // With goRowSelect, columns only move through the Left and Right keys, so focusing a cell
    // never scrolls sideways.
    if (col >= fixedCols_ && !options_.Contains(TGridOption::goRowSelect)) {
        if (col < leftCol_) {
            SetLeftCol(col);
        } else {
            int avail = viewport()->width();
            for (int c = 0; c < fixedCols_; ++c)
                avail -= ColExtent(c);
            int left = col;
            int used = ColExtent(col);
            while (left > leftCol_ && used + ColExtent(left - 1) <= avail) {
                --left;
                used += ColExtent(left);
            }
            if (left > leftCol_) SetLeftCol(left);
        }
    }
}

void TStringGrid::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    UpdateScrollRange();
}

void TStringGrid::UpdateScrollRange()
{
    const bool vert =
        scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
    const bool horz =
        scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
    setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // With tracking off, a dragged scroll bar only reports its value when the thumb is released.
    const bool tracking = options_.Contains(TGridOption::goThumbTracking);
    syncingBars_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setTracking(tracking);
    // The ranges are counted in rows and columns past the fixed ones, not in pixels.
    v->setRange(0, MaxTopRow() - fixedRows_);
    QScrollBar* h = horizontalScrollBar();
    h->setTracking(tracking);
    h->setRange(0, MaxLeftCol() - fixedCols_);
    syncingBars_ = false;
    // The range can cut the scrolled position.
    topRow_ = std::clamp(topRow_, fixedRows_, MaxTopRow());
    leftCol_ = std::clamp(leftCol_, fixedCols_, MaxLeftCol());
    syncingBars_ = true;
    v->setValue(topRow_ - fixedRows_);
    h->setValue(leftCol_ - fixedCols_);
    syncingBars_ = false;
    ApplyScrollPage(TScrollBarKind::sbVertical);
    ApplyScrollPage(TScrollBarKind::sbHorizontal);
}

TScrollInfo TStringGrid::GetScrollInfo(TScrollBarKind kind) const
{
    TScrollInfo info;
    const bool vertical = kind == TScrollBarKind::sbVertical;
    info.nMin = 0;
    // The range here spans all rows or columns, fixed ones included. The position, however, counts
    // from the first scrollable one.
    info.nMax = (vertical ? RowCount() : ColCount()) - 1;
    // scrollPage_ holds the horizontal page at index 0 and the vertical page at index 1.
    info.nPage = scrollPage_[vertical ? 1 : 0];
    info.nPos = vertical ? topRow_ - fixedRows_ : leftCol_ - fixedCols_;
    return info;
}

void TStringGrid::SetScrollPage(TScrollBarKind kind, int page)
{
    scrollPage_[kind == TScrollBarKind::sbVertical ? 1 : 0] = std::max(0, page);
    ApplyScrollPage(kind);
}

void TStringGrid::ApplyScrollPage(TScrollBarKind kind)
{
    const bool vertical = kind == TScrollBarKind::sbVertical;
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int page = scrollPage_[vertical ? 1 : 0];
    const int units = vertical ? RowCount() : ColCount();
    const int qmax = bar->maximum() - bar->minimum();
    int step = 1;
    if (page > 0 && units > 0 && qmax > 0) {
        // Qt's thumb shows pageStep / (range + pageStep); make that the share page / units.
        const double share = static_cast<double>(page) / units;
        // Solving step / (qmax + step) = share gives step = share * qmax / (1 - share). Example:
        // page 10 of 40 units with qmax 30 gives share 0.25 and a step of 10. A share of 1 or more
        // would divide by zero or go negative, so a step a hundred times the range is used
        // instead, which nearly fills the trough.
        step =
            share >= 1.0 ? qmax * 100 : static_cast<int>(std::lround(share * qmax / (1.0 - share)));
    }
    bar->setPageStep(std::max(1, step));
}

// ---- geometry --------------------------------------------------------------------

int TStringGrid::ColExtent(int col) const
{
    // A row or column of size 0 takes no space at all, not even its grid line.
    return colWidths_[col] > 0 ? colWidths_[col] + gridLineWidth_ : 0;
}

int TStringGrid::RowExtent(int row) const
{
    return rowHeights_[row] > 0 ? rowHeights_[row] + gridLineWidth_ : 0;
}

int TStringGrid::ColLeft(int col) const
{
    int x = 0;
    // Fixed columns always sit at the left edge, whatever the scroll position.
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c)
            x += ColExtent(c);
        return x;
    }
    for (int c = 0; c < fixedCols_; ++c)
        x += ColExtent(c);
    if (col >= leftCol_) {
        for (int c = leftCol_; c < col; ++c)
            x += ColExtent(c);
    } else {
        // Columns scrolled off to the left get positions left of the fixed area's right edge,
        // which may be negative. Example: fixed width 50, leftCol_ 5, and columns 3 and 4 of
        // extent 30 put column 3 at -10.
        for (int c = col; c < leftCol_; ++c)
            x -= ColExtent(c);
    }
    return x;
}

int TStringGrid::RowTop(int row) const
{
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r)
            y += RowExtent(r);
        return y;
    }
    for (int r = 0; r < fixedRows_; ++r)
        y += RowExtent(r);
    if (row >= topRow_) {
        for (int r = topRow_; r < row; ++r)
            y += RowExtent(r);
    } else {
        for (int r = row; r < topRow_; ++r)
            y -= RowExtent(r);
    }
    return y;
}

TRect TStringGrid::CellRect(int col, int row) const
{
    // Coordinates outside the cell store give an empty rectangle.
    if (!cells_.Contains(col, row)) return {};
    const int x = ColLeft(col);
    const int y = RowTop(row);
    // The rectangle stops before the grid line drawn to its right and below it.
    return {x, y, x + colWidths_[col], y + rowHeights_[row]};
}

TGridCoord TStringGrid::MouseCoord(int x, int y) const
{
    TGridCoord g;
    // A row or column of size 0 takes no space, so no point falls into it.
    auto find = [](int p, int fixed, int first, int count, auto extent) {
        int pos = 0;
        for (int i = 0; i < fixed; ++i) {
            pos += extent(i);
            if (p < pos) return i;
        }
        for (int i = first; i < count; ++i) {
            pos += extent(i);
            if (p < pos) return i;
        }
        return -1;
    };
    // Negative points, and points past the last visible row or column, return the
    // default-constructed coordinate.
    if (x < 0 || y < 0) return g;
    g.X = find(x, fixedCols_, leftCol_, ColCount(), [this](int c) { return ColExtent(c); });
    g.Y = find(y, fixedRows_, topRow_, RowCount(), [this](int r) { return RowExtent(r); });
    if (g.X < 0 || g.Y < 0) g = {};
    return g;
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    const TGridCoord g = MouseCoord(x, y);
    col = g.X;
    row = g.Y;
}

void TStringGrid::InvalidateCell(int col, int row)
{
    // Cells scrolled out of view need no repaint; testing that first keeps bulk
    // filling of a long grid from walking the rows for every cell.
    if (!cells_.Contains(col, row) || (row >= fixedRows_ && row < topRow_) ||
        (col >= fixedCols_ && col < leftCol_))
        return;
    // This stops as soon as the running position passes the limit, so a cell far below the view
    // costs only one screen's worth of rows.
    auto beyond = [](int index, int first, auto extent, int limit) {
        int pos = 0;
        for (int i = first; i < index; ++i) {
            pos += extent(i);
            if (pos > limit) return true;
        }
        return false;
    };
    if (row >= topRow_ &&
        beyond(
            row, topRow_, [this](int r) { return RowExtent(r); }, viewport()->height()))
        return;
    if (col >= leftCol_ &&
        beyond(
            col, leftCol_, [this](int c) { return ColExtent(c); }, viewport()->width()))
        return;
    const TRect r = CellRect(col, row);
    // The area is grown by the line width to cover the grid line painted right of and below the
    // cell.
    if (!r.IsEmpty()) viewport()->update(ToQRect(r).adjusted(0, 0, gridLineWidth_, gridLineWidth_));
}

void TStringGrid::Invalidate()
{
    viewport()->update();
    // A full repaint also brings the editor back in step with the grid through SyncEditor.
    SyncEditor();
}

// ---- resize ------------------------------------------------------------------------------

void TStringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    WMSize();
}

void TStringGrid::WMSize()
{
    // The scroll range depends on the viewport's size, so it is recomputed before the editor is
    // placed at the new geometry.
    UpdateScrollRange();
    PlaceEditor();
}
