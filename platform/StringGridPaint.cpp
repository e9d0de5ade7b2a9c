// The grid's painting.
#include "platform/StringGrid.h"

#include <QPainter>

// ---- painting --------------------------------------------------------------------

TGridDrawState TStringGrid::CellState(int col, int row) const
{
    TGridDrawState s;
    // Fixed cells only ever carry gdFixed. They are never drawn as focused or selected.
    if (col < fixedCols_ || row < fixedRows_) {
        s.Include(TGridDrawStateFlag::gdFixed);
        return s;
    }
    // The current cell only counts as focused while the grid itself has focus.
    if (col == current_.X && row == current_.Y && Focused())
        s.Include(TGridDrawStateFlag::gdFocused);
    const TGridRect sel = Selection();
    if (col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom)
        s.Include(TGridDrawStateFlag::gdSelected);
    return s;
}

void TStringGrid::paintEvent(QPaintEvent* /*event*/)
{
    QPainter screen(viewport());
    // With DefaultDrawing the grid paints straight to the screen and keeps no frame.
    if (DefaultDrawing) {
        PaintCells(screen);
        return;
    }
    // Cells drawn by OnDrawCell alone: while no handler draws them, the grid
    // keeps the pixels it showed last.
    const qreal ratio = viewport()->devicePixelRatioF();
    // lastFrame_ is sized in device pixels. The pixel ratio set on it lets PaintCells keep drawing
    // in logical coordinates.
    const QSize size = viewport()->size() * ratio;
    if (!OnDrawCell && lastFrame_.size() == size) {
        screen.drawImage(0, 0, lastFrame_);
        return;
    }
    if (lastFrame_.size() != size) {
        lastFrame_ = QImage(size, QImage::Format_RGB32);
        lastFrame_.setDevicePixelRatio(ratio);
    }
    {
        // The image painter lives only in this block, so it has finished before the image is
        // copied to the screen.
        QPainter painter(&lastFrame_);
        PaintCells(painter);
    }
    screen.drawImage(0, 0, lastFrame_);
}

void TStringGrid::PaintCells(QPainter& painter)
{
    // The background is filled first, so a new lastFrame_ with unset pixels never shows through.
    painter.fillRect(viewport()->rect(), ToQColor(color_));
    Canvas.Begin(&painter);
    const int w = viewport()->width();
    const int h = viewport()->height();
    auto paintRow = [&](int row, int y) {
        int x = 0;
        auto cell = [&](int col) {
            const TRect r{x, y, x + colWidths_[col], y + rowHeights_[row]};
            PaintCell(col, row, r);
            x += ColExtent(col);
        };
        // Each row is cut off once x passes the viewport's width, and the rows stop once y passes
        // its height.
        for (int c = 0; c < fixedCols_ && x < w; ++c)
            cell(c);
        for (int c = leftCol_; c < ColCount() && x < w; ++c)
            cell(c);
    };
    int y = 0;
    for (int r = 0; r < fixedRows_ && y < h; ++r) {
        // Rows of height 0 are not painted, and since their extent is 0 they do not move y.
        if (rowHeights_[r] > 0) paintRow(r, y);
        y += RowExtent(r);
    }
    for (int r = topRow_; r < RowCount() && y < h; ++r) {
        if (rowHeights_[r] > 0) paintRow(r, y);
        y += RowExtent(r);
    }
    Canvas.End();
}

void TStringGrid::PaintCell(int col, int row, const TRect& r)
{
    QPainter* p = Canvas.Painter();
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    if (r.Width() > 0 && r.Height() > 0) {
        const TGridDrawState state = CellState(col, row);
        if (DefaultDrawing) {
            Canvas.Font = font_;
            Canvas.Brush.Style = TBrushStyle::bsSolid;
            // Selected cells are highlighted, but the focused one is left plain, unless
            // goDrawFocusSelected or goRowSelect asks for it too.
            const bool highlight = state.Contains(TGridDrawStateFlag::gdSelected) &&
                                   (!state.Contains(TGridDrawStateFlag::gdFocused) ||
                                    options_.Contains(TGridOption::goDrawFocusSelected) ||
                                    options_.Contains(TGridOption::goRowSelect));
            if (highlight) {
                Canvas.Brush.Color = clHighlight;
                Canvas.Font.Color = clHighlightText;
            } else {
                Canvas.Brush.Color = fixed ? fixedColor_ : color_;
            }
            Canvas.FillRect(r);
        }
        // The painter's state is saved around DrawCell, so pens, brushes or clips set by an
        // OnDrawCell handler do not carry over into the next cell.
        p->save();
        DrawCell(col, row, r, state);
        p->restore();
        if (DefaultDrawing) {
            // The raised bevel on fixed cells is drawn only when both fixed line options are on.
            if (fixed && options_.Contains(TGridOption::goFixedVertLine) &&
                options_.Contains(TGridOption::goFixedHorzLine)) {
                const QRect q = ToQRect(r);
                p->fillRect(QRect(q.left(), q.top(), q.width(), 1), ToQColor(clBtnHighlight));
                p->fillRect(QRect(q.left(), q.top(), 1, q.height()), ToQColor(clBtnHighlight));
                p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), ToQColor(clBtnShadow));
                p->fillRect(QRect(q.right(), q.top(), 1, q.height()), ToQColor(clBtnShadow));
            }
            // No dotted focus frame is drawn in row select mode or while the editor is open.
            if (state.Contains(TGridDrawStateFlag::gdFocused) &&
                !options_.Contains(TGridOption::goRowSelect) && !EditorMode()) {
                QPen pen(ToQColor(clWindowText), 1, Qt::DotLine);
                p->save();
                p->setPen(pen);
                p->setBrush(Qt::NoBrush);
                p->drawRect(ToQRect(r).adjusted(0, 0, -1, -1));
                p->restore();
            }
        }
    }
    // A hidden row or column (size 0) has no grid line either.
    if (gridLineWidth_ > 0 && r.Width() > 0 && r.Height() > 0) {
        const bool vline =
            options_.Contains(fixed ? TGridOption::goFixedVertLine : TGridOption::goVertLine);
        const bool hline =
            options_.Contains(fixed ? TGridOption::goFixedHorzLine : TGridOption::goHorzLine);
        const QColor line = ToQColor(fixed ? clBlack : gridLineColor_);
        const QColor gap = ToQColor(color_);
        // When a line option is off, the line's place is filled with the background colour
        // instead, so old pixels there are cleared. The vertical strip is one line width taller to
        // fill the corner where both lines meet.
        p->fillRect(QRect(r.Right, r.Top, gridLineWidth_, r.Height() + gridLineWidth_),
                    vline ? line : gap);
        p->fillRect(QRect(r.Left, r.Bottom, r.Width(), gridLineWidth_), hline ? line : gap);
    }
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    // The default text sits two pixels in from the cell's top left. OnDrawCell is called after it,
    // and it is also called when DefaultDrawing is off.
    if (DefaultDrawing)
        Canvas.TextRect(ARect, ARect.Left + 2, ARect.Top + 2, DisplayText(Cells(ACol, ARow)));
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}
