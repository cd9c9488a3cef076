// The settings file on a real file system: what stands at the path (nothing, a directory,
// links, a FIFO, a device, a socket, a file too large), modes, locks, permissions, a read-only
// volume and a full disk.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/settings/file_descriptor.h"
#include "platform/rtl/settings/ini_file.h"
#include "platform/rtl/settings/settings_file_io.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;
using rtl::TIniFile;
using rtl::TMemIniFile;
using rtl::ini::FileDescriptor;
using settings_test::Outcome;
using settings_test::ReadBytes;
using settings_test::RunUnprivileged;
using settings_test::ScratchDirectory;
using settings_test::StatOf;
using settings_test::WriteBytes;

// kFourKeys is the exact write-back of a Form section with X=10, Y=20, W=300 and H=200, used both
// as content put in place and as the expected result.
const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kFourKeys = kUtf8Mark + "[Form]\nX=10\nY=20\nW=300\nH=200\n\n";

// The exact strings expected from Outcome for each exception. Their spacing and quoting differ
// among the three kinds and must match character for character.
std::string OpenErrorOutcome(const std::string& absolute_path, int error_number)
{
    return "EFOpenError: ファイル "s + absolute_path + " は開けません。 " + std::strerror(error_number) + " ";
}

std::string CreateErrorOutcome(const std::string& absolute_path, int error_number)
{
    return "EFCreateError: ファイル \""s + absolute_path + "\" を作成できません。" +
           std::strerror(error_number);
}

std::string WriteErrorOutcome(const std::string& absolute_path, int error_number)
{
    return "EWriteError: ファイル \""s + absolute_path + "\" に書き込めません。" +
           std::strerror(error_number);
}

// lstat, so a dangling or self-referencing link at the path still counts as something there.
bool Exists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

class SettingsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return scratch_.File("Vorrel.ini"); }
    rtl::UnicodeString UPath() const { return scratch_.UFile("Vorrel.ini"); }

    ScratchDirectory scratch_;
};

// Kills the test program when what it guards has not returned in time: a load or write-back
// that blocks must fail the run, not hang it.
class HangGuard {
public:
    // SIGALRM ends the process by default, so a load or write-back that blocks ends the run
    // instead of hanging it; the destructor cancels the alarm. Copying is deleted so the alarm is
    // cancelled only once.
    explicit HangGuard(unsigned seconds) { alarm(seconds); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// What stands at `path` as seen from outside: its kind, and the kind, inode, size and time of
// change of what it leads to.
std::string Describe(const std::string& path)
{
    struct stat link_status {};
    // lstat first describes what stands at the path, and stat then follows links; a link leading
    // nowhere gets only its own mode. Size and modification time are included, so any write
    // through the path changes the string.
    if (lstat(path.c_str(), &link_status) != 0) return "nothing";
    std::ostringstream out;
    out << "mode " << std::oct << link_status.st_mode << std::dec;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        out << " -> mode " << std::oct << status.st_mode << std::dec << ", inode " << status.st_ino
            << ", size " << status.st_size << ", changed " << status.st_mtim.tv_sec << "."
            << status.st_mtim.tv_nsec;
    }
    return out.str();
}

using Held = std::vector<FileDescriptor>;  // what keeps a FIFO or socket at the path alive

// Bytes left waiting in a FIFO; if they are still there afterwards, nothing read from the FIFO.
const std::string kSentinel = "not for the clock";

// A FIFO that this process holds open for reading and writing, with bytes waiting in it.
void PlaceFifoWithWriter(const std::string& path, Held& held)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << std::strerror(errno);
    // O_RDWR makes this process both reader and writer, so the open does not wait for a second
    // party and the FIFO always has a writer; the descriptor is kept in `held` so the bytes stay
    // in the pipe.
    FileDescriptor fd(open(path.c_str(), O_RDWR | O_NONBLOCK));
    ASSERT_TRUE(fd.IsOpen()) << std::strerror(errno);
    ASSERT_EQ(write(fd.Get(), kSentinel.data(), kSentinel.size()), static_cast<ssize_t>(kSentinel.size()));
    held.push_back(std::move(fd));
}

