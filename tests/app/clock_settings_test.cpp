// Restoring the window's bounds from the settings file at the start and saving them at the
// close, with the real clock form, its settings file beside a fake argument zero.

#include <sys/file.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/program.h"
#include "tests/app/clock_fixture.h"

namespace clock_test {
namespace {

using ui::Rect;
using Frames = std::vector<Rect>;

// Every file written back begins with these three bytes, even when the file read had none or there
// was no file at all.
const std::string kMark = "\xEF\xBB\xBF";
// What the stored layout leaves before the settings are read: a client area of 200 by 160.
constexpr Rect kLaidOut{0, 0, 204, 186};

// The frames asked of the window system once the layout has been read, i.e. by the start.
Frames FramesAskedByTheStart(const testing_support::ScriptedWindow& window)
{
    const Frames& all = window.RequestedFrames();
    // The layout asks for 204 by 186, which is 200 by 160 plus the decoration's 4 and 26.
    // Everything up to and including that request belongs to loading. If the window never got that
    // request, every requested frame is counted as the start's.
    const auto laid_out = std::find(all.begin(), all.end(), kLaidOut);
    // std::find stops at the first match, so the result starts just after it. A start that changes
    // nothing gives an empty list.
    return laid_out == all.end() ? all : Frames(laid_out + 1, all.end());
}

// A gtest name made of a case's description: its words, capitalised and run together.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    bool word_start = true;
    // Each run of non-alphanumerics is dropped and makes the next character a word start. For
    // example, "another program's spelling" becomes "AnotherProgramSSpelling", a name gtest
    // accepts.
    for (const char ch : std::string_view(info.param.what)) {
        // Casting to unsigned char keeps std::isalnum and std::toupper defined for bytes above
        // 127.
        const bool alphanumeric = std::isalnum(static_cast<unsigned char>(ch)) != 0;
        if (alphanumeric)
            name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        word_start = !alphanumeric;
    }
    return name;
}

struct StartCase {
    const char* what;
    std::string file;  // empty: no file
    Frames asked;      // each value assigned as soon as it is read, in the order X, Y, W, H
    std::string written_back;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.what;
}

// Missing or unreadable keys still assign their defaults of 0, 0, 200 and 160. An unchanged value
// asks nothing, so "no file" asks only for W and then H. Section and key names match regardless of
// case, spaces around "=" and CRLF are accepted, and 0x14 reads as 20. On write-back, comments are
// dropped and lines are rewritten with LF.
const StartCase kStartCases[] = {
    {"no file", "", {{0, 0, 200, 186}, {0, 0, 200, 160}}, kMark},
    {"saved bounds",
     FormSection(10, 20, 300, 200),
     {{10, 0, 204, 186}, {10, 20, 204, 186}, {10, 20, 300, 186}, {10, 20, 300, 200}},
     FormSection(10, 20, 300, 200)},
    {"X alone",
     "[Form]\nX=50\n",
     {{50, 0, 204, 186}, {50, 0, 200, 186}, {50, 0, 200, 160}},
     kMark + "[Form]\nX=50\n\n"},
    {"unreadable width",
     kMark + "[Form]\nW=wide\nH=90\n",
     {{0, 0, 200, 186}, {0, 0, 200, 90}},
     kMark + "[Form]\nW=wide\nH=90\n\n"},
    {"negative and off every screen, taken as they are",
     "[Form]\nX=-300\nY=-5000\nW=-1\nH=0\n",
     {{-300, 0, 204, 186}, {-300, -5000, 204, 186}, {-300, -5000, -1, 186}, {-300, -5000, -1, 0}},
     kMark + "[Form]\nX=-300\nY=-5000\nW=-1\nH=0\n\n"},
    {"the bounds the layout made",
     "[Form]\nX=0\nY=0\nW=204\nH=186\n",
     {},
     kMark + "[Form]\nX=0\nY=0\nW=204\nH=186\n\n"},
    {"another program's spelling",
     "; clock\r\n[form]\r\nx = 10\r\nY=0x14\r\n\r\n[Other]\r\nkey=value\r\n",
     {{10, 0, 204, 186}, {10, 20, 204, 186}, {10, 20, 200, 186}, {10, 20, 200, 160}},
     kMark + "[form]\nx=10\nY=0x14\n\n[Other]\nkey=value\n\n"},
};

class ClockStart : public ClockTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ClockStart, AssignsEachValueAsReadAndWritesTheFileBack)
{
    const StartCase& c = GetParam();
    // An empty string means that no file exists, not that an empty file exists.
    if (!c.file.empty()) WriteSettings(c.file);
    Run();
    EXPECT_EQ(FramesAskedByTheStart(Window()), c.asked);
    // With nothing asked, the bounds stay as laid out and there is no last frame to compare.
    if (!c.asked.empty()) {
        EXPECT_EQ(Bounds(), c.asked.back());
    }
    EXPECT_EQ(SettingsBytes(), c.written_back);
    EXPECT_TRUE(Window().Shown());
    // Even a width of -1 and a height of 0 from the file must leave a client area no smaller than
    // zero.
    EXPECT_GE(Form1->ClientWidth(), 0);
    EXPECT_GE(Form1->ClientHeight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ClockStart, ::testing::ValuesIn(kStartCases), CaseName<StartCase>);

TEST_F(ClockTest, AnAssignmentThatRaisesSkipsTheRestQuietlyAndTheFileIsStillWrittenBack)
{
    WriteSettings("[Form]\nX=10\nY=20\nW=300\nH=200\n[Other]\nk=v\n");
    bool width_refused = false;
    // Installed when the window is created, so the hook is in place before the start reads the
    // file.
    backend->on_window_created = [&](testing_support::ScriptedWindow& window) {
        window.on_set_frame = [&](Rect frame) {
            // Only the first request with a width of 300 is refused, and that request is W's
            // assignment. Any later request with that width passes.
            if (frame.width == 300 && !width_refused) {
                width_refused = true;
                rtl::Raise<rtl::EConvertError>(u"refused");
            }
        };
    };
    Run();
    ASSERT_TRUE(width_refused);
    // The raise in W ends the reading, so no request may carry H's 200.
    for (const Rect& frame : Window().RequestedFrames())
        EXPECT_NE(frame.height, 200) << "H was assigned after W raised";
    EXPECT_TRUE(Window().Shown());
    EXPECT_TRUE(backend->Messages().empty());
    // The whole file, including keys never assigned and the [Other] section, is still written
    // back.
    EXPECT_EQ(SettingsBytes(), kMark + "[Form]\nX=10\nY=20\nW=300\nH=200\n\n[Other]\nk=v\n\n");
}

struct CloseCase {
    const char* what;
    std::string file;                               // before the start; empty: none
    // Runs in the last step of the script, after the move and the resize and just before the
    // close.
    std::function<void(ClockTest&)> while_running;  // besides the user's move and resize
    std::string saved;
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.what;
}

// The close rereads the file and does not use what the start read. Keys already in [Form] are
// updated in place and keep their order, other keys and sections stay, and missing keys are
// appended in the order X, Y, W, H.
const CloseCase kCloseCases[] = {
    {"first close", "", nullptr, FormSection(10, 20, 300, 200)},
    {"section with H and W only", "[Form]\nH=5\nW=6\n", nullptr,
     kMark + "[Form]\nH=200\nW=300\nX=10\nY=20\n\n"},
    {"other sections and keys kept", "[Other]\nkey=value\n[Form]\nX=1\nZ=7\n", nullptr,
     kMark + "[Other]\nkey=value\n\n[Form]\nX=10\nZ=7\nY=20\nW=300\nH=200\n\n"},
    {"file deleted while running", FormSection(1, 2, 3, 4),
     [](ClockTest& t) { std::filesystem::remove(t.SettingsFile()); }, FormSection(10, 20, 300, 200)},
    {"file changed by another program while running", FormSection(1, 2, 3, 4),
     [](ClockTest& t) { t.WriteSettings("[Extra]\na=b\n[Form]\nX=99\nH=1\n"); },
     kMark + "[Extra]\na=b\n\n[Form]\nX=10\nH=200\nY=20\nW=300\n\n"},
};

class ClockClose : public ClockTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClockClose, SavesTheFrameOfTheLastMoveOrResize)
{
    const CloseCase& c = GetParam();
    if (!c.file.empty()) WriteSettings(c.file);
    // The steps run in order and the close comes last, so the frame saved is the second report's
    // 10, 20, 300, 200.
    backend->script = {
        [&] {
            Window().ReportFrame({50, 60, 300, 200});
        },  // resized
        [&] {
            Window().ReportFrame({10, 20, 300, 200});
        },  // and moved
        [&] {
            if (c.while_running) c.while_running(*this);
            Window().PressCloseButton();
        },
    };
    Run();
    EXPECT_TRUE(ui::Application->Terminated());
    EXPECT_TRUE(backend->Messages().empty());
    EXPECT_EQ(SettingsBytes(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Files, ClockClose, ::testing::ValuesIn(kCloseCases), CaseName<CloseCase>);

TEST_F(ClockTest, ASavedFrameComesBackAndTheFileStaysTheSameRunAfterRun)
{
    backend->script = {[&] {
                           // A negative X, left of the screen, must be saved and restored as it
                           // stands.
                           Window().ReportFrame({-310, 20, 300, 200});
                       },
                       [&] { Window().PressCloseButton(); }};
    Run();
    const std::string saved = SettingsBytes();
    EXPECT_EQ(saved, FormSection(-310, 20, 300, 200));
    for (int run = 0; run < 3; ++run) {
        // On three further starts from the same directory, the frame must come back. The bytes
        // must not change, neither after the start's write-back nor after the close's save.
        StartAgain();
        std::string after_start;
        // after_start captures the file once the start has written it back, before the close saves
        // again.
        backend->script = {[&] { after_start = SettingsBytes(); }, [&] { Window().PressCloseButton(); }};
        Run();
        EXPECT_EQ(Window().Frame(), (Rect{-310, 20, 300, 200}));
        EXPECT_EQ(after_start, saved);
        EXPECT_EQ(SettingsBytes(), saved);
    }
}

TEST_F(ClockTest, CtrlQSavesNothing)
{
    WriteSettings("[Form]\r\nX=10\r\n");
    backend->script = {[&] {
                           Window().ReportFrame({70, 80, 300, 200});
                       },
                       [&] {
                           // Ctrl+Q ends the application without the save that the close button
                           // makes, so the 70, 80 frame is never written.
                           Window().PressKey({U'Q', true});
                       }};
    Run();
    EXPECT_TRUE(ui::Application->Terminated());
    EXPECT_EQ(SettingsBytes(), kMark + "[Form]\nX=10\n\n");  // as the start wrote it
}

// Another process holding a lock on the file: a shared one lets the start read but not write
// back; an exclusive one lets it do neither.
struct UnusableCase {
    const char* what;
    int lock;  // 0: a directory stands at the settings path instead
    Rect bounds;
};

void PrintTo(const UnusableCase& c, std::ostream* out)
{
    *out << c.what;
}

// Under a shared lock the start can still read, so the saved 10, 20, 300, 200 comes back. A
// directory or an exclusive lock leaves the default 200 by 160.
const UnusableCase kUnusableCases[] = {
    {"a directory in its place", 0, {0, 0, 200, 160}},
    {"locked for reading elsewhere", LOCK_SH, {10, 20, 300, 200}},
    {"locked for writing elsewhere", LOCK_EX, {0, 0, 200, 160}},
};

class ClockUnusableSettings : public ClockTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(ClockUnusableSettings, DoNotStopTheStart)
{
    const UnusableCase& c = GetParam();
    const std::string saved = FormSection(10, 20, 300, 200);
    if (c.lock == 0)
        std::filesystem::create_directory(SettingsFile());
    else
        WriteSettings(saved);
    bool looped = false;
    backend->script = {[&] { looped = true; }};
    {
        // The lock is released when this block ends, after Run returns, so the check below can
        // read the file.
        std::unique_ptr<settings_test::LockHolder> lock;
        if (c.lock != 0) lock = std::make_unique<settings_test::LockHolder>(SettingsFile(), c.lock);
        Run();
    }
    EXPECT_TRUE(looped);
    EXPECT_TRUE(Window().Shown());
    EXPECT_EQ(Bounds(), c.bounds);
    EXPECT_TRUE(backend->Messages().empty());
    // With either lock the start cannot write back, so the bytes are those written before the run.
    if (c.lock != 0) {
        EXPECT_EQ(SettingsBytes(), saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ClockUnusableSettings, ::testing::ValuesIn(kUnusableCases),
                         CaseName<UnusableCase>);

TEST_F(ClockTest, ASaveThatFailsAtTheCloseIsShownInTheMessageBox)
{
    // A directory at the settings path makes the save at the close fail. At the start the same
    // obstacle stays silent.
    std::filesystem::create_directory(SettingsFile());
    backend->script = {[&] { Window().PressCloseButton(); }};
    Run();
    ASSERT_EQ(backend->Messages().size(), 1u);
    // Calling rfind at position 0 tests that the message begins with this text.
    EXPECT_EQ(backend->Messages()[0].rfind(u"ファイル \"", 0), 0u) << rtl::ToUtf8(backend->Messages()[0]);
    // Once the box is dismissed the clock ends, with the status of a failure.
    EXPECT_TRUE(ui::Application->Terminated());
    EXPECT_EQ(rtl::ExitCode(), 1);
}

}  // namespace
}  // namespace clock_test
