/*
 * Records up to two bookmarked positions. Each slot holds the current move path, the board at the
 * current ply, the database name, the game number read from the list and the indexed snapshot of
 * the open database. MarkBookmark fills a slot and returns its label. The two database checks
 * compare that snapshot with the file on disk or with the database open now, and
 * BookmarkedPositionShown compares the shown ply and board. Every function maps its slot through
 * slot & 1, so any integer picks slot 0 or 1. BuildBookmarkPieces must run first: PaintBookmark
 * does nothing while the board bitmap is null.
 */
#include "app/Bookmarks.h"

#include "app/BoardView.h"
#include "app/ColorHelpers.h"
#include "app/OptionValues.h"
#include "app/PieceFont.h"
#include "app/PieceImages.h"
#include "database/DatabaseFile.h"
#include "database/MoveNotation.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "rules/GameStore.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

std::array<BookmarkSlot, 2> Bookmarks;
QImage BookmarkBoardBitmap;
// Only indices 1 to 12 are filled; index 0 stays a null image, and PaintBookmark never draws it
// because it skips image index 0.
std::array<QImage, 13> BookmarkPieceBitmaps;

namespace {

// Eight cells of 24 px plus a 3 px frame on each side give the 198 px square of
// BookmarkBoardBitmap.
constexpr int Cell = 24;
constexpr int Frame = 3;
constexpr TColor Fill = 0xA0A0A0;

// Draws one piece glyph in a 24 px cell, then darkens its right half column by column.
QImage SmallPiece(int image, const QFont& font)
{
    const std::uint32_t contour = 0x090909; // the built-in colours the builder always sees
    const std::uint32_t inner = ContrastColor(contour);
    QImage piece(Cell, Cell, QImage::Format_RGB32);
    piece.fill(ToQColor(Fill));
    {
        QPainter p(&piece);
        p.setFont(font);
        p.setPen(ToQColor(contour));
        p.drawText(0, 2 + QFontMetrics(font).ascent(),
                   QString(QChar::fromLatin1(GlyphCharFor(image))));
    }
    // Both the glyph's inside and its outside still show the Fill background; all of it turns
    // inner here, and the flood from pixel (1, 1) then gives the outside PieceKeyColor, the key
    // colour later passed to DrawKeyed.
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x)
            if ((piece.pixel(x, y) & 0xFFFFFF) == ColorToPixel(Fill))
                piece.setPixel(x, y, 0xFF000000 | ColorToPixel(inner));
    FloodFill(piece, 1, 1, inner, PieceKeyColor, TFillStyle::fsSurface);
    // Columns 13 to 23 are shaded by a step that grows with x: at x = 20 the inner colour is
    // adjusted by -16 and the contour by -8, while other colours stay as they are.
    for (int x = Cell / 2 + 1; x < Cell; ++x) {
        for (int y = 0; y < Cell; ++y) {
            const QRgb pixel = piece.pixel(x, y) & 0xFFFFFF;
            if (pixel == ColorToPixel(inner))
                piece.setPixel(x, y, 0xFF000000 | ColorToPixel(AdjustColor(inner, -2 * (x - 12))));
            else if (pixel == ColorToPixel(contour))
                piece.setPixel(x, y, 0xFF000000 | ColorToPixel(AdjustColor(contour, -(x - 12))));
        }
    }
    return piece;
}

// Cuts after the last '/', '\\' or ':' and keeps the separator, so "games/club.db" gives "games/"
// and a bare name gives an empty string.
std::string DirectoryPart(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Takes the rest of the path after DirectoryPart, so the two parts always join back to the path.
std::string FilePart(const std::string& path)
{
    return path.substr(DirectoryPart(path).size());
}

} // namespace

QFont BookmarkTextFont()
{
    QFont font(QString::fromLatin1(SwissFamily));
    font.setPixelSize(12);
    return font;
}

void BuildBookmarkPieces()
{
    BookmarkBoardBitmap = QImage(198, 198, QImage::Format_RGB32);
    BookmarkBoardBitmap.fill(Qt::gray);
    QFont font = CreatePieceFont(22);
    for (int i = 1; i <= 12; ++i)
        BookmarkPieceBitmaps[static_cast<std::size_t>(i)] = SmallPiece(i, font);
}

