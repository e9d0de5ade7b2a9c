// Writing a whole file so that a failed write loses nothing: the bytes go to
// a temporary file beside the target, "<name>.velmora-tmp-XXXXXX" (for a name
// too long for that, its start and a hash of it in place of <name>), which
// replaces the target only once every byte is written and on the disk. A
// full disk, a file-size limit or an error of the device leaves the old file
// as it was and no temporary file behind. The new file keeps the old one's
// permissions (a new one gets 0666 less the umask); a symbolic link is
// followed, so the file it names is replaced. The protected file
// (platform/ProtectedFile) is never replaced.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <chrono>

// A new version of a file, made beside it under a temporary name that no
// user would give a file, and put in its place by Commit. Until then, and
// when any step fails, the target stays as it was; the temporary file goes
// with the object unless it was committed. The object holds a lock on the
// temporary file until it has been renamed or removed, so that no clean-up
// (RemoveStaleSaveFiles, in this or another copy of the program) takes it.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& fileName);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The temporary file is made and open (for reading and writing).
    bool IsOpen() const { return fd_ >= 0; }
    const QString& TemporaryName() const { return temporary_; }
    int Handle() const { return fd_; }
    // Appends bytes; false when not all of them were written.
    bool Write(QByteArrayView bytes);
    // Syncs the file to the disk, closes it and renames it over the target.
    bool Commit();
    // Why the last step failed.
    const QString& ErrorString() const { return error_; }

private:
    bool Fail(int error);

    QString target_;
    QString temporary_;
    QString error_;
    int fd_ = -1;
    bool committed_ = false;
};

// Replaces fileName by bytes; false when it could not be written (error,
// when given, gets the reason).
bool SaveWholeFile(const QString& fileName, QByteArrayView bytes, QString* error = nullptr);

// Waits until what was written to fd is on the disk. A file system that
// cannot sync (EINVAL, ENOTSUP and the like) is no failure; an error that
// means the data may not be on the disk (EIO, ENOSPC, EDQUOT ...) is, with
// errno set.
bool SyncToDisk(int fd);

// Removes the temporary files that a write of fileName left when the
// program was killed before it could rename them (beside the file a symbolic
// link names, as the write makes them): those not changed for olderThan
// whose lock it can take at once, so that a write still running, in another
// copy of the program, is left alone however slow. Nothing else is touched.
// Every write of a file does this first. Returns how many went.
int RemoveStaleSaveFiles(const QString& fileName, std::chrono::seconds olderThan);
// A temporary file this old and not locked was left by a write that was cut
// short; a younger one may be a write just begun, or one on a file system
// without locks.
inline constexpr std::chrono::seconds StaleSaveFileAge{60};