// The FIFO still holds exactly the bytes put in it: nothing read them, nothing was added.
void ExpectFifoUntouched(const std::string& path, Held& held)
{
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_FALSE(held.empty());
    char buffer[256];
    // The read takes whatever is waiting; a failed read (negative count) is clamped to an empty
    // string so that the comparison fails cleanly.
    const ssize_t count = read(held.front().Get(), buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), kSentinel);
}

void PlaceSocket(const std::string& path, Held& held)
{
    FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating NUL, which memcpy copies along with the path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ASSERT_EQ(listen(fd.Get(), 1), 0);
    held.push_back(std::move(fd));
}

// The four keys, then zeros (a sparse file) up to `size` bytes.
void PlaceFileOfSize(const std::string& path, std::size_t size)
{
    WriteBytes(path, kFourKeys);
    // truncate extends the file with a hole of zeros. The NUL after the four keys ends the text,
    // so a file of the limit still reads X as 10.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0) << std::strerror(errno);
}

// Says when a case's place function runs: before the load, or after a successful load and before
// Free, so that the write-back meets a path changed under it.
enum class Placed { BeforeTheLoad, BetweenLoadAndWriteBack };

// Cases use designated initializers, so each names only how it differs from the default of a
// successful load, X reading 7 and a successful write-back.
struct PathCase {
    const char* what;
    std::function<void(const std::string& path, Held& held)> place = nullptr;  // null: nothing placed
    int load_error = 0;   // EFOpenError's errno; 0: the load succeeds
    int x = 7;            // what X reads as (7 is the default) when the load succeeds
    int write_error = 0;  // EFCreateError's errno; 0: the write-back succeeds
    Placed placed = Placed::BeforeTheLoad;
    std::function<void(const std::string& path, Held& held)> check_after = nullptr;
    const char* name = "Vorrel.ini";  // the settings path in the scratch directory
};