std::string MarkBookmark(int slot, const std::function<std::string(int col)>& cell)
{
    BookmarkSlot& b = Bookmarks[static_cast<std::size_t>(slot & 1)];
    b.Path = CurrentMovePath();
    std::copy(std::begin(Positions[CurrentPly].Board), std::end(Positions[CurrentPly].Board),
              b.Board.begin());
    // With no database open the label starts with a blank line; otherwise the directory line
    // replaces it.
    std::string label = "\n";
    b.Database = DatabaseFileName;
    if (!b.Database.empty()) {
        // Column 0 is read as the game number, 1 as White and 3 as Black. Without a row reader
        // Game stays -1 and the names are empty; atoi of an unreadable number gives 0.
        const std::string number = cell ? cell(0) : std::string();
        b.Game = cell ? std::atoi(number.c_str()) : -1;
        // The game number is the list's: it holds for the file the list was
        // made from, whatever lies on disk now.
        b.Indexed = IndexedDatabase();
        label = DirectoryPart(b.Database) + "\n " + FilePart(b.Database) + " [" + number +
                "]\n\nWhite: " + (cell ? cell(1) : "") + "\nBlack: " + (cell ? cell(3) : "");
    }
    // At ply 0 no move is named. Example: White moves first, FirstMoveNumber 1 and CurrentPly 4
    // give p = 3, number 3 / 2 + 1 = 2 and an odd p + s, so the text reads "after 2. ..." followed
    // by Black's move.
    if (CurrentPly > 0) {
        const int p = CurrentPly - 1;
        const int s = Positions[0].SideToMove ? 1 : 0;
        const bool figurines = FigurineNotation;
        // Figurine notation is switched off only while the move is formatted, so the label always
        // uses piece letters, and the option is restored at once.
        FigurineNotation = false;
        const int node = Positions[p].PlayedNode;
        // A played node outside the node table leaves the move text empty instead of reading past
        // the table.
        const std::string move =
            node >= 0 && node < MoveNodeCount ? FormatMoveText(p, MoveNodes[node].Code) : "";
        FigurineNotation = figurines;
        label += "\n\n after " + std::to_string((p + s) / 2 + FirstMoveNumber) + ". " +
                 ((p + s) % 2 ? "... " : "") + move;
    }
    return label;
}

bool BookmarkDatabaseUnchanged(int slot)
{
    BookmarkSlot& b = Bookmarks[static_cast<std::size_t>(slot & 1)];
    // False when the slot has no snapshot, as before its first marking.
    return b.Indexed && FileHoldsIndexedBytes(b.Database, *b.Indexed);
}

bool BookmarkMatchesOpenDatabase(int slot)
{
    BookmarkSlot& b = Bookmarks[static_cast<std::size_t>(slot & 1)];
    const std::optional<IndexedFile> open = IndexedDatabase();
    // The same file name is needed as well as the same indexed bytes, so an identical copy under
    // another name does not match.
    return b.Indexed && open && DatabaseFileName == b.Database &&
           SameIndexedBytes(*open, *b.Indexed);
}

bool BookmarkedPositionShown(int slot)
{
    const BookmarkSlot& b = Bookmarks[static_cast<std::size_t>(slot & 1)];
    // The path's length is the place of its MovePathEnd marker, or the whole path when it has
    // none.
    const auto end = std::find(b.Path.begin(), b.Path.end(), MovePathEnd);
    const std::uint8_t* board = Positions[CurrentPly].Board;
    // Both the ply depth and the board must agree; the same board reached at another ply does not
    // count.
    return CurrentPly == end - b.Path.begin() && std::equal(b.Board.begin(), b.Board.end(), board);
}

void PaintBookmark(int slot)
{
    if (BookmarkBoardBitmap.isNull()) return;
    const BookmarkSlot& b = Bookmarks[static_cast<std::size_t>(slot & 1)];
    QPainter p(&BookmarkBoardBitmap);
    // The whole bitmap is cleared first, so the frame around the squares is redrawn too.
    p.fillRect(BookmarkBoardBitmap.rect(), ToQColor(0x606060));
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            // SquareAtCell turns the screen cell into a board square according to BoardFlipped.
            // Rows are drawn from the bottom, so r = 0 lands at y = 7 * 24 + 3 = 171.
            const int q = SquareAtCell({c, r}, BoardFlipped != 0);
            // An odd (c + r) takes the light colour, so cell (0, 0) at the bottom left is dark.
            const TColor square = (c + r) % 2 ? BoardLightSquare : BoardDarkSquare;
            const QRect rect(Cell * c + Frame, Cell * (7 - r) + Frame, Cell, Cell);
            p.fillRect(rect, ToQColor(square));
            // Squares marked on the main board are outlined here too, one pixel inside the cell.
            if (SquareMarks[static_cast<std::size_t>(q)]) {
                p.setPen(ToQColor(0x000080));
                p.drawRect(rect.adjusted(0, 0, -1, -1));
            }
            const int image = ImageIndexOf(b.Board[static_cast<std::size_t>(q)]);
            if (image != 0)
                DrawKeyed(p, rect.left(), rect.top(),
                          BookmarkPieceBitmaps[static_cast<std::size_t>(image)], PieceKeyColor);
        }
    }
}
