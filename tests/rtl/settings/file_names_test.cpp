/*
 * Checks how a settings path is derived. ChangeFileExt replaces the extension of the last path
 * component. SettingsPath applies it to argument zero exactly as passed to SetProgramArguments, or
 * to an empty name when there is none. ExpandFileName resolves relative paths against the working
 * directory and folds ".", ".." and repeated slashes; its cases run inside a scratch directory
 * that the fixture enters and leaves.
 */
#include "platform/rtl/core/file_names.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>

#include "platform/rtl/core/program.h"
#include "platform/rtl/settings/settings_path.h"
#include "test_files.h"

namespace {

using rtl::UnicodeString;

struct PathCase {
    const char16_t* argument_zero;
    const char16_t* settings_path;
};

// Every row of the path rule, plus the cases around the dot at the start of a name.
constexpr PathCase kPathCases[] = {
    {u"/opt/Vorrel.app/bin/Vorrel", u"/opt/Vorrel.app/bin/Vorrel.ini"},
    {u"./Vorrel.bin", u"./Vorrel.ini"},
    {u"my.apps/Vorrel", u"my.apps/Vorrel.ini"},
    {u"Vorrel.tar.gz", u"Vorrel.tar.ini"},
    {u"Vorrel.", u"Vorrel.ini"},
    {u".Vorrel", u".Vorrel.ini"},
    {u"dir/.Vorrel", u"dir/.ini"},
    {u"", u".ini"},
    {u"/usr/bin/vorrel", u"/usr/bin/vorrel.ini"},
    {u"../build/vorrel", u"../build/vorrel.ini"},
    {u".", u"..ini"},
    {u"dir/", u"dir/.ini"},
    {u"/opt/時計/時計.app", u"/opt/時計/時計.ini"},
};

TEST(ChangeFileExt, FollowsThePathRule)
{
    for (const PathCase& row : kPathCases) {
        // The table shows that only the last extension goes ("x.tar.gz" gives "x.tar.ini") and
        // that a dot in a directory name is ignored. A name that starts with a dot keeps it and
        // gains ".ini" when it stands alone, but after "dir/" it is replaced whole; "." gives
        // "..ini".
        EXPECT_EQ(rtl::ChangeFileExt(row.argument_zero, u".ini"), row.settings_path)
            << rtl::ToUtf8(row.argument_zero);
    }
}

TEST(SettingsPath, IsArgumentZeroAsReceivedWithItsExtensionReplaced)
{
    for (const PathCase& row : kPathCases) {
        std::string argument = rtl::ToUtf8(row.argument_zero);
        // argv ends with a null pointer, as a C argv does, and the pointer refers to the string
        // `argument`, which lives for the whole row.
        std::array<char*, 2> argv{argument.data(), nullptr};
        rtl::SetProgramArguments(1, argv.data());
        EXPECT_EQ(rtl::SettingsPath(), row.settings_path) << argument;
    }
}

TEST(SettingsPath, IsDotIniWhenThereIsNoArgumentZero)
{
    // With argc 0 there is no argument zero, and the result is the extension alone, the same as
    // for an empty argument.
    rtl::SetProgramArguments(0, nullptr);
    EXPECT_EQ(rtl::SettingsPath(), u".ini");
}

class ExpandFileNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working directory is saved so that TearDown can return to it. A failed ASSERT in
        // SetUp skips the test body, so no case runs in the wrong directory.
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        previous_directory_ = buffer;
        ASSERT_EQ(chdir(scratch_.Path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(previous_directory_.c_str()), 0); }

    // The scratch directory is the one SetUp changed into, so the expected absolute paths are
    // built from it.
    UnicodeString Here() const { return rtl::FromUtf8(scratch_.Path()); }

    settings_test::ScratchDirectory scratch_;
    std::string previous_directory_;
};

TEST_F(ExpandFileNameTest, MakesRelativePathsAbsoluteAgainstTheWorkingDirectory)
{
    const UnicodeString here = Here();
    // The parent is `here` cut at its last slash, and it is the expected base for "../".
    const UnicodeString parent = here.substr(0, here.rfind(u'/'));
    const struct {
        UnicodeString path;
        UnicodeString expanded;
    } cases[] = {
        {u"Vorrel.ini", here + u"/Vorrel.ini"},
        {u"./Vorrel.ini", here + u"/Vorrel.ini"},
        {u"sub//x/../Vorrel.ini", here + u"/sub/Vorrel.ini"},
        {u"../Vorrel.ini", parent + u"/Vorrel.ini"},
        {u"sub/", here + u"/sub/"},
        {u"", here},
        {u"/a/./b/../c.ini", u"/a/c.ini"},
        {u"/../x", u"/x"},
        {u"/", u"/"},
    };
    for (const auto& row : cases) {
        // Folding never climbs above the root ("/../x" gives "/x"), a trailing slash is kept, and
        // an empty path expands to the working directory with no slash after it.
        EXPECT_EQ(rtl::ExpandFileName(row.path), row.expanded) << rtl::ToUtf8(row.path);
    }
}

}  // namespace
