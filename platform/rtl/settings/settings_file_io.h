#pragma once
// Reading and rewriting a settings file whole, under advisory locks that never wait.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl::ini {

// The largest settings file that is read, in bytes (16 MiB). Real ones hold a few lines; the
// limit keeps a stray huge file from costing the program a multiple of its size in memory.
inline constexpr std::size_t kSettingsFileSizeLimit = std::size_t{16} * 1024 * 1024;

// The file's bytes, read under a shared lock; nullopt when nothing is at `path` (a symbolic
// link that points nowhere included) or a directory is. Raises EFOpenError when the file
// cannot be opened or read, another process holds an exclusive lock on it, it is no regular
// file (a FIFO, a device, a socket: left unread and unopened), or it holds more than
// kSettingsFileSizeLimit bytes (found out without reading it).
std::optional<std::string> ReadSettingsFile(const UnicodeString& path);

// Puts `bytes` in the file at `path` where it lies (same inode; symbolic links followed),
// creating it with mode 0666 less the umask if it is missing. Anything but a regular file at
// the path is refused with EFCreateError and left as it is. The file is cut only once it is
// locked and its new length is reserved, so a failure to open, to lock or to find room leaves
// the old content whole. Raises EFCreateError when the file cannot be created or opened for
// writing or another process holds a lock on it, EWriteError when the bytes do not fit or
// cannot be written.
void WriteSettingsFile(const UnicodeString& path, std::string_view bytes);

}  // namespace rtl::ini
