// The settings file on a real file system: what is there, links, modes, locks, permissions,
// a read-only volume and a full disk.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/settings/ini_file.h"
#include "platform/rtl/settings/settings_file_io.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;
using rtl::TIniFile;
using rtl::TMemIniFile;
using settings_test::Outcome;
using settings_test::ReadBytes;
using settings_test::RunUnprivileged;
using settings_test::ScratchDirectory;
using settings_test::StatOf;
using settings_test::WriteBytes;

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kFourKeys = kUtf8Mark + "[Form]\nX=10\nY=20\nW=300\nH=200\n\n";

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

TEST_F(SettingsFileTest, NothingAtThePathIsAnEmptyObjectAndTheWriteBackCreatesTheFile)
{
    TIniFile ini(UPath());
    EXPECT_EQ(ini.Encoding(), rtl::ini::TextEncoding::None);
    EXPECT_EQ(ini.ReadInteger(u"Form", u"W", 200), 200);
    EXPECT_FALSE(Exists(Path())) << "loading must not create the file";
    ini.Free();
    EXPECT_EQ(ReadBytes(Path()), kUtf8Mark);
}

TEST_F(SettingsFileTest, MissingDirectoryOnThePathIsNothingToLoadButCannotBeCreated)
{
    const rtl::UnicodeString path = scratch_.UFile("missing/Vorrel.ini");
    TIniFile ini(path);
    EXPECT_EQ(Outcome([&] { ini.Free(); }), CreateErrorOutcome(scratch_.File("missing/Vorrel.ini"), ENOENT));
}

TEST_F(SettingsFileTest, DirectoryAtThePathLoadsEmptyAndFailsTheWriteBack)
{
    ASSERT_EQ(mkdir(Path().c_str(), 0755), 0);
    TIniFile ini(UPath());
    EXPECT_EQ(ini.ReadInteger(u"Form", u"X", 7), 7);
    EXPECT_EQ(Outcome([&] { ini.Free(); }), CreateErrorOutcome(Path(), EISDIR));
}

TEST_F(SettingsFileTest, DanglingLinkIsNothingAndTheWriteBackCreatesItsTarget)
{
    const std::string target = scratch_.File("target.ini");
    ASSERT_EQ(symlink(target.c_str(), Path().c_str()), 0);
    TIniFile ini(UPath());
    ini.WriteInteger(u"Form", u"X", 1);
    ini.Free();
    EXPECT_EQ(ReadBytes(target), kUtf8Mark + "[Form]\nX=1\n\n");
    struct stat link_status {};
    ASSERT_EQ(lstat(Path().c_str(), &link_status), 0);
    EXPECT_TRUE(S_ISLNK(link_status.st_mode));
}

TEST_F(SettingsFileTest, LoopingLinkIsNothingAndFailsTheWriteBack)
{
    ASSERT_EQ(symlink(Path().c_str(), Path().c_str()), 0);
    TIniFile ini(UPath());
    EXPECT_EQ(ini.ReadInteger(u"Form", u"X", 7), 7);
    EXPECT_EQ(Outcome([&] { ini.Free(); }), CreateErrorOutcome(Path(), ELOOP));
}

TEST_F(SettingsFileTest, UnreadableDirectoryAtThePathIsStillNoFileForAnUnprivilegedUser)
{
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
    EXPECT_EQ(StatOf(target).st_ino, inode);
    EXPECT_EQ(StatOf(target).st_mode & 07777, 0604u);
    struct stat link_status {};
    ASSERT_EQ(lstat(Path().c_str(), &link_status), 0);
    EXPECT_TRUE(S_ISLNK(link_status.st_mode));
}

TEST_F(SettingsFileTest, CreatesTheFileWithMode0666LessTheUmask)
{
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{027}, mode_t{077}}) {
        unlink(Path().c_str());
        const mode_t previous = umask(mask);
        TIniFile(UPath()).Free();
        umask(previous);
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
    TIniFile ini(u"./Vorrel.ini");
    ASSERT_EQ(chdir(second.c_str()), 0);
    const std::string outcome = Outcome([&] { ini.Free(); });
    ASSERT_EQ(chdir(previous), 0);

    EXPECT_EQ(ini.FileName(), u"./Vorrel.ini");
    EXPECT_EQ(outcome, CreateErrorOutcome(second + "/Vorrel.ini", EISDIR));
}

