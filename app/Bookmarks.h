// Two bookmarks of a position in any game: its line of moves, its board,
// the database and the game's number; shown as small boards with a text.
// Kept in memory only.
#pragma once

#include "database/DatabaseFile.h"
#include "rules/Board.h"
#include "rules/Navigation.h"

#include <QFont>
#include <QImage>

#include <array>
#include <functional>
#include <optional>
#include <string>

struct BookmarkSlot {
    MovePath Path{};                              // ended by 0xFF once marked
    std::array<std::uint8_t, BoardCells> Board{}; // empty until marked
    std::string Database;                         // empty: none was open
    int Game = -1;                                // its number in the file
    std::optional<IndexedFile> Indexed;           // the database its list was made from
};
extern std::array<BookmarkSlot, 2> Bookmarks;

extern QImage BookmarkBoardBitmap;                  // 198 x 198
extern std::array<QImage, 13> BookmarkPieceBitmaps; // 24 x 24 by image index

// The font of the bookmark texts: the game list's text font at 12 px, so
// that names show as the list shows them.
QFont BookmarkTextFont();

// The small traditional pieces (built once, at start-up).
void BuildBookmarkPieces();

// Marks the position shown in slot; cell(col) reads the game list row of
// the game shown (null when no database is open or no row is loaded).
// Returns the slot's label text as bytes of the game's text.
std::string MarkBookmark(int slot, const std::function<std::string(int col)>& cell);

// True when the slot's database still holds the bytes whose list the slot
// was marked from, so that its game number names the same game: the file on
// disk now, or the list of the database open now.
bool BookmarkDatabaseUnchanged(int slot);
bool BookmarkMatchesOpenDatabase(int slot);
// The message for a load refused so.
inline constexpr const char* BookmarkDatabaseChangedText =
    "The database of this bookmark has changed since it was marked.";

// True when the position shown is the slot's: its line followed to its end,
// to its board.
bool BookmarkedPositionShown(int slot);
// The message for a bookmark whose line the game loaded does not have.
inline constexpr const char* BookmarkPositionMissingText =
    "The bookmarked position is not in the game.";

// Draws the slot's board into BookmarkBoardBitmap, oriented as the main board.
void PaintBookmark(int slot);
