// The open PGN database file and the steps of opening one that do not need
// a window: open, close, index, the recent-file list and the caption.
#pragma once

#include "database/GameIndex.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Descriptor of the open PGN file, -1 when none.
extern int DatabaseFileHandle;
// Path of the open PGN file, "" when none.
extern std::string DatabaseFileName;

enum class OpenStatus : std::uint8_t {
    Opened,
    Busy,     // ListLoading is set: nothing changed
    CantOpen, // not a regular file, or it could not be opened: the open one stays open
};

// Opens path for reading in place of the open file; only a regular file
// opens (not a directory or a device). On success the game shown no longer
// belongs to the list (CurrentGameRow -1). On failure the database open so
// far stays open with its list (the caller shows "Can't open PGN file!").
OpenStatus OpenDatabaseFile(const std::string& path);

// Closes the open file, if any, and forgets the game's row. Refused (false)
// while ListLoading is set.
bool CloseDatabaseFile();

// Indexes the open file under ListLoading; nullopt while ListLoading is set
// already or when no file is open. The file's stamp is noted first, so that
// a change while or after it is indexed is seen, and a checksum of the bytes
// the index read is taken as they are read, so that the content the list was
// made from can be compared later. A list that stops at its limit reads no
// further: the rest of the file can't be loaded.
std::optional<IndexResult> IndexOpenDatabase(const IndexOptions& options = {});

// What tells one state of a file from another: which file it is, its size,
// the time of its last write and the time of its last change. A rewrite
// whose write time was put back still moves the change time.
struct FileStamp {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t Modified = 0; // nanoseconds since the epoch
    std::int64_t Changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file path names now; nullopt when there is none.
std::optional<FileStamp> StampOfFile(const std::string& path);

// What a list was made from: the file's stamp when it was indexed, and the
// checksum of its first Length bytes, those the index read (none when they
// could not be read). Refused: a later stamp of the file whose bytes were
// found to differ, so that it is refused again without reading them again.
struct IndexedFile {
    FileStamp Stamp;
    std::optional<std::uint64_t> Checksum;
    std::uint64_t Length = 0;
    std::optional<FileStamp> Refused;
};

// While the bytes of a database are read again to compare them (a check
// after only its change time moved): Begin before the first block, Pump
// after each, End after the last, so that the window can show a wait cursor
// and stay painted.
struct LongReadHooks {
    std::function<void()> Begin;
    std::function<void()> Pump;
    std::function<void()> End;
};
void SetLongReadHooks(LongReadHooks hooks);

// The open file as it was indexed; nullopt when no file is open or it could
// not be read.
std::optional<IndexedFile> IndexedDatabase();

// True when now holds the bytes then was made from: the same stamp, or one
// whose only move is the change time (a new mode, owner or link, extended
// attributes) with the same checksum of as many bytes; then takes now's
// change time.
bool SameIndexedBytes(const IndexedFile& now, IndexedFile& then);

// True when the file path names still holds the bytes indexed was made
// from, as SameIndexedBytes tells; when only its change time moved, those
// bytes are read now (with the LongReadHooks), unless the open file's index
// has them already. Then indexed takes the new change time, or notes the
// stamp as refused, so that they are not read again.
bool FileHoldsIndexedBytes(const std::string& path, IndexedFile& indexed);

// True when the open file was changed on disk since it was indexed: its
// bytes may differ, or its name no longer names it (deleted or replaced).
// The offsets of the index then name other bytes: no game may be loaded.
bool DatabaseChangedSinceIndexed();
// The message for a load refused so.
inline constexpr const char* DatabaseChangedText = "The database has changed since it was opened.";

// The recent-file captions before a database is replaced: a name not in the
// list enters it at the top, the others move down and the fifth is dropped;
// a name already listed, and "", change nothing.
constexpr int RecentFileCount = 5;
void PushRecentFile(std::array<std::string, RecentFileCount>& recent, const std::string& name);

// "Velmora Chess - <file name without its directory>".
std::string DatabaseCaption(const std::string& path);
// The caption once the list is complete: ... + " [<game count>]".
std::string DatabaseCaption(const std::string& path, std::int32_t gameCount);
