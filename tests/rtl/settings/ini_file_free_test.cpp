// A TIniFile writes itself back on Free(), once, and never merely by being destroyed.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/settings/ini_file.h"
#include "test_files.h"

namespace {

using rtl::TIniFile;
using settings_test::ReadBytes;

// gtest builds a new fixture for each test, so each test gets a fresh ScratchDirectory and the
// settings file inside it.
class IniFileFreeTest : public ::testing::Test {
protected:
    std::string Path() const { return scratch_.File("Vorrel.ini"); }
    rtl::UnicodeString UPath() const { return scratch_.UFile("Vorrel.ini"); }

    settings_test::ScratchDirectory scratch_;
};

TEST_F(IniFileFreeTest, FreeWritesBackOnceAndReleases)
{
    TIniFile ini(UPath());
    ini.WriteInteger(u"Form", u"X", 1);
    ini.Free();
    // Free wrote the UTF-8 mark, the section and the entry, then the empty line that follows each
    // section.
    EXPECT_EQ(ReadBytes(Path()), "\xEF\xBB\xBF[Form]\nX=1\n\n");
    // After Free the loaded content is gone, so the read falls back to its default.
    EXPECT_EQ(ini.ReadInteger(u"Form", u"X", -1), -1) << "nothing is held after Free";

    // Deleting the file makes a second write visible, because the file would appear again if the
    // second Free wrote.
    ASSERT_EQ(unlink(Path().c_str()), 0);
    ini.Free();
    EXPECT_NE(access(Path().c_str(), F_OK), 0) << "a second Free wrote again";
}

TEST_F(IniFileFreeTest, DestructionWithoutFreeWritesNothing)
{
    {
        TIniFile ini(UPath());
        ini.WriteInteger(u"Form", u"H", 160);
    }
    EXPECT_NE(access(Path().c_str(), F_OK), 0);
}

TEST_F(IniFileFreeTest, FailedFreeRaisesAndTheDestructorDoesNotTryAgain)
{
    // A directory standing at the settings path makes the write-back fail with EFCreateError.
    ASSERT_EQ(mkdir(Path().c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    {
        TIniFile ini(UPath());
        EXPECT_THROW(ini.Free(), rtl::EFCreateError);
    }
    // stderr is captured until after the destructor has run. Empty output shows that the
    // destructor neither retried the write nor reported the earlier failure.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
