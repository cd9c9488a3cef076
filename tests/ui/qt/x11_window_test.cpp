// A window on a real X server under a real window manager (run through
// scripts/with-display.sh): where the window manager's frame lands, what is reported, and
// how the window manager's close button and the keyboard reach the framework.

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tests/ui/qt/qt_backend_fixture.h"
#include "tests/ui/qt/x11_inspector.h"

namespace qt_backend_test {
namespace {

using ui::Margins;
using ui::Rect;

// How long the X server and the window manager may take to do what was asked, on a loaded
// machine with a sanitized build, before it counts as never done.
constexpr std::chrono::milliseconds kPatience = 30s;

class X11WindowTest : public QtBackendTest {
protected:
    void SetUp() override
    {
        QtBackendTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (!x11.Connected() || !x11.WindowManagerRunning())
            GTEST_SKIP() << "needs an X display with a window manager";
    }
    void TearDown() override
    {
        windows.clear();
        QtBackendTest::TearDown();
    }

    ui::NativeWindow& NewWindow()
    {
        windows.push_back(backend().CreateNativeWindow(events));
        return *windows.back();
    }

    struct NewWindowAndWidget {
        ui::NativeWindow& window;
        QWidget& widget;
    };

    // A new window whose decoration the window manager announced when the framework asked. The
    // framework waits for that answer only briefly, so that a start cannot hang on a window
    // manager that never answers; on a loaded machine the window manager may answer too late,
    // and the framework then puts the window right once it is framed and reports the change.
    // The tests of a window manager that answers ask again with a fresh window.
    NewWindowAndWidget NewWindowWithAnnouncedDecoration()
    {
        constexpr int kAttempts = 10;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            ui::NativeWindow& window = NewWindow();
            QWidget& widget = NewestWidget();
            if (window.FrameExtents() != Margins{}) return {window, widget};
        }
        throw std::runtime_error("the window manager never announced its decoration in time");
    }

    static xcb_window_t ClientOf(const QWidget& widget) { return static_cast<xcb_window_t>(widget.winId()); }

    QWidget& NewestWidget()
    {
        const QWidgetList all = QApplication::topLevelWidgets();
        QWidget* newest = nullptr;
        for (QWidget* widget : all)
            if (std::find(known_widgets.begin(), known_widgets.end(), widget) == known_widgets.end())
                newest = widget;
        if (newest == nullptr) throw std::logic_error("no new top-level widget");
        known_widgets.push_back(newest);
        return *newest;
    }

    // Waits until the window manager has framed and mapped `client` with its frame at `outer`.
    bool FramedAt(xcb_window_t client, const Rect& outer)
    {
        return PumpUntil(
            [&] {
                const xcb_window_t frame = x11.FrameOf(client);
                return frame != client && x11.Viewable(client) && x11.OuterGeometry(frame) == outer;
            },
            kPatience);
    }

    // Once the window manager has carried out what was asked, the window holds `outer` as its
    // frame, and nothing was reported on the way: what the window system shows while it is
    // still at work is its past, not news.
    void ExpectSettledAt(const ui::NativeWindow& window, const Rect& outer)
    {
        Pump(200ms);
        EXPECT_EQ(window.Frame(), outer);
        EXPECT_TRUE(events.log.empty()) << events.log.front();
    }

