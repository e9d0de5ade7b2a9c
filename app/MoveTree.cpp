/*
 * Shows the current game line as a grid of moves. Column 0 numbers every second row, and each
 * ply's row lists the moves of its alternatives group from column 1 on, or only the played move
 * when it has no group. FillMoveGrid rewrites the whole cell store from Positions,
 * LineAlternatives and MoveNodes, then selects and scrolls to the cell of the move that led to the
 * current ply. DrawMoveGridCell paints from the same tables and tints cells of the played line by
 * branch count. MoveGridClickTarget turns a click on a cell into either a ply of the line or an
 * alternative's node.
 */
#include "app/MoveTree.h"

#include "database/MoveNotation.h"
#include "database/NagGlyphs.h"
#include "rules/Board.h"
#include "rules/GameStore.h"
#include "rules/Navigation.h"

#include <algorithm>

namespace {

constexpr int NumberColumnWidth = 36;

// The entry of ply r's group shown in column col (1 the main continuation),
// -1 past the group's end.
int GroupEntry(int r, int col)
{
    // A group is a run of node indices in LineAlternatives that starts at AlternativesIndex and
    // ends at -1 or at the table's end. Column col reads entry col - 1, so group 5 and column 3
    // give LineAlternatives[7] when entries 5 and 6 are not -1.
    const int group = Positions[r].AlternativesIndex;
    if (group < 0) return col == 1 ? Positions[r].PlayedNode : -1;
    for (int k = group, c = 1; k < LineAlternativeCount && LineAlternatives[k] != -1; ++k, ++c)
        if (c == col) return LineAlternatives[k];
    return -1;
}

bool IsLineCell(int r, int col)
{
    // Without a group, the row's only cell is the line's; with one, the line's cell is the one
    // holding the played node, whichever column that is.
    return Positions[r].AlternativesIndex < 0 || GroupEntry(r, col) == Positions[r].PlayedNode;
}

std::string MoveNumberText(int r)
{
    // Ply 1 gives FirstMoveNumber + 1 when Black moved first, and FirstMoveNumber when White did.
    const int blackFirst = Positions[0].SideToMove != 0 ? 1 : 0;
    return std::to_string((blackFirst + r) / 2 + FirstMoveNumber);
}

void ScrollToRow(TStringGrid& grid, int row)
{
    const int visible = grid.VisibleRowCount();
    // A row below the view is brought up with two more rows under it, but the top never passes
    // RowCount - visible: with 10 rows visible out of 50, row 20 sets the top to 13. A row above
    // the view is shown with one row before it.
    if (row - visible + 1 > grid.TopRow())
        grid.SetTopRow(std::min(row - visible + 3, std::max(grid.RowCount() - visible, 0)));
    else if (row < grid.TopRow())
        grid.SetTopRow(row >= 1 ? row - 1 : 0);
}

// The column in view, whole where the grid is wide enough; the line's own
// column brings the move numbers back into view with it.
void ScrollToCol(TStringGrid& grid, int col)
{
    // Scrolling back shows one column left of the target, so column 1 brings the numbers in column
    // 0 back into view.
    if (col < grid.LeftCol()) grid.SetLeftCol(col - 1);
    // A narrower column that leaves the view makes room for one more.
    while (grid.LeftCol() < col && col >= grid.LeftCol() + grid.VisibleColCount()) {
        const int left = grid.LeftCol();
        // Each pass moves the left column forward by at least one and never past col. The loop
        // stops when the grid refuses to move, so it cannot spin.
        grid.SetLeftCol(std::clamp(col - grid.VisibleColCount() + 1, left + 1, col));
        if (grid.LeftCol() == left) break;
    }
}

} // namespace

std::string MoveCellText(int ply, int node)
{
    if (node < 0 || node >= MoveNodeCount || MoveNodes[node].Kind != NodeKind::nkMove) return {};
    std::string text = FormatMoveText(ply, MoveNodes[node].Code);
    // The annotation nodes that directly follow a move node belong to it; the run stops at the
    // first node of another kind.
    for (int i = node + 1; i < MoveNodeCount && MoveNodes[i].Kind == NodeKind::nkNag; ++i) {
        const int nag = MoveNodes[i].Code;
        if (nag == 0) continue;
        const std::string_view glyph = NagGlyphText(nag);
        // NAGs 140 and 142 go before the move text, and all others after it, in the order they
        // follow the move.
        if (nag == 140 || nag == 142)
            text.insert(0, glyph);
        else
            text.append(glyph);
    }
    return text;
}

