// Saving a whole file where the file system's sync fails: an error that says
// only that it cannot sync is no failure, one that says the data may not be
// on the disk is, and leaves the old file as it was. And the clean-up of the
// temporary files that writes cut short left, beside writes still going.
#include "platform/SaveFile.h"
#include "tests/support/FailingCalls.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

TEST(SaveWholeFile, OnlyASyncThatMayHaveLostTheDataFailsTheSave)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("velmora.ini");
    const QByteArray path = QFile::encodeName(name);
    for (const int error : {EINVAL, ENOTSUP, EOPNOTSUPP, EIO, ENOSPC, EDQUOT}) {
        SCOPED_TRACE(std::strerror(error));
        const bool saved = error != EIO && error != ENOSPC && error != EDQUOT;
        QFile::remove(name);
        ASSERT_TRUE(SaveWholeFile(name, "old"));
        ASSERT_EQ(::chmod(path.constData(), 0640), 0);
        FailNextFsync(error);
        EXPECT_EQ(SaveWholeFile(name, "new"), saved);
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), saved ? "new" : "old");
        struct stat info {};
        EXPECT_EQ(::stat(path.constData(), &info) == 0 ? info.st_mode & 07777 : 0, 0640u);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"velmora.ini"});
    }
}

// The clean-up that every save runs first leaves the temporary file of a
// write still going, however long since its last byte (a slow network
// folder), and takes one that nobody writes any more. A lock belongs to the
// open file, not to the process: a write held open here stands for another
// copy's.
TEST(SaveWholeFile, TheCleanUpLeavesAWriteThatGoesOnAndTakesOneCutShort)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("games.rtf");
    const auto writeLongAgo = [](const QString& path, const char* bytes) {
        QFile file(path);
        return file.open(QIODevice::Append) && file.write(bytes) > 0 && file.flush() &&
               file.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                QFileDevice::FileModificationTime);
    };
    ReplacementFile theirs(name);
    ASSERT_TRUE(writeLongAgo(theirs.TemporaryName(), "theirs"));
    // As a killed program leaves it: written, nobody holding it.
    const QString cutShort = ReplacementFile(name).TemporaryName();
    ASSERT_TRUE(writeLongAgo(cutShort, "cut"));

    ASSERT_TRUE(SaveWholeFile(name, "mine"));
    EXPECT_FALSE(QFile::exists(cutShort));
    EXPECT_TRUE(theirs.Commit()) << theirs.ErrorString().toStdString();
    QFile saved(name);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly) && saved.readAll() == "theirs");
}