    X11Inspector x11;
    RecordingEvents events;
    std::vector<std::unique_ptr<ui::NativeWindow>> windows;
    std::vector<QWidget*> known_widgets;
};

// Stops the window manager for as long as it lives, to play one that is slow to answer.
class PausedWindowManager {
public:
    explicit PausedWindowManager(pid_t pid) : pid_(pid) { kill(pid_, SIGSTOP); }
    ~PausedWindowManager() { Resume(); }
    void Resume()
    {
        if (pid_ != 0) kill(pid_, SIGCONT);
        pid_ = 0;
    }
    PausedWindowManager(const PausedWindowManager&) = delete;
    PausedWindowManager& operator=(const PausedWindowManager&) = delete;

private:
    pid_t pid_;
};

std::optional<pid_t> OurWindowManager()
{
    const char* pid = std::getenv("WITH_DISPLAY_WM_PID");
    if (pid == nullptr || *pid == '\0') return std::nullopt;
    return static_cast<pid_t>(std::atol(pid));
}

Rect ClientRect(const Rect& outer, const Margins& m)
{
    return {outer.left + m.left, outer.top + m.top, outer.width - m.left - m.right,
            outer.height - m.top - m.bottom};
}

TEST_F(X11WindowTest, TheOuterFrameLandsExactlyWhereAskedBeforeAndAfterMapping)
{
    const Rect outer{100, 80, 300, 200};
    const auto [window, widget] = NewWindowWithAnnouncedDecoration();
    const xcb_window_t client = ClientOf(widget);

    // Asked before mapping, the window manager has announced its decoration on the window.
    const Margins announced = window.FrameExtents();
    EXPECT_EQ(x11.FrameExtentsProperty(client), announced);

    window.SetFrame(outer);
    EXPECT_TRUE(PumpUntil([&] { return x11.OuterGeometry(client) == ClientRect(outer, announced); }, kPatience))
        << "client before mapping: " << Describe(x11.OuterGeometry(client));

    window.Show();
    ASSERT_TRUE(FramedAt(client, outer)) << "frame: " << Describe(x11.OuterGeometry(x11.FrameOf(client)));
    EXPECT_EQ(x11.OuterGeometry(client), ClientRect(outer, announced));
    EXPECT_EQ(x11.FrameExtentsProperty(client), window.FrameExtents());
    EXPECT_EQ(window.FrameExtents(), announced);

    ExpectSettledAt(window, outer);
}

TEST_F(X11WindowTest, ShowingReturnsWithTheFrameTheWindowManagerMade)
{
    const auto [window, widget] = NewWindowWithAnnouncedDecoration();
    const xcb_window_t client = ClientOf(widget);
    // No room for a client: the window gets the smallest one and a frame around it.
    const Rect asked{60, 70, 0, 0};
    window.SetFrame(asked);
    window.Show();
    // Without a turn of the event loop: the show waited for the window manager.
    ASSERT_TRUE(x11.Viewable(client));
    const Rect made = x11.OuterGeometry(x11.FrameOf(client));
    EXPECT_NE(made, asked);
    EXPECT_EQ(made.left, asked.left);
    EXPECT_EQ(made.top, asked.top);
    EXPECT_EQ(window.Frame(), made);
    ExpectSettledAt(window, made);
}

TEST_F(X11WindowTest, MovingAndResizingAShownWindowPutsTheOuterFrameExactlyThere)
{
    const auto [window, widget] = NewWindowWithAnnouncedDecoration();
    const xcb_window_t client = ClientOf(widget);
    window.SetFrame({100, 80, 300, 200});
    window.Show();
    ASSERT_TRUE(FramedAt(client, {100, 80, 300, 200}));

    const Rect moved{400, 300, 250, 150};
    window.SetFrame(moved);
    ASSERT_TRUE(FramedAt(client, moved)) << "frame: " << Describe(x11.OuterGeometry(x11.FrameOf(client)));
    ExpectSettledAt(window, moved);
}

TEST_F(X11WindowTest, AMoveByTheWindowManagerIsReportedAsTheRealOuterFrame)
{
    const auto [window, widget] = NewWindowWithAnnouncedDecoration();
    const xcb_window_t client = ClientOf(widget);
    window.SetFrame({100, 80, 300, 200});
    window.Show();
    ASSERT_TRUE(FramedAt(client, {100, 80, 300, 200}));
    Pump(100ms);
    events.log.clear();

    x11.AskWindowManagerToMove(client, 520, 410);
    const Rect expected{520, 410, 300, 200};
    ASSERT_TRUE(FramedAt(client, expected)) << "frame: " << Describe(x11.OuterGeometry(x11.FrameOf(client)));
    ASSERT_TRUE(PumpUntil([&] { return window.Frame() == expected; }, kPatience)) << Describe(window.Frame());
    ASSERT_FALSE(events.log.empty());
    EXPECT_EQ(events.log.back(), "frame " + Describe(expected));
}

TEST_F(X11WindowTest, AWindowPlacedBeforeASilentWindowManagerAnsweredIsPutRightOnceFramed)
{
    const auto window_manager = OurWindowManager();
    if (!window_manager)
        GTEST_SKIP() << "pauses the window manager, so only runs under scripts/with-display.sh's own";

    const Rect outer{100, 80, 300, 200};
    ui::NativeWindow& window = NewWindow();
    const xcb_window_t client = ClientOf(NewestWidget());
    PausedWindowManager paused(*window_manager);
    EXPECT_EQ(window.FrameExtents(), Margins{}) << "nobody answered, nothing was known";
    window.SetFrame(outer);
    window.Show();
    paused.Resume();

    ASSERT_TRUE(FramedAt(client, outer)) << "frame: " << Describe(x11.OuterGeometry(x11.FrameOf(client)));
    Pump(200ms);
    EXPECT_EQ(window.Frame(), outer);
    // The client area shrank inside the kept frame; the framework hears of that alone.
    EXPECT_EQ(events.log, std::vector<std::string>{"extents"});
}

TEST_F(X11WindowTest, ALaterWindowUsesTheDecorationLearntFromAnEarlierOne)
{
    const auto window_manager = OurWindowManager();
    if (!window_manager)
        GTEST_SKIP() << "pauses the window manager, so only runs under scripts/with-display.sh's own";

    const Margins learnt = NewWindowWithAnnouncedDecoration().window.FrameExtents();

    const Rect outer{200, 150, 320, 240};
    ui::NativeWindow& second = NewWindow();
    const xcb_window_t client = ClientOf(NewestWidget());
    {
        PausedWindowManager paused(*window_manager);
        EXPECT_EQ(second.FrameExtents(), learnt);
        second.SetFrame(outer);
        second.Show();
    }
    ASSERT_TRUE(FramedAt(client, outer)) << "frame: " << Describe(x11.OuterGeometry(x11.FrameOf(client)));
    EXPECT_EQ(x11.OuterGeometry(client), ClientRect(outer, learnt));
}

TEST_F(X11WindowTest, TheShownWindowHasTheKeyboardAndTheDefaultKeysReachTheFramework)
{
    const auto [window, widget] = NewWindowWithAnnouncedDecoration();
    window.SetFrame({100, 80, 300, 200});
    window.Show();
    ASSERT_TRUE(FramedAt(ClientOf(widget), {100, 80, 300, 200}));
    ASSERT_TRUE(PumpUntil([&] { return widget.isActiveWindow(); }, kPatience)) << "the window did not get the keyboard";

    // Typed on the X server's keyboard, so they go wherever the focus is.
    ASSERT_EQ(std::system("xdotool key ctrl+w ctrl+q"), 0);
    std::u32string letters;
    ASSERT_TRUE(PumpUntil([&] {
        letters.clear();
        for (const ui::KeyStroke& key : events.keys)
            if (key.key != 0 && key.control) letters += key.key;
        return letters.size() >= 2;
    }, kPatience));
    EXPECT_EQ(letters, U"WQ");
}

TEST_F(X11WindowTest, TheWindowManagersCloseButtonOnlyAsksTheFramework)
{
    const auto [window, widget] = NewWindowWithAnnouncedDecoration();
    const xcb_window_t client = ClientOf(widget);
    window.SetFrame({100, 80, 300, 200});
    window.Show();
    ASSERT_TRUE(FramedAt(client, {100, 80, 300, 200}));

    // What the close button does: the window manager asks the client to close.
    ASSERT_EQ(std::system(("wmctrl -i -c " + std::to_string(client)).c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return !events.log.empty(); }, kPatience));
    Pump(200ms);

    EXPECT_EQ(events.log, std::vector<std::string>{"close"});
    EXPECT_TRUE(x11.Viewable(client));
}

}  // namespace
}  // namespace qt_backend_test