TColor TreeTint(int branchCount)
{
    const int n = std::max(branchCount, 0);
    // n = 0 gives the base colour, n = 1 adds 88 and n = 3 adds 132. The cap of 151 keeps the low
    // byte at most 0x68 + 151 = 0xFF, so the sum never carries into the next byte.
    return 0x90FF68 + std::min(151, (176 / (n + 1)) * n);
}

void FillMoveGrid(TStringGrid& grid)
{
    // Cells are written to the store and the grid repainted once at the end.
    TGridCells& cells = grid.CellStore();
    for (int c = 0; c < grid.ColCount(); ++c)
        cells.SetCell(c, 0, {});
    // At least one row is kept even for an empty line; DrawMoveGridCell paints that row blank
    // because row >= LineLength.
    grid.SetRowCount(std::max(static_cast<int>(LineLength), 1));
    grid.SetColCount(2);
    grid.SetColWidths(0, NumberColumnWidth);
    int selected = 1;
    for (int r = 0; r < LineLength; ++r) {
        cells.SetCell(0, r, r % 2 == 0 ? MoveNumberText(r) : std::string());
        const PositionRecord& record = Positions[r];
        if (record.AlternativesIndex < 0) {
            cells.SetCell(1, r, MoveCellText(r, record.PlayedNode));
            for (int c = 2; c < grid.ColCount(); ++c)
                cells.SetCell(c, r, {});
            continue;
        }
        int col = 1;
        for (int entry = GroupEntry(r, col); entry != -1; entry = GroupEntry(r, ++col)) {
            if (grid.ColCount() <= col) {
                // A group wider than any before it adds a column. The rows above are blanked in
                // the new column, and later rows are filled or blanked by the loop.
                grid.SetColCount(col + 1);
                for (int k = 0; k < r; ++k)
                    cells.SetCell(col, k, {});
            }
            // The selection goes to the played node's column on the row of the move that led to
            // the current ply; otherwise it stays in column 1.
            if (r == CurrentPly - 1 && entry == record.PlayedNode) selected = col;
            cells.SetCell(col, r, MoveCellText(r, entry));
        }
        for (; col < grid.ColCount(); ++col)
            cells.SetCell(col, r, {});
    }
    // At ply 0 there is no such row, so nothing is selected and the view returns to the top left.
    const int row = CurrentPly - 1;
    if (row >= 0 && row < grid.RowCount()) {
        grid.SetSelection({selected, row, selected, row});
        ScrollToRow(grid, row);
        ScrollToCol(grid, selected);
    } else {
        grid.SetTopRow(0);
        grid.SetLeftCol(0);
    }
    grid.Invalidate();
}

void DrawMoveGridCell(TStringGrid& grid, int col, int row, const TRect& rect, TGridDrawState state)
{
    TCanvas& canvas = grid.Canvas;
    const std::string text(grid.Cells(col, row));
    if (text.empty() || row >= LineLength) {
        canvas.Brush.Color = canvas.Pen.Color = grid.Color();
        canvas.FillRect(rect);
        return;
    }
    const QString shown = grid.DecodeText ? grid.DecodeText(text) : QString::fromLatin1(text);
    const int w = canvas.TextWidth(shown);
    // The number column and odd rows are right-aligned 8 px from the right edge; even rows are
    // left-aligned 3 px in.
    const int x = (col == 0 || row % 2 == 1) ? rect.Right - w - 8 : rect.Left + 3;
    canvas.Font.Color = 0x000000;
    canvas.Brush.Color = 0xFFFFFF;
    if (col == 0) {
        canvas.Brush.Color = 0xE2E2E2;
    } else if (state.Contains(TGridDrawStateFlag::gdSelected) && CurrentPly > 0) {
        canvas.Brush.Color = 0xFF0000;
        canvas.Font.Color = 0x00FFFF;
    } else if (IsLineCell(row, col)) {
        canvas.Brush.Color = TreeTint(Positions[row].BranchCount);
    }
    canvas.FillRect(rect);
    canvas.TextRect(rect, x, rect.Top - 1, shown);
}

std::optional<TreeClick> MoveGridClickTarget(const TStringGrid& grid, int col, int row)
{
    // Column 0, cells outside the grid or past the line, and empty cells give no target.
    if (col < 1 || col >= grid.ColCount() || row < 0 || row >= grid.RowCount() ||
        row >= LineLength || grid.Cells(col, row).empty())
        return std::nullopt;
    // A line cell targets ply row + 1, the position after that move. Any other cell gives the
    // alternative's node and leaves the ply at 0.
    if (IsLineCell(row, col)) return TreeClick{true, row + 1, -1};
    const int entry = GroupEntry(row, col);
    if (entry < 0) return std::nullopt;
    return TreeClick{false, 0, entry};
}
