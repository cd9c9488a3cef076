#include "platform/rtl/settings/settings_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/rtl/settings/file_descriptor.h"
#include "platform/rtl/settings/file_errors.h"

namespace rtl::ini {
namespace {

// A file system without locks is no reason to refuse the file.
bool LocksUnsupported(int error_number)
{
    return error_number == ENOLCK || error_number == EOPNOTSUPP || error_number == EINVAL ||
           error_number == ENOSYS;
}

// Takes the lock without waiting; returns 0, or the errno of a conflict or other failure.
int TryLock(int fd, int operation)
{
    while (flock(fd, operation | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return LocksUnsupported(errno) ? 0 : errno;
    }
    return 0;
}

// Reads to the end of the file, `expected` bytes being its size when opened; returns 0, the
// errno of the failed read, or EFBIG once more than the limit has come (a file that grows while
// it is read, or holds more than its size says, stops there). Reads are whole chunks, which
// also suits files that only answer reads of aligned sizes.
int ReadAll(int fd, std::size_t expected, std::string& bytes)
{
    constexpr std::size_t kChunk = 65536;
    // A chunk beyond the expected size shows the end without growing the buffer.
    bytes.resize(expected + kChunk);
    std::size_t filled = 0;
    for (;;) {
        if (filled > kSettingsFileSizeLimit) return EFBIG;
        if (bytes.size() - filled < kChunk)
            bytes.resize(std::min(2 * bytes.size(), kSettingsFileSizeLimit + kChunk));
        const ssize_t count = ::read(fd, bytes.data() + filled, kChunk);
        if (count > 0) {
            filled += static_cast<std::size_t>(count);
        } else if (count == 0) {
            bytes.resize(filled);
            return 0;
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

// Writes all of `bytes` from offset 0; returns 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes)
{
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            offset += count;
        } else if (count == 0) {
            return ENOSPC;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Reserves `length` bytes for the file so that the writes that follow cannot run out of room
// halfway through the old content. Returns 0, or ENOSPC/EDQUOT with the file as it was.
// A file system that cannot reserve is no failure; the write then takes its chances.
int ReserveLength(int fd, off_t old_length, off_t length)
{
    if (length == 0) return 0;
    int error_number = 0;
    while (fallocate(fd, 0, 0, length) != 0) {
        if (errno == EINTR) continue;
        error_number = errno;
        break;
    }
    if (error_number != ENOSPC && error_number != EDQUOT) return 0;
    // A failed reservation may still have moved the end of the file; put it back.
    struct stat status {};
    if (fstat(fd, &status) == 0 && status.st_size != old_length) {
        while (ftruncate(fd, old_length) != 0 && errno == EINTR) {
        }
    }
    return error_number;
}

// Whether an open that failed with `open_error` found nothing to read: no file, a link that
// leads nowhere, or a directory (which may refuse to be opened for lack of permission).
bool IsNoFileToRead(const std::string& native_path, int open_error)
{
    if (open_error == ENOENT || open_error == ENOTDIR || open_error == ELOOP || open_error == ENAMETOOLONG)
        return true;
    struct stat status {};
    if (stat(native_path.c_str(), &status) != 0) return false;
    return S_ISDIR(status.st_mode);
}

// Why the thing at the path, as `status` describes it, is no settings file to read or write
// (0 when it is one). Only a regular file qualifies: a FIFO or a device would block the start
// or never end, so they are refused as read(2) refuses an object unsuitable for reading
// (EINVAL); a file above the limit as open(2) refuses one too large to be opened (EFBIG).
int Unsuitable(const struct stat& status)
{
    if (!S_ISREG(status.st_mode)) return EINVAL;
    if (static_cast<std::uintmax_t>(status.st_size) > kSettingsFileSizeLimit) return EFBIG;
    return 0;
}

// Whether `status` describes a file to read: a directory is nothing to read, and anything
// else that is no settings file raises EFOpenError.
bool IsFileToRead(const UnicodeString& path, const struct stat& status)
{
    if (S_ISDIR(status.st_mode)) return false;
    if (const int error_number = Unsuitable(status); error_number != 0) RaiseOpenError(path, error_number);
    return true;
}

}  // namespace

std::optional<std::string> ReadSettingsFile(const UnicodeString& path)
{
    const std::string native_path = ToSystemBytes(path);
    // What stands at the path is looked at before it is opened: opening a FIFO alone would
    // release a writer waiting for a reader.
    struct stat status {};
    if (stat(native_path.c_str(), &status) == 0 && !IsFileToRead(path, status)) return std::nullopt;
    // O_NONBLOCK keeps a FIFO that appears at the path after that look from hanging the open.
    FileDescriptor file(::open(native_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        const int open_error = errno;
        if (IsNoFileToRead(native_path, open_error)) return std::nullopt;
        RaiseOpenError(path, open_error);
    }

    // Checked again on what was opened, in case the path changed in between.
    if (fstat(file.Get(), &status) != 0) RaiseOpenError(path, errno);
    if (!IsFileToRead(path, status)) return std::nullopt;
    const int flags = fcntl(file.Get(), F_GETFL);
    if (flags != -1) fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);

    if (const int error_number = TryLock(file.Get(), LOCK_SH); error_number != 0) {
        RaiseOpenError(path, error_number);
    }

    std::string bytes;
    if (const int error_number = ReadAll(file.Get(), static_cast<std::size_t>(status.st_size), bytes);
        error_number != 0) {
        RaiseOpenError(path, error_number);
    }
    return bytes;
}

void WriteSettingsFile(const UnicodeString& path, std::string_view bytes)
{
    const std::string native_path = ToSystemBytes(path);
    // Only a regular file is written, and anything else is not even opened: opening a FIFO
    // and closing it again would end what its reader reads. A directory is left to the open,
    // which names it.
    struct stat status {};
    if (stat(native_path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) {
        RaiseCreateError(path, EINVAL);
    }
    // No O_TRUNC: the old content stays until the lock is held and the room reserved.
    // O_NONBLOCK keeps a FIFO that appears at the path after that look from hanging the open.
    FileDescriptor file(
        ::open(native_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    if (!file.IsOpen()) RaiseCreateError(path, errno);
    if (fstat(file.Get(), &status) != 0) RaiseCreateError(path, errno);
    if (!S_ISREG(status.st_mode)) RaiseCreateError(path, EINVAL);

    if (const int error_number = TryLock(file.Get(), LOCK_EX); error_number != 0) {
        RaiseCreateError(path, error_number);
    }

    // The size again, now that nobody else may be writing.
    if (fstat(file.Get(), &status) != 0) RaiseWriteError(path, errno);
    const auto length = static_cast<off_t>(bytes.size());
    if (const int error_number = ReserveLength(file.Get(), status.st_size, length); error_number != 0) {
        RaiseWriteError(path, error_number);
    }
    if (const int error_number = WriteAll(file.Get(), bytes); error_number != 0) {
        RaiseWriteError(path, error_number);
    }
    while (ftruncate(file.Get(), length) != 0) {
        if (errno != EINTR) RaiseWriteError(path, errno);
    }
    // Some file systems (NFS, quotas) report a failed write only at close.
    if (const int error_number = file.Close(); error_number != 0) RaiseWriteError(path, error_number);
}

}  // namespace rtl::ini
