// The file that no write of the program may replace: the database it holds
// open and reads its games from, whose list would then name bytes that are
// gone. The file is known by its device and inode, so that every name of it
// is refused: another path, a symbolic link, a hard link. Every whole-file
// write (platform/SaveFile) asks, and so is refused whatever calls it; the
// commands that write a file the user names ask before they start, to say
// so and leave everything as it was.
#pragma once

#include "platform/ScopedInstall.h"

#include <QString>

#include <functional>

// What gives the descriptor of the file open now (-1 or an empty function:
// none). Installs it and gives back the one it replaces.
using OpenFileDescriptor = std::function<int()>;
OpenFileDescriptor SetProtectedFile(OpenFileDescriptor descriptor);
using ScopedProtectedFile = ScopedInstall<OpenFileDescriptor, &SetProtectedFile>;

// True when fileName (symbolic links followed) names the protected file.
bool NamesProtectedFile(const QString& fileName);

// Why a write of it is refused.
inline constexpr char ProtectedFileReason[] = "It is the open database.";
