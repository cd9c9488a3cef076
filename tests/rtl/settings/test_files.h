#pragma once
// File-system helpers for the settings tests: a scratch directory, whole-file bytes, another
// process holding a lock, and code run as an unprivileged user.

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace settings_test {

// A fresh directory under /tmp, open to every user (so that an unprivileged child can work in
// it), removed with its content at the end of the test.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
    rtl::UnicodeString UFile(std::string_view name) const { return rtl::FromUtf8(File(name)); }

private:
    std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
std::string FixtureBytes(std::string_view name);
struct stat StatOf(const std::string& path);  // follows links; fails the test when missing

// Another process holding a flock lock (LOCK_SH or LOCK_EX) on `path` until destroyed.
class LockHolder {
public:
    LockHolder(const std::string& path, int operation);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    int pid_ = -1;
    int release_fd_ = -1;
};

// Runs `body` in a child process as user and group 65534 (when we are root; otherwise as we
// are) and returns what it returned. `body` describes its outcome as text, see Outcome().
std::string RunUnprivileged(const std::function<std::string()>& body);

// What calling `action` led to: "ok", or "<class name>: <message>" of the rtl::Exception it
// raised.
std::string Outcome(const std::function<void()>& action);

}  // namespace settings_test