// Whatever stands at the settings path, the load and the write-back end in the stated way,
// without waiting, and a failure leaves the thing as it was.
TEST(SettingsFilePath, WhatStandsAtThePath)
{
    // The link target is stored as given; a relative target is resolved from the link's own
    // directory.
    const auto link_to = [](const char* target) {
        return [target](const std::string& path, Held&) { ASSERT_EQ(symlink(target, path.c_str()), 0); };
    };
    // The rows show that only regular files are read: a FIFO, a socket or a device fails the load
    // with EINVAL. A file of exactly the limit loads, one more byte fails with EFBIG, and so does
    // /proc/self/pagemap, which holds more than its size says. A dangling link is followed and its
    // target created.
    const PathCase cases[] = {
        {.what = "nothing: the write-back creates the file",
         .check_after = [](const std::string& path, Held&) { EXPECT_EQ(ReadBytes(path), kUtf8Mark); }},
        {.what = "a missing directory on the way", .write_error = ENOENT, .name = "missing/Vorrel.ini"},
        {.what = "a directory",
         .place = [](const std::string& path, Held&) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); },
         .write_error = EISDIR},
        {.what = "a link that leads nowhere: the write-back creates its target",
         .place = link_to("target.ini"),
         .check_after =
             [](const std::string& path, Held&) {
                 EXPECT_EQ(ReadBytes(std::filesystem::path(path).parent_path() / "target.ini"), kUtf8Mark);
                 struct stat status {};
                 ASSERT_EQ(lstat(path.c_str(), &status), 0);
                 EXPECT_TRUE(S_ISLNK(status.st_mode));
             }},
        {.what = "a link to itself",
         .place = [](const std::string& path, Held&) { ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0); },
         .write_error = ELOOP},
        {.what = "a FIFO held open by a writer",
         .place = PlaceFifoWithWriter,
         .load_error = EINVAL,
         .check_after = ExpectFifoUntouched},
        {.what = "a link to an endless device", .place = link_to("/dev/zero"), .load_error = EINVAL},
        {.what = "a socket", .place = PlaceSocket, .load_error = EINVAL},
        {.what = "a file one byte above the limit",
         .place = [](const std::string& path,
                     Held&) { PlaceFileOfSize(path, rtl::ini::kSettingsFileSizeLimit + 1); },
         .load_error = EFBIG},
        {.what = "a file that holds more than its size says, without end",
         .place = link_to("/proc/self/pagemap"),
         .load_error = EFBIG},
        {.what = "a file of exactly the limit",
         .place = [](const std::string& path,
                     Held&) { PlaceFileOfSize(path, rtl::ini::kSettingsFileSizeLimit); },
         .x = 10,
         .check_after = [](const std::string& path, Held&) { EXPECT_EQ(ReadBytes(path), kFourKeys); }},
        {.what = "a FIFO held open, put there after the load",
         .place = PlaceFifoWithWriter,
         .write_error = EINVAL,
         .placed = Placed::BetweenLoadAndWriteBack,
         .check_after = ExpectFifoUntouched},
        {.what = "a link to a device, put there after the load",
         .place = link_to("/dev/null"),
         .write_error = EINVAL,
         .placed = Placed::BetweenLoadAndWriteBack},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scratch directory, so nothing one case places is seen by the
        // next.
        const ScratchDirectory scratch;
        const std::string path = scratch.File(c.name);
        Held held;
        if (c.place && c.placed == Placed::BeforeTheLoad) c.place(path, held);
        const std::string before_load = Describe(path);
        // The guard spans both the load and the write-back, since a blocking open of a FIFO or
        // device may come from either.
        const HangGuard guard(20);

        std::optional<TIniFile> ini;
        // The optional stays empty when the constructor throws, so the write-back half is skipped
        // for load failures.
        const std::string load = Outcome([&] { ini.emplace(rtl::FromUtf8(path)); });
        EXPECT_EQ(load, c.load_error != 0 ? OpenErrorOutcome(path, c.load_error) : "ok");
        // Even a failed load must leave the path as it was: nothing created and nothing read out
        // of a FIFO.
        EXPECT_EQ(Describe(path), before_load) << "the load changed what stands at the path";
        if (ini) {
            EXPECT_EQ(ini->ReadInteger(u"Form", u"X", 7), c.x);
            // Something put in place only now shows that the write-back checks what stands at the
            // path itself, not what the load saw.
            if (c.place && c.placed == Placed::BetweenLoadAndWriteBack) c.place(path, held);
            const std::string before_write = Describe(path);
            const std::string write = Outcome([&] { ini->Free(); });
            EXPECT_EQ(write, c.write_error != 0 ? CreateErrorOutcome(path, c.write_error) : "ok");
            if (c.write_error != 0) {
                // Only failures are checked here, since a successful write-back changes the
                // description.
                EXPECT_EQ(Describe(path), before_write)
                    << "a failed write-back changed what stands at the path";
            }
        }
        if (c.check_after) c.check_after(path, held);
    }
}

TEST_F(SettingsFileTest, UnreadableDirectoryAtThePathIsStillNoFileForAnUnprivilegedUser)
{
    // The load still gives the default 7 and only the write-back fails, with EISDIR: a directory
    // counts as no file even when it cannot be read.
    ASSERT_EQ(mkdir(Path().c_str(), 0700), 0);
    const std::string outcome = RunUnprivileged([&] {
        std::string value;
        std::string failure = Outcome([&] {
            TIniFile ini(UPath());
            value = std::to_string(ini.ReadInteger(u"Form", u"X", 7));
            ini.Free();
        });
        return value + " | " + failure;
    });
    EXPECT_EQ(outcome, "7 | " + CreateErrorOutcome(Path(), EISDIR));
}

