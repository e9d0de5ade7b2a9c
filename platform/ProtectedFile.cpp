/*
 * Compares a file name with the file behind the installed descriptor function, by device and
 * inode, using fstat on the descriptor and stat on the name.
 */
#include "platform/ProtectedFile.h"

#include <QFile>

#include <sys/stat.h>
#include <utility>

namespace {

OpenFileDescriptor Protected;

} // namespace

OpenFileDescriptor SetProtectedFile(OpenFileDescriptor descriptor)
{
    return std::exchange(Protected, std::move(descriptor));
}

bool NamesProtectedFile(const QString& fileName)
{
    const int fd = Protected ? Protected() : -1;
    struct stat open {
    }, named{};
    if (fd < 0 || ::fstat(fd, &open) != 0 || fileName.isEmpty()) return false;
    if (::stat(QFile::encodeName(fileName).constData(), &named) != 0) return false;
    // Only equal device and inode count as the same file.
    return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}
