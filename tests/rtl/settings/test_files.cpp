/*
 * Supports the settings tests with file and process helpers: a scratch directory that is removed
 * on destruction, whole-file reads and writes that report failures to gtest, and two helpers built
 * on fork. LockHolder keeps a flock in a child process, which waits on a pipe until the destructor
 * closes that pipe. RunUnprivileged runs a function in a child, after dropping to id 65534 when
 * running as root, and passes the function's text result back through a pipe. Outcome turns an
 * rtl::Exception into text, so results from either process can be compared as strings.
 */
#include "test_files.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/rtl/core/exceptions.h"

namespace settings_test {
namespace {

constexpr uid_t kUnprivilegedId = 65534;

// Loops until every byte is written, because write may accept only part of the buffer; it retries
// on EINTR and stops quietly on an error or a zero count.
void WriteAllTo(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// Reads until end of file, which a pipe reports only once every write end is closed; on an error
// it returns whatever it had gathered so far.
std::string ReadAllFrom(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = "/tmp/vorrel-settings-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, so the string's own writable buffer is passed
    // and then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // Opened to every user so that a child running under RunUnprivileged can create files here.
    chmod(pattern.c_str(), 0777);
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    // The error_code overload keeps a failing removal from throwing out of a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // EXPECT rather than ASSERT, so the test goes on; a file that cannot be read yields an empty
    // string.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT in a void helper returns only from this function, not from the calling test.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string FixtureBytes(std::string_view name)
{
    return ReadBytes(std::string(VORREL_SETTINGS_FIXTURES) + "/" + std::string(name));
}

struct stat StatOf(const std::string& path)
{
    struct stat status {};
    // On failure the test is marked failed and the zero-filled status is returned.
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path << ": " << std::strerror(errno);
    return status;
}

LockHolder::LockHolder(const std::string& path, int operation)
{
    // ready carries the child's verdict to the parent; release stays open in the parent, which
    // keeps the child, and so the lock, alive.
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        close(release[1]);
        // The lock belongs to the child's own open of the file, so it conflicts with flock calls
        // the test makes through its own descriptors.
        const int fd = open(path.c_str(), O_RDONLY);
        const bool locked = fd >= 0 && flock(fd, operation) == 0;
        WriteAllTo(ready[1], locked ? "1" : "0");
        close(ready[1]);
        ReadAllFrom(release[0]);  // until the parent closes its end
        // _exit skips the atexit handlers and stream flushing that the child inherited from the
        // test process.
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_fd_ = release[1];
    // Blocks until the child has tried the lock, so the lock is already held when the constructor
    // returns.
    const std::string answer = ReadAllFrom(ready[0]);
    close(ready[0]);
    if (answer != "1") throw std::runtime_error("the other process could not take the lock");
}

LockHolder::~LockHolder()
{
    // Closing the write end gives the child end of file; the child then exits, which releases the
    // lock, and waitpid reaps it.
    close(release_fd_);
    int status = 0;
    waitpid(pid_, &status, 0);
}

std::string RunUnprivileged(const std::function<std::string()>& body)
{
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        std::string result;
        // Supplementary groups and the group id are dropped before the user id, because once the
        // user id is no longer root the others can no longer be changed.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 ||
                               setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
                               setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0)) {
            result = std::string("cannot drop privileges: ") + std::strerror(errno);
        } else {
            // Exceptions are turned into text so that none unwinds out of the child into the test
            // framework's code.
            try {
                result = body();
            } catch (const std::exception& e) {
                result = std::string("unexpected exception: ") + e.what();
            } catch (...) {
                result = "unexpected exception";
            }
        }
        WriteAllTo(channel[1], result);
        _exit(0);
    }
    close(channel[1]);
    // Returns once the child exits, which closes the last write end of the channel.
    std::string result = ReadAllFrom(channel[0]);
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

std::string Outcome(const std::function<void()>& action)
{
    try {
        action();
        return "ok";
    } catch (const rtl::Exception& e) {
        // Only rtl::Exception is caught; any other exception reaches the caller.
        return std::string(e.ClassName()) + ": " + rtl::ToUtf8(e.Message());
    }
}

}  // namespace settings_test