TEST_F(SettingsFileTest, RewritesInPlaceThroughLinksKeepingInodeAndMode)
{
    const std::string target = scratch_.File("target.ini");
    // CR LF, no mark, and a trailing comment make the old content longer than the new, so the
    // rewrite must also shorten the file.
    WriteBytes(target,
               "[Form]\r\nX=10\r\nY=20\r\nW=300\r\nH=200\r\n; a comment long enough to make the old file "
               "longer\r\n");
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    ASSERT_EQ(symlink(target.c_str(), Path().c_str()), 0);
    const std::string hard_link = scratch_.File("hard.ini");
    ASSERT_EQ(link(target.c_str(), hard_link.c_str()), 0);
    const ino_t inode = StatOf(target).st_ino;

    TIniFile(UPath()).Free();

    EXPECT_EQ(ReadBytes(target), kFourKeys);
    EXPECT_EQ(ReadBytes(hard_link), kFourKeys);
    // Same inode and mode, and the hard link sees the new content: the file was rewritten in
    // place, not replaced by a new file renamed over it, which would leave the hard link with the
    // old bytes.
    EXPECT_EQ(StatOf(target).st_ino, inode);
    EXPECT_EQ(StatOf(target).st_mode & 07777, 0604u);
    struct stat link_status {};
    ASSERT_EQ(lstat(Path().c_str(), &link_status), 0);
    // The symbolic link itself is still there after the rewrite.
    EXPECT_TRUE(S_ISLNK(link_status.st_mode));
}

TEST_F(SettingsFileTest, CreatesTheFileWithMode0666LessTheUmask)
{
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{027}, mode_t{077}}) {
        // The file is removed each round because the mode applies only when the file is created.
        unlink(Path().c_str());
        const mode_t previous = umask(mask);
        TIniFile(UPath()).Free();
        // The umask is restored before the check, so a failed expectation does not leave the mask
        // changed.
        umask(previous);
        // For example, umask 027 gives 0640.
        EXPECT_EQ(StatOf(Path()).st_mode & 07777, 0666u & ~mask) << "umask " << std::oct << mask;
    }
}

