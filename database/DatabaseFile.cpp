#include "database/DatabaseFile.h"

#include "database/ChecksumSource.h"
#include "database/GameLoader.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int DatabaseFileHandle = -1;
std::string DatabaseFileName;

namespace {

// The open file as it was when it was indexed.
std::optional<IndexedFile> Indexed;
LongReadHooks ReadHooks;

// Calls End of the hooks however the read ends.
class LongRead {
public:
    LongRead()
    {
        if (ReadHooks.Begin) ReadHooks.Begin();
    }
    ~LongRead()
    {
        if (ReadHooks.End) ReadHooks.End();
    }
    LongRead(const LongRead&) = delete;
    LongRead& operator=(const LongRead&) = delete;
};

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp StampOf(const struct stat& info)
{
    return FileStamp{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
                     Nanoseconds(info.st_ctim)};
}

void CloseHandle()
{
    if (DatabaseFileHandle >= 0) ::close(DatabaseFileHandle);
    DatabaseFileHandle = -1;
    Indexed.reset();
}

// Opens path for reading when it is a regular file; -1 otherwise. A
// directory or a device (/dev/zero, read forever) is no database, and a pipe
// must not block the open.
int OpenRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<FileStamp> StampOfHandle(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return StampOf(info);
}

// Size and write time are the same, and only the change time moved: a new
// mode, owner or link, or a rewrite whose write time was put back. Only the
// bytes tell these apart.
bool OnlyChangeTimeMoved(const FileStamp& now, const FileStamp& then)
{
    return now.Device == then.Device && now.Inode == then.Inode && now.Size == then.Size &&
           now.Modified == then.Modified && now.Changed != then.Changed;
}

// The file of stamp now with the checksum of its first length bytes, read
// through fd; nullopt when it could not be read or was changed while it was.
std::optional<IndexedFile> ReadIndexedFile(int fd, const FileStamp& now, std::uint64_t length)
{
    if (StampOfHandle(fd) != now) return std::nullopt;
    const FileByteSource file(fd);
    ChecksumByteSource source(file);
    const LongRead read;
    const std::optional<std::uint64_t> checksum = source.Through(length, ReadHooks.Pump);
    if (!checksum || StampOfHandle(fd) != now) return std::nullopt;
    return IndexedFile{now, checksum, length, std::nullopt};
}

// The file of stamp now, read through the open database's handle when it is
// that file (its mode may deny reading it afresh), else opened by path.
std::optional<IndexedFile> ReadIndexedFile(const std::string& path, const FileStamp& now,
                                           std::uint64_t length)
{
    const std::optional<FileStamp> open =
        DatabaseFileHandle < 0 ? std::nullopt : StampOfHandle(DatabaseFileHandle);
    if (open && open->Device == now.Device && open->Inode == now.Inode)
        return ReadIndexedFile(DatabaseFileHandle, now, length);
    const int fd = OpenRegularFile(path);
    if (fd < 0) return std::nullopt;
    std::optional<IndexedFile> read = ReadIndexedFile(fd, now, length);
    ::close(fd);
    return read;
}

} // namespace

OpenStatus OpenDatabaseFile(const std::string& path)
{
    if (ListLoading) return OpenStatus::Busy;
    // The database open so far stays open (and its list usable) unless the
    // new file opens.
    const int handle = OpenRegularFile(path);
    if (handle < 0) return OpenStatus::CantOpen;
    CloseHandle();
    DatabaseFileName = path;
    DatabaseFileHandle = handle;
    ForgetCurrentGame();
    return OpenStatus::Opened;
}

bool CloseDatabaseFile()
{
    if (ListLoading) return false;
    CloseHandle();
    DatabaseFileName.clear();
    ForgetCurrentGame();
    return true;
}

std::optional<IndexResult> IndexOpenDatabase(const IndexOptions& options)
{
    if (DatabaseFileHandle < 0) return std::nullopt;
    ListLoadingGuard guard;
    if (!guard.Acquired()) return std::nullopt;
    Indexed.reset();
    const std::optional<FileStamp> stamp = StampOfHandle(DatabaseFileHandle);
    const FileByteSource file(DatabaseFileHandle);
    ChecksumByteSource source(file);
    IndexResult result = IndexPgn(source, options);
    if (stamp) Indexed = IndexedFile{*stamp, source.Checksum(), source.Taken(), std::nullopt};
    return result;
}

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return StampOf(info);
}

std::optional<IndexedFile> IndexedDatabase()
{
    return DatabaseFileHandle < 0 ? std::nullopt : Indexed;
}

bool SameIndexedBytes(const IndexedFile& now, IndexedFile& then)
{
    if (now.Stamp == then.Stamp) return true;
    if (!OnlyChangeTimeMoved(now.Stamp, then.Stamp) || !now.Checksum || !then.Checksum ||
        now.Length != then.Length || *now.Checksum != *then.Checksum)
        return false;
    then.Stamp.Changed = now.Stamp.Changed;
    return true;
}

bool FileHoldsIndexedBytes(const std::string& path, IndexedFile& indexed)
{
    const std::optional<FileStamp> now = StampOfFile(path);
    if (!now) return false;
    if (*now == indexed.Stamp) return true;
    if (!OnlyChangeTimeMoved(*now, indexed.Stamp) || !indexed.Checksum || indexed.Refused == *now)
        return false;
    const std::optional<IndexedFile> current = DatabaseFileHandle >= 0 && Indexed &&
                                                       Indexed->Stamp == *now &&
                                                       Indexed->Length == indexed.Length
                                                   ? Indexed
                                                   : ReadIndexedFile(path, *now, indexed.Length);
    if (current && SameIndexedBytes(*current, indexed)) return true;
    indexed.Refused = *now;
    return false;
}

void SetLongReadHooks(LongReadHooks hooks)
{
    ReadHooks = std::move(hooks);
}

bool DatabaseChangedSinceIndexed()
{
    if (DatabaseFileHandle < 0 || !Indexed) return false;
    // While the name names the same file, its stamp is that of the file held
    // open; a file put in its place has another one.
    return !FileHoldsIndexedBytes(DatabaseFileName, *Indexed);
}

void PushRecentFile(std::array<std::string, RecentFileCount>& recent, const std::string& name)
{
    if (name.empty() || std::find(recent.begin(), recent.end(), name) != recent.end()) return;
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    recent[0] = name;
}

std::string DatabaseCaption(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return "Velmora Chess - " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string DatabaseCaption(const std::string& path, std::int32_t gameCount)
{
    return DatabaseCaption(path) + " [" + std::to_string(gameCount) + "]";
}