TEST_F(SettingsFileTest, ConflictingLockOfAnotherProcessFailsWithoutWaitingOrTouchingTheFile)
{
    WriteBytes(Path(), kFourKeys + "[Other]\nkey=value\n");
    const std::string before = ReadBytes(Path());
    {
        const settings_test::LockHolder exclusive(Path(), LOCK_EX);
        EXPECT_EQ(Outcome([&] { TMemIniFile ini(UPath()); }), OpenErrorOutcome(Path(), EWOULDBLOCK));
    }
    TMemIniFile ini(UPath());
    ini.WriteInteger(u"Form", u"X", 1);
    {
        const settings_test::LockHolder shared(Path(), LOCK_SH);
        EXPECT_EQ(Outcome([&] { TMemIniFile reader(UPath()); }), "ok") << "shared locks do not conflict";
        EXPECT_EQ(Outcome([&] { ini.UpdateFile(); }), CreateErrorOutcome(Path(), EWOULDBLOCK));
        EXPECT_EQ(ReadBytes(Path()), before);
    }
    {
        const settings_test::LockHolder exclusive(Path(), LOCK_EX);
        EXPECT_EQ(Outcome([&] { ini.UpdateFile(); }), CreateErrorOutcome(Path(), EWOULDBLOCK));
        EXPECT_EQ(ReadBytes(Path()), before);
    }
    ini.UpdateFile();
    EXPECT_EQ(TMemIniFile(UPath()).ReadInteger(u"Form", u"X", 0), 1);
}

TEST_F(SettingsFileTest, UnreadableFileFailsTheLoadForAnUnprivilegedUser)
{
    WriteBytes(Path(), kFourKeys);
    ASSERT_EQ(chmod(Path().c_str(), 0200), 0);
    const std::string outcome = RunUnprivileged([&] {
        return Outcome([&] {
            TIniFile ini(UPath());
            ini.Free();
        });
    });
    EXPECT_EQ(outcome, OpenErrorOutcome(Path(), EACCES));
    chmod(Path().c_str(), 0644);
    EXPECT_EQ(ReadBytes(Path()), kFourKeys);
}

TEST_F(SettingsFileTest, ReadOnlyFileIsReadThenFailsTheWriteBackUnchanged)
{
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
    EXPECT_EQ(outcome, "10 20 300 200 | " + CreateErrorOutcome(Path(), EACCES));
    EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(SettingsFileTest, DirectoryWithoutWritePermissionFailsTheWriteBack)
{
    const std::string directory = scratch_.File("locked");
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

TEST_F(SettingsFileTest, WriteThatDoesNotFitRaisesEWriteError)
{
    TMemIniFile ini(UPath());
    ini.WriteString(u"Form", u"X", u"1");
    ASSERT_EQ(symlink("/dev/full", Path().c_str()), 0);
    EXPECT_EQ(Outcome([&] { ini.UpdateFile(); }), WriteErrorOutcome(Path(), ENOSPC));
}

// A small file system of our own: tmpfs needs root (or a user namespace) to mount.
class MountedTmpfs {
public:
    MountedTmpfs(const std::string& directory, const char* options) : directory_(directory)
    {
        mkdir(directory.c_str(), 0777);
        if (mount("tmpfs", directory.c_str(), "tmpfs", 0, options) == 0) {
            mounted_ = true;
            chmod(directory.c_str(), 0777);
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~MountedTmpfs()
    {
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
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}

TEST_F(SettingsFileTest, FullDiskLeavesTheOldFileWhole)
{
    const std::string volume = scratch_.File("volume");
    MountedTmpfs tmpfs(volume, "size=8k");
    if (!tmpfs.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs.Error() << ")";
    const std::string path = volume + "/Vorrel.ini";
    WriteBytes(path, kFourKeys);
    FillUp(volume);

    TMemIniFile ini(rtl::FromUtf8(path));
    ini.WriteString(u"Other", u"big", std::u16string(20000, u'v'));
    EXPECT_EQ(Outcome([&] { ini.UpdateFile(); }), WriteErrorOutcome(path, ENOSPC));
    EXPECT_EQ(ReadBytes(path), kFourKeys);

    // What fits in the room the old content had is still written on a full disk.
    TMemIniFile smaller(rtl::FromUtf8(path));
    smaller.WriteInteger(u"Form", u"W", 3);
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
    EXPECT_FALSE(rtl::ini::ReadSettingsFile(path).has_value());
    const std::string bytes = "a\0b\r\n\xFF"s + std::string(200000, 'x');
    rtl::ini::WriteSettingsFile(path, bytes);
    EXPECT_EQ(rtl::ini::ReadSettingsFile(path), bytes);
    rtl::ini::WriteSettingsFile(path, "short");
    EXPECT_EQ(rtl::ini::ReadSettingsFile(path), "short");
    rtl::ini::WriteSettingsFile(path, "");
    EXPECT_EQ(rtl::ini::ReadSettingsFile(path), "");
}

}  // namespace