TEST_F(SettingsFileTest, RelativePathIsResolvedAtEachAccessAndNamedAbsoluteInErrors)
{
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    const std::string first = scratch_.File("first");
    const std::string second = scratch_.File("second");
    ASSERT_EQ(mkdir(first.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(second.c_str(), 0755), 0);
    WriteBytes(first + "/Vorrel.ini", kFourKeys);
    ASSERT_EQ(mkdir((second + "/Vorrel.ini").c_str(), 0755), 0);

    ASSERT_EQ(chdir(first.c_str()), 0);
    // The relative name is kept and resolved again at Free, after the chdir, so the write-back
    // meets the directory in `second`.
    TIniFile ini(u"./Vorrel.ini");
    ASSERT_EQ(chdir(second.c_str()), 0);
    const std::string outcome = Outcome([&] { ini.Free(); });
    ASSERT_EQ(chdir(previous), 0);

    // FileName returns the name as passed, while the error names the absolute path it resolved to.
    EXPECT_EQ(ini.FileName(), u"./Vorrel.ini");
    EXPECT_EQ(outcome, CreateErrorOutcome(second + "/Vorrel.ini", EISDIR));
}

TEST_F(SettingsFileTest, ConflictingLockOfAnotherProcessFailsWithoutWaitingOrTouchingTheFile)
{
    WriteBytes(Path(), kFourKeys + "[Other]\nkey=value\n");
    const std::string before = ReadBytes(Path());
    {
        const settings_test::LockHolder exclusive(Path(), LOCK_EX);
        // A conflicting lock makes the load fail at once with EWOULDBLOCK, without waiting.
        EXPECT_EQ(Outcome([&] { TMemIniFile ini(UPath()); }), OpenErrorOutcome(Path(), EWOULDBLOCK));
    }
    TMemIniFile ini(UPath());
    ini.WriteInteger(u"Form", u"X", 1);
    {
        const settings_test::LockHolder shared(Path(), LOCK_SH);
        EXPECT_EQ(Outcome([&] { TMemIniFile reader(UPath()); }), "ok") << "shared locks do not conflict";
        // A reader's shared lock does not conflict with the load, but the write-back needs more
        // and fails with EWOULDBLOCK.
        EXPECT_EQ(Outcome([&] { ini.UpdateFile(); }), CreateErrorOutcome(Path(), EWOULDBLOCK));
        // Failed write-backs leave the bytes exactly as they were before.
        EXPECT_EQ(ReadBytes(Path()), before);
    }
    {
        const settings_test::LockHolder exclusive(Path(), LOCK_EX);
        EXPECT_EQ(Outcome([&] { ini.UpdateFile(); }), CreateErrorOutcome(Path(), EWOULDBLOCK));
        EXPECT_EQ(ReadBytes(Path()), before);
    }
    // Once the lock is released, the change made before the locks is written.
    ini.UpdateFile();
    EXPECT_EQ(TMemIniFile(UPath()).ReadInteger(u"Form", u"X", 0), 1);
}

TEST_F(SettingsFileTest, UnreadableFileFailsTheLoadForAnUnprivilegedUser)
{
    WriteBytes(Path(), kFourKeys);
    // Mode 0200 is write-only. The load runs unprivileged, since a privileged user would read the
    // file anyway.
    ASSERT_EQ(chmod(Path().c_str(), 0200), 0);
    const std::string outcome = RunUnprivileged([&] {
        return Outcome([&] {
            TIniFile ini(UPath());
            ini.Free();
        });
    });
    EXPECT_EQ(outcome, OpenErrorOutcome(Path(), EACCES));
    // Read permission is restored so the content can be checked.
    chmod(Path().c_str(), 0644);
    EXPECT_EQ(ReadBytes(Path()), kFourKeys);
}

TEST_F(SettingsFileTest, ReadOnlyFileIsReadThenFailsTheWriteBackUnchanged)
{
    // No mark and no trailing empty line, so a failed write-back must leave these bytes exactly as
    // they are.
    WriteBytes(Path(), "[Form]\nX=10\nY=20\nW=300\nH=200\n");
    const std::string before = ReadBytes(Path());
    ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
    const std::string outcome = RunUnprivileged([&] {
        std::string values;
        std::string failure = Outcome([&] {
            TIniFile ini(UPath());
            for (const char16_t* key : {u"X", u"Y", u"W", u"H"}) {
                values += std::to_string(ini.ReadInteger(u"Form", key, -1)) + " ";
            }
            ini.Free();
        });
        return values + "| " + failure;
    });
    // All four values were read before Free failed.
    EXPECT_EQ(outcome, "10 20 300 200 | " + CreateErrorOutcome(Path(), EACCES));
    EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(SettingsFileTest, DirectoryWithoutWritePermissionFailsTheWriteBack)
{
    const std::string directory = scratch_.File("locked");
    // The directory cannot be written, so creating the file fails with EACCES and nothing is left
    // behind.
    ASSERT_EQ(mkdir(directory.c_str(), 0555), 0);
    const std::string path = directory + "/Vorrel.ini";
    const std::string outcome = RunUnprivileged([&] {
        return Outcome([&] {
            TIniFile ini(rtl::FromUtf8(path));
            ini.Free();
        });
    });
    EXPECT_EQ(outcome, CreateErrorOutcome(path, EACCES));
    EXPECT_FALSE(Exists(path));
}

// A small file system of our own: tmpfs needs root (or a user namespace) to mount.
class MountedTmpfs {
public:
    MountedTmpfs(const std::string& directory, const char* options) : directory_(directory)
    {
        // mkdir errors are ignored; the mount result alone decides Mounted().
        mkdir(directory.c_str(), 0777);
        if (mount("tmpfs", directory.c_str(), "tmpfs", 0, options) == 0) {
            mounted_ = true;
            // chmod after the mount makes the root of the tmpfs writable for anyone.
            chmod(directory.c_str(), 0777);
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~MountedTmpfs()
    {
        // MNT_DETACH lets the unmount go through even while something still uses the mount.
        if (mounted_) umount2(directory_.c_str(), MNT_DETACH);
    }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    bool RemountReadOnly()
    {
        return mount(nullptr, directory_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string directory_;
    bool mounted_ = false;
    std::string error_;
};

// Fills the file system that holds `directory` until nothing more fits.
void FillUp(const std::string& directory)
{
    const int fd = open((directory + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(512, 'z');
    // 512-byte blocks first, then single bytes, so even the last partial room is used up.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}

TEST_F(SettingsFileTest, FullDiskLeavesTheOldFileWhole)
{
    const std::string volume = scratch_.File("volume");
    // 8k keeps the volume small and quick to fill.
    MountedTmpfs tmpfs(volume, "size=8k");
    if (!tmpfs.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs.Error() << ")";
    const std::string path = volume + "/Vorrel.ini";
    WriteBytes(path, kFourKeys);
    FillUp(volume);

    TMemIniFile ini(rtl::FromUtf8(path));
    ini.WriteString(u"Other", u"big", std::u16string(20000, u'v'));
    // The large value cannot fit. The file was opened, so the failure is EWriteError with ENOSPC,
    // not EFCreateError, and the old content is still whole.
    EXPECT_EQ(Outcome([&] { ini.UpdateFile(); }), WriteErrorOutcome(path, ENOSPC));
    EXPECT_EQ(ReadBytes(path), kFourKeys);

    // What fits in the room the old content had is still written on a full disk.
    TMemIniFile smaller(rtl::FromUtf8(path));
    smaller.WriteInteger(u"Form", u"W", 3);
    // W=300 becoming W=3 makes the content two bytes shorter, so it fits in the room the old file
    // already had.
    smaller.UpdateFile();
    EXPECT_EQ(ReadBytes(path), kUtf8Mark + "[Form]\nX=10\nY=20\nW=3\nH=200\n\n");
}

TEST_F(SettingsFileTest, ReadOnlyVolumeFailsTheWriteBackUnchanged)
{
    const std::string volume = scratch_.File("volume");
    MountedTmpfs tmpfs(volume, "size=64k");
    if (!tmpfs.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs.Error() << ")";
    const std::string path = volume + "/Vorrel.ini";
    WriteBytes(path, kFourKeys);
    // The remount comes after the file is written, so the load reads it and only the write-back
    // fails, with EROFS.
    ASSERT_TRUE(tmpfs.RemountReadOnly()) << std::strerror(errno);

    TIniFile ini(rtl::FromUtf8(path));
    EXPECT_EQ(ini.ReadInteger(u"Form", u"W", 0), 300);
    EXPECT_EQ(Outcome([&] { ini.Free(); }), CreateErrorOutcome(path, EROFS));
    EXPECT_EQ(ReadBytes(path), kFourKeys);
}

TEST(SettingsFileIo, ReadsAndWritesBytesExactly)
{
    ScratchDirectory scratch;
    const rtl::UnicodeString path = scratch.UFile("bytes.bin");
    // A missing file gives an empty optional, unlike an empty file, which gives an empty string.
    EXPECT_FALSE(rtl::ini::ReadSettingsFile(path).has_value());
    // The "s" literal keeps the embedded NUL, so the bytes go through unchanged.
    const std::string bytes = "a\0b\r\n\xFF"s + std::string(200000, 'x');
    rtl::ini::WriteSettingsFile(path, bytes);
    EXPECT_EQ(rtl::ini::ReadSettingsFile(path), bytes);
    // A shorter write truncates what was there, and an empty write leaves an empty file rather
    // than removing it.
    rtl::ini::WriteSettingsFile(path, "short");
    EXPECT_EQ(rtl::ini::ReadSettingsFile(path), "short");
    rtl::ini::WriteSettingsFile(path, "");
    EXPECT_EQ(rtl::ini::ReadSettingsFile(path), "");
}

}  // namespace
