#include "platform/SaveFile.h"

#include "platform/ProtectedFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Between the target's name and the random part: a name no user would give
// a file, so that the clean-up can never take one of the user's own.
constexpr QLatin1String TemporaryMarker{".velmora-tmp-"};
constexpr int RandomLength = 6;
constexpr int HashLength = 8;
constexpr std::string_view RandomLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool RandomLetter(QChar c)
{
    return c.unicode() < 128 &&
           RandomLetters.find(static_cast<char>(c.unicode())) != std::string_view::npos;
}

QString RandomPart()
{
    QString part;
    for (int i = 0; i < RandomLength; ++i)
        part += QLatin1Char(RandomLetters[QRandomGenerator::global()->bounded(
            static_cast<quint32>(RandomLetters.size()))]);
    return part;
}

// The file a name stands for: symbolic links followed.
QString ResolvedName(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

// The longest file name the folder takes, in bytes.
qsizetype LongestName(const QString& folder)
{
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? longest : 255;
}

// What the temporary names of target (symbolic links followed) begin with,
// before the random part: "<name>.velmora-tmp-". A name too long for that
// is cut (at a character's start) and a short hash of it follows the
// marker, so that two long names with the same start keep their temporary
// files apart, and no name that short has temporaries of that length.
QString TemporaryPrefix(const QString& target)
{
    const QFileInfo info(target);
    const QByteArray name = QFile::encodeName(info.fileName());
    const qsizetype longest = LongestName(info.path());
    if (name.size() + TemporaryMarker.size() + RandomLength <= longest)
        return target + TemporaryMarker;
    const QByteArray hash =
        QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(HashLength);
    qsizetype keep =
        std::max<qsizetype>(0, longest - TemporaryMarker.size() - HashLength - RandomLength);
    while (keep > 0 && (name[keep] & 0xC0) == 0x80)
        --keep;
    return QDir(info.path())
        .filePath(QFile::decodeName(name.left(keep)) + TemporaryMarker + QLatin1String(hash));
}

// Takes the lock that a write holds on its temporary file until the rename,
// so that the clean-up of another copy of the program leaves the file alone
// however long the write takes. False when a clean-up took the file first:
// it is gone, or going, and the write needs another one. A file system
// without locks leaves the file to the age rule alone.
bool LockNewTemporary(int fd)
{
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) return errno != EWOULDBLOCK;
    struct stat info {};
    return ::fstat(fd, &info) != 0 || info.st_nlink > 0;
}

// Removes a temporary file unless a write holds its lock: a shared lock,
// which only a write's exclusive one refuses (and which a file open only for
// reading takes, on a network file system too), is held over the removal,
// and the file removed is the one locked. A file system without locks leaves
// it to the age rule alone; a file that cannot be opened is not ours.
bool RemoveUnlocked(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    int locked = 0;
    do
        locked = ::flock(fd, LOCK_SH | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    const bool free = locked == 0 || (errno != EWOULDBLOCK && errno != EINTR);
    struct stat opened {};
    struct stat named {};
    const bool same = ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
                      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    const bool removed = free && same && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

// name is a temporary file name that begins with prefix.
bool TemporaryName(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + RandomLength || !name.startsWith(prefix)) return false;
    const QStringView random = QStringView(name).right(RandomLength);
    return std::all_of(random.begin(), random.end(), RandomLetter);
}

} // namespace

ReplacementFile::ReplacementFile(const QString& fileName) : target_(ResolvedName(fileName))
{
    const QByteArray target = QFile::encodeName(target_);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        Fail(EISDIR);
        return;
    }
    if (exists && NamesProtectedFile(target_)) {
        error_ = QString::fromLatin1(ProtectedFileReason);
        return;
    }
    // A file the user keeps from being written is not replaced either.
    if (exists && ::access(target.constData(), W_OK) != 0) {
        Fail(errno);
        return;
    }
    // What a write of the file cut short left goes now, before it takes room.
    RemoveStaleSaveFiles(target_, StaleSaveFileAge);
    const QString prefix = TemporaryPrefix(target_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = prefix + RandomPart();
        const QByteArray temporary = QFile::encodeName(temporary_);
        fd_ = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
        if (fd_ >= 0 && !LockNewTemporary(fd_)) {
            ::close(fd_);
            fd_ = -1;
            errno = EEXIST;
        }
    }
    if (fd_ < 0) {
        Fail(errno);
        temporary_.clear();
        return;
    }
    if (exists && ::fchmod(fd_, old.st_mode & 07777) != 0) {
        Fail(errno);
        ::close(fd_);
        fd_ = -1;
    }
}

ReplacementFile::~ReplacementFile()
{
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
}

bool ReplacementFile::Fail(int error)
{
    error_ = qt_error_string(error);
    return false;
}

bool ReplacementFile::Write(QByteArrayView bytes)
{
    if (fd_ < 0) return false;
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail(written < 0 ? errno : EIO);
        data += written;
        left -= written;
    }
    return true;
}

bool ReplacementFile::Commit()
{
    if (fd_ < 0 || committed_) return false;
    // What the disk can still refuse (space on a device that allocates late).
    if (!SyncToDisk(fd_)) return Fail(errno);
    // The lock goes with the last descriptor of the open file: a copy of it
    // keeps the file locked until it has its new name.
    const int lock = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    const int fd = fd_;
    fd_ = -1;
    // A network file system may report a failed write only here.
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    const int closeError = errno;
    const bool renamed = closed && ::rename(QFile::encodeName(temporary_).constData(),
                                            QFile::encodeName(target_).constData()) == 0;
    const int renameError = errno;
    if (lock >= 0) ::close(lock);
    if (!closed) return Fail(closeError);
    if (!renamed) return Fail(renameError);
    committed_ = true;
    return true;
}

bool SyncToDisk(int fd)
{
    int result = 0;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    // These say only that the file system does not sync (some network and
    // user-space file systems): the data went where it could.
    const int error = errno;
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

bool SaveWholeFile(const QString& fileName, QByteArrayView bytes, QString* error)
{
    ReplacementFile file(fileName);
    if (file.Write(bytes) && file.Commit()) return true;
    if (error) *error = file.ErrorString();
    return false;
}

int RemoveStaleSaveFiles(const QString& fileName, std::chrono::seconds olderThan)
{
    if (QFileInfo(fileName).fileName().isEmpty()) return 0;
    const QFileInfo prefix(TemporaryPrefix(ResolvedName(fileName)));
    const QString start = prefix.fileName();
    // Wildcard characters of the name stand for themselves only through "?".
    QString filter = start + QStringLiteral("*");
    for (QChar& c : filter)
        if (c == u'[' || c == u']' || c == u'*' || c == u'?') c = u'?';
    filter.back() = u'*';
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-olderThan.count());
    QDir dir = prefix.absoluteDir();
    int removed = 0;
    for (const QFileInfo& info : dir.entryInfoList({filter}, QDir::Files | QDir::Hidden)) {
        if (info.isSymLink() || !TemporaryName(info.fileName(), start)) continue;
        if (info.lastModified().toUTC() > before) continue;
        if (RemoveUnlocked(dir.filePath(info.fileName()))) ++removed;
    }
    return removed;
}
