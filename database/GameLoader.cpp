/*
 * Loads one indexed game into the game store. ReadGameText pulls the move text at the row's offset
 * into PgnTextBuffer, doubling each read until the game is held whole or the 1 MiB buffer is full.
 * LoadGameFrom then clears the store, sets the start position, parses the text and fixes the
 * result, builds the title, calls the hooks and lands on a ply. CurrentGameRow and
 * CurrentGameNumber tie the loaded game to its list row, and RepointCurrentGameRow uses them to
 * find that row again after the list is sorted.
 */
#include "database/GameLoader.h"

#include "database/DatabaseFile.h"
#include "database/GameIndex.h"
#include "database/MoveTextParser.h"
#include "database/MoveTextScan.h"
#include "database/PgnTextBuffer.h"
#include "database/ScanSteps.h"
#include "platform/GameText.h"
#include "rules/Board.h"
#include "rules/FenSetup.h"
#include "rules/GameStore.h"
#include "rules/MoveGen.h"

#include <algorithm>
#include <cstring>

std::int32_t CurrentGameRow = -1;
std::uint8_t GameModified = 0;
MovePath SavedLine = {MovePathEnd};

namespace {

// The "No" cell of the game loaded, to find its row again after a sort.
std::string CurrentGameNumber;

// The text holds the whole game: reading its move text ends before the text
// does, at its result or at the next game's tags.
bool HoldsWholeGame(const char* text, std::size_t size)
{
    // With no next game's tags in the text, the move text is scanned as if it started a line;
    // TextEnded means the scan reached the text's end, so the game may go on.
    if (NextGameTag(text, text + size)) return true;
    MoveTextState state;
    return !ScanGameMoveText(text, '\n', text + size, state, false).TextEnded;
}

// The data ends at offset, not before it.
bool EndsAt(const ByteSource& source, std::uint64_t offset)
{
    char last = 0;
    // An offset equal to the data size counts as the end, since the byte before it reads; an
    // offset further out does not.
    return offset == 0 || source.ReadAt(offset - 1, &last, 1) == 1;
}

// "1-0", "0-1" and "1/2" as GameResult codes, -1 for anything else.
int ResultOfTag(const std::string& value)
{
    if (value == "1-0") return 2;
    if (value == "0-1") return 0;
    if (value == "1/2") return 1;
    return -1;
}

bool StreamHasMove()
{
    // True when any node of the parsed stream is a move, not just comments or other nodes.
    return std::any_of(MoveNodes, MoveNodes + MoveNodeCount,
                       [](const MoveNode& node) { return node.Kind == NodeKind::nkMove; });
}

void Land(int loadToMove)
{
    // A ply past the line is clamped: ply 50 on a 40-ply line lands on 40. Every negative value
    // other than LoadToSavedLine lands on the last move.
    if (loadToMove == LoadToSavedLine)
        GoToMovePath(SavedLine.data());
    else if (loadToMove >= 0)
        CurrentPly = std::min(loadToMove, LineLength);
    else
        CurrentPly = LineLength;
}

} // namespace

std::string GameCutText(const GameLoadResult& result)
{
    // A main-line cut is reported before a variation cut.
    if (result.MainLineCut && result.CutAfter.empty())
        return "This game is too long: only its start was read.";
    if (result.MainLineCut)
        return "This game is too long: only its moves up to " + result.CutAfter + " were read.";
    if (!result.VariationCutAfter.empty())
        return "A variation of this game is too long: only its moves up to " +
               result.VariationCutAfter + " were read.";
    return {};
}

std::optional<std::uint64_t> ParseMoveTextOffset(std::string_view cell)
{
    // Nineteen digits at most: 19 nines is below the uint64 maximum, so the sum below cannot
    // overflow.
    if (cell.empty() || cell.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : cell) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::size_t ExpectedGameTextSize(const GameRow& cells)
{
    std::size_t moves = 0;
    for (const char c : cells[MoveCountColumn]) {
        // Stops at the first non-digit. Once past 100000 it stops growing, so a long cell cannot
        // overflow.
        if (c < '0' || c > '9' || moves > 100000) break;
        moves = moves * 10 + static_cast<std::size_t>(c - '0');
    }
    // A main-line move with its number takes 12 to 14 bytes.
    std::size_t perMove = 14;
    const std::string& flags = cells[FlagsColumn];
    if (flags.size() > 1 && flags[1] != ' ') perMove += flags[1] == 'V' ? 14 : 6;
    if (flags.size() > 2 && flags[2] != ' ') perMove += flags[2] == 'C' ? 14 : 6;
    // For example, 40 moves with flags " v " give 14 + 6 = 20 bytes a move and 96 + 800 = 896
    // bytes. A row with no move count gives 96, raised to 256.
    return std::clamp<std::size_t>(96 + perMove * moves, 256, PgnChunkSize);
}

std::optional<std::size_t> ReadGameText(const ByteSource& source, std::uint64_t offset,
                                        std::size_t expected, bool* cut)
{
    std::size_t n = 0;
    std::size_t want = std::clamp<std::size_t>(expected, 1, PgnChunkSize);
    for (;;) {
        const std::int64_t got = source.ReadAt(offset + n, PgnTextBuffer + n, want - n);
        // A failed first read gives nullopt. The only exception is a zero-byte read exactly at the
        // data's end, where a game of tags alone ends; that returns 0.
        if (n == 0 && got <= 0 && !(got == 0 && EndsAt(source, offset))) return std::nullopt;
        if (got <= 0) break;
        const std::size_t start = n;
        n += static_cast<std::size_t>(got);
        // Only the bytes just read are searched, and their NULs become blanks, so the NUL written
        // at n is the text's only end mark.
        for (char* z = PgnTextBuffer + start;
             (z = static_cast<char*>(std::memchr(z, '\0', PgnTextBuffer + n - z))); ++z)
            *z = ' ';
        PgnTextBuffer[n] = '\0';
        PgnScanSteps += n; // read, then searched for the next game
        // A short read means the data ended. Otherwise reads double until the buffer is full or
        // the game is whole: 256, 512, 1024.
        if (n < want || n == PgnChunkSize || HoldsWholeGame(PgnTextBuffer, n)) break;
        want = std::min(2 * want, PgnChunkSize);
    }
    if (cut) {
        char next = 0;
        *cut = n == PgnChunkSize && source.ReadAt(offset + n, &next, 1) == 1 &&
               !HoldsWholeGame(PgnTextBuffer, n);
    }
    std::memset(PgnTextBuffer + n, 0, PgnBufferSlack);
    return n;
}

std::string GameTitleText(const GameRow& cells)
{
    constexpr std::string_view Dash = " \xE2\x80\x93 "; // en dash
    const std::string white = GameTextToUtf8(cells[WhiteColumn]);
    const std::string black = GameTextToUtf8(cells[BlackColumn]);
    std::string players;
    if (white.empty() && !black.empty())
        players = "??" + std::string(Dash) + black;
    else if (black.empty())
        players = white;
    else
        players = white + std::string(Dash) + black;
    // Event falls back to site. The year is the first four characters of the date cell, or fewer
    // when it is shorter.
    const std::string& event = cells[EventColumn].empty() ? cells[SiteColumn] : cells[EventColumn];
    const std::string year = cells[DateColumn].substr(0, 4);
    return GameTextToUtf8(cells[EcoColumn]) + " " + players + "  " +
           GameTextToUtf8(cells[ResultColumn]) + "  " + GameTextToUtf8(event) + " " +
           GameTextToUtf8(year);
}

GameLoadResult LoadGameFrom(const ByteSource& source, int row, const GameRow& cells, bool keepPath,
                            int loadToMove, const GameLoadHooks& hooks)
{
    GameLoadResult result;
    const std::optional<std::uint64_t> offset = ParseMoveTextOffset(cells[MoveTextOffset]);
    // The indexer runs with its own buffer, but the list it fills is not
    // complete yet: no load meanwhile.
    if (ListLoading || row < 1 || !offset) return result;

    // Saved before the read, so SavedLine changes even when nothing is read.
    if (keepPath) SavedLine = CurrentMovePath();
    bool cut = false;
    const std::optional<std::size_t> read =
        ReadGameText(source, *offset, ExpectedGameTextSize(cells), &cut);
    if (!read) {
        result.Status = LoadStatus::NothingRead;
        return result;
    }
    const std::size_t n = *read;

    CurrentGameRow = row;
    CurrentGameNumber = cells[NumberColumn];
    CurrentPly = 0;
    LineLength = 0;
    MoveNodeCount = 0;
    const std::string& fen = cells[FenColumn];
    // The FEN is used only when the first flag is 'P' and the FEN cell is not empty.
    if (!cells[FlagsColumn].empty() && cells[FlagsColumn][0] == 'P' && !fen.empty())
        SetupPositionFromFen(fen.data(), fen.size());
    else
        SetStartPosition();

    GameModified = 0;
    const MoveTextOutcome outcome = ParseGameMoveText(PgnTextBuffer + n, cut);
    // A game cut short does not end with its result; a game without moves
    // (tags alone, or text that holds none) has its result from its tag.
    if (outcome.MainLineCut)
        GameResult = -1;
    else if (!outcome.ResultRead && !StreamHasMove())
        GameResult = ResultOfTag(cells[ResultColumn]);
    result.MainLineCut = outcome.MainLineCut;
    result.CutAfter = outcome.CutAfter;
    result.VariationCutAfter = outcome.VariationCutAfter;
    result.Title = GameTitleText(cells);
    if (hooks.ShowDocument) hooks.ShowDocument();
    Land(loadToMove);
    // The parser leaves the lists of its positions unmade; the document's
    // replay (or the saved line's) makes those of the line shown.
    if (!hooks.ShowDocument && loadToMove != LoadToSavedLine) GenerateMoves();
    if (hooks.ShowPosition) hooks.ShowPosition();
    result.Status = LoadStatus::Loaded;
    return result;
}

GameLoadResult LoadGame(int row, const GameRow& cells, bool keepPath, int loadToMove,
                        const GameLoadHooks& hooks)
{
    if (DatabaseFileHandle < 0) return {};
    // The change check is skipped while ListLoading is set; LoadGameFrom then refuses the load
    // anyway.
    if (!ListLoading && DatabaseChangedSinceIndexed()) {
        GameLoadResult changed;
        changed.Status = LoadStatus::Changed;
        return changed;
    }
    return LoadGameFrom(FileByteSource(DatabaseFileHandle), row, cells, keepPath, loadToMove,
                        hooks);
}

int NextGameRow(int row, int rowCount)
{
    // Rows 1 to rowCount - 1 hold games: with rowCount 10, row 9 has no next row and row 0 gives
    // -1.
    return row >= 1 && row < rowCount - 1 ? row + 1 : -1;
}

int PreviousGameRow(int row)
{
    return row >= 2 ? row - 1 : -1;
}

void RepointCurrentGameRow(int rowCount, const std::function<std::string(int row)>& numberCell)
{
    // With no stored number, CurrentGameRow is left as it is.
    if (CurrentGameRow < 0 || CurrentGameNumber.empty()) return;
    CurrentGameRow = -1;
    // The search goes row by row and takes the first row whose number cell matches.
    for (int r = 1; r < rowCount; ++r) {
        if (numberCell(r) == CurrentGameNumber) {
            CurrentGameRow = r;
            return;
        }
    }
}

void ForgetCurrentGame()
{
    CurrentGameRow = -1;
    // Clearing the number too keeps a later RepointCurrentGameRow from finding a row again.
    CurrentGameNumber.clear();
}
