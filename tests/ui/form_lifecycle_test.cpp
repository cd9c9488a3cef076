// The order in which the framework creates, shows and closes a form and fires its events.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/program.h"
#include "tests/ui/probe_form.h"

namespace {

using ui::Application;
using Log = std::vector<std::string>;

// The decoration in left, top, right, bottom order, as the frame sums show: a 200x160 client sits
// in a 202x181 frame, 200+1+1 wide and 160+20+1 high.
constexpr ui::Margins kFrame{1, 20, 1, 1};  // a title bar and thin borders

// Each test starts with a fresh ProbeApplication, which clears the probe script and log, the exit
// code and ProbeForm before it installs a scripted backend with these extents.
struct FormLifecycle : ::testing::Test {
    ProbeApplication app{kFrame};
};

// A frame saved in the settings file and the one the window opens with on these screens.
struct ScreenCase {
    const char* what;
    std::vector<ui::Rect> screens;
    ui::Rect saved;
    ui::Rect shown;
};
// Rects read left, top, width, height. The first screen acts as the primary, the one a lost frame
// falls back to. The second lies left of it and reaches 200 pixels higher, spanning x -1280 to 0
// and y -200 to 824.
const std::vector<ui::Rect> two_screens{{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}};

// Starts the probe form on `screens` with the frame a settings file saved, as the clock's
// start restores it inside OnCreate, and expects the window and the form to end up at `shown`.
void ExpectShownAt(const std::vector<ui::Rect>& screens, const ui::Rect& saved, const ui::Rect& shown,
                   const char* what)
{
    // A second application for this call alone. Constructing it resets the probe log and
    // ProbeForm, so each case starts with a new form on a backend that reports only these screens.
    ProbeApplication fresh{kFrame};
    fresh.Backend().screens = screens;
    // One SetBounds call, so position and size change together. The lambda holds `saved` by
    // reference, which stays alive until Run returns.
    Probe().on_create = [&] { ProbeForm->SetBounds(saved.left, saved.top, saved.width, saved.height); };
    Application->CreateForm(ProbeForm);
    Application->Run();
    // Both the native window and the form's own bounds are checked, so a frame adjusted on only
    // one side fails.
    EXPECT_EQ(fresh.Window().Frame(), shown) << what;
    EXPECT_EQ((ui::Rect{ProbeForm->Left(), ProbeForm->Top(), ProbeForm->Width(), ProbeForm->Height()}), shown)
        << what;
}

// CreateForm only records the request: nothing is built, no window is made and no event runs until
// Run.
TEST_F(FormLifecycle, CreateFormBeforeRunOnlyRegisters)
{
    Application->CreateForm(ProbeForm);
    EXPECT_EQ(ProbeForm, nullptr);
    EXPECT_EQ(app.Backend().WindowsCreated(), 0);
    EXPECT_TRUE(Probe().log.empty());
}

TEST_F(FormLifecycle, RunCreatesShowsAndLoops)
{
    // A script step runs inside the backend's loop, so its entry shows where the loop starts
    // relative to the creation events.
    app.Backend().script = {[&] { Probe().log.push_back("loop"); }};
    Application->CreateForm(ProbeForm);
    Application->Run();

    // The reference is set while the creation events run; OnResize follows OnCreate once,
    // then the window is shown before the loop starts.
    EXPECT_EQ(Probe().log,
              (Log{"create client=200x160", "resize client=200x160", "show client=200x160", "loop"}));
    ASSERT_NE(ProbeForm, nullptr);
    // The form created through CreateForm becomes the main form.
    EXPECT_EQ(Application->MainForm(), ProbeForm);
    EXPECT_TRUE(app.Window().Shown());
    EXPECT_EQ(app.Window().Title(), u"時計");
    // The outer frame carries the decoration around the stored client size.
    EXPECT_EQ(app.Window().Frame(), (ui::Rect{0, 0, 202, 181}));
    // Width and Height report the outer frame, not the 200x160 client that the events log.
    EXPECT_EQ(ProbeForm->Width(), 202);
    EXPECT_EQ(ProbeForm->Height(), 181);
}

// Bounds are assigned one at a time during OnCreate. A change of left or top alone fires nothing,
// each change of client size fires OnResize at once, and one OnResize follows OnCreate in every
// case. For width and height: SetWidth(302) makes the client 300x160, SetHeight(221) makes it
// 300x200 (221-21), then the resize after OnCreate repeats 300x200.
TEST_F(FormLifecycle, BoundsSetDuringCreationResizeAtOnce)
{
    struct Case {
        const char* what;
        ui::Rect bounds;
        Log expected;
    };
    const Case cases[] = {
        {"same bounds",
         {0, 0, 202, 181},
         {"create client=200x160", "resize client=200x160", "show client=200x160"}},
        {"position only",
         {30, 40, 202, 181},
         {"create client=200x160", "resize client=200x160", "show client=200x160"}},
        {"width and height",
         {0, 0, 302, 221},
         {"create client=200x160", "resize client=300x160", "resize client=300x200", "resize client=300x200",
          "show client=300x200"}},
        {"height only",
         {0, 0, 202, 121},
         {"create client=200x160", "resize client=200x100", "resize client=200x100", "show client=200x100"}},
    };
    for (const Case& c : cases) {
        // A fresh application per case, since each needs its own form, window and empty log.
        ProbeApplication fresh{kFrame};
        Probe().on_create = [&] {
            ProbeForm->SetLeft(c.bounds.left);
            ProbeForm->SetTop(c.bounds.top);
            ProbeForm->SetWidth(c.bounds.width);
            ProbeForm->SetHeight(c.bounds.height);
        };
        Application->CreateForm(ProbeForm);
        Application->Run();
        EXPECT_EQ(Probe().log, c.expected) << c.what;
        // The window opens with exactly the assigned frame, position included.
        EXPECT_EQ(fresh.Window().Frame(), c.bounds) << c.what;
    }
}

// SetWidth(302) fires OnResize, which raises. The catch ends the block, so the width stays
// assigned while SetHeight never runs and the height stays 181. The second 300x160 entry is the
// resize after OnCreate.
TEST_F(FormLifecycle, AResizeHandlerThatRaisesLeavesTheAssignmentThatFiredIt)
{
    Probe().on_resize = [] { rtl::Raise<rtl::EConvertError>(u"bad size"); };
    Probe().on_create = [] {
        // A guarded block around the four assignments, as the settings are restored.
        try {
            ProbeForm->SetLeft(30);
            ProbeForm->SetTop(40);
            ProbeForm->SetWidth(302);
            ProbeForm->SetHeight(221);
        } catch (const rtl::EConvertError&) {
        }
        // Cleared before OnCreate returns, so the resize that follows OnCreate logs without
        // raising out of Run.
        Probe().on_resize = nullptr;
    };
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_EQ(Probe().log, (Log{"create client=200x160", "resize client=300x160", "resize client=300x160",
                                "show client=300x160"}));
    EXPECT_EQ(app.Window().Frame(), (ui::Rect{30, 40, 302, 181}));  // the height was never assigned
}

// The client is the frame less the decoration, floored at zero. A width of 0 gives a client width
// of 0 rather than -2, a height of -5 gives 0 rather than -26, and the client-aligned Label1
// shrinks to nothing.
TEST_F(FormLifecycle, BoundsTooSmallForTheDecorationLeaveNoNegativeClientArea)
{
    Probe().on_create = [] {
        ProbeForm->SetWidth(0);
        ProbeForm->SetHeight(-5);
    };
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_EQ(Probe().log, (Log{"create client=200x160", "resize client=0x160", "resize client=0x0",
                                "resize client=0x0", "show client=0x0"}));
    EXPECT_EQ(ProbeForm->Label1->BoundsRect(), (ui::RectF{0, 0, 0, 0}));
}

// A saved frame that overlaps no screen by even one pixel moves to the primary's top-left corner
// with its size kept, while a frame on any screen stays where it is. Edges are exclusive: "above
// every screen" ends at y -421+221 = -200, exactly where the second screen begins, so it touches
// nothing. An empty frame overlaps nothing, and with no screens listed the saved frame is kept.
TEST_F(FormLifecycle, AFrameOnNoScreenOpensOnThePrimaryOne)
{
    const ScreenCase cases[] = {
        {"on the screen to the left", two_screens, {-900, -150, 302, 221}, {-900, -150, 302, 221}},
        {"partly off the left edge", two_screens, {-1400, 500, 302, 221}, {-1400, 500, 302, 221}},
        {"one pixel on the primary", two_screens, {1919, 1079, 302, 221}, {1919, 1079, 302, 221}},
        {"right of every screen", two_screens, {1920, 10, 302, 221}, {0, 0, 302, 221}},
        {"above every screen", two_screens, {-100, -421, 302, 221}, {0, 0, 302, 221}},
        {"empty, far away", two_screens, {5000, 5000, 0, 0}, {0, 0, 0, 0}},
        {"the system names no screen", {}, {5000, 5000, 302, 221}, {5000, 5000, 302, 221}},
        {"a primary screen not at the origin", {{1920, 0, 1024, 768}}, {0, 0, 302, 221}, {1920, 0, 302, 221}},
    };
    // In each case the size changes from 202x181 inside OnCreate and once more after it, giving
    // two resizes; the move to the primary adds none.
    for (const ScreenCase& c : cases) {
        ExpectShownAt(c.screens, c.saved, c.shown, c.what);
        // Moving it is no resize: the one inside OnCreate and the one after it, no more.
        EXPECT_EQ(std::count_if(Probe().log.begin(), Probe().log.end(),
                                [](const std::string& entry) { return entry.starts_with("resize"); }),
                  2)
            << c.what;
    }
}

// A frame larger than the screen it lies mostly on is cut to that screen's size before OnShow,
// with its position kept. In "mostly on the other", the second screen covers 1200x924 of the frame
// and the primary only 300x1080, so the frame takes 1280x1024. A screen listed from y 30 with 1050
// rows caps the height at 1050. A frame on no screen moves to the primary first; with no screens,
// nothing changes.
TEST_F(FormLifecycle, ASizeLargerThanItsScreenShrinksToItBeforeTheShow)
{
    constexpr int kHuge = std::numeric_limits<int>::max();
    const ScreenCase cases[] = {
        {"both sizes huge", {{0, 0, 1920, 1080}}, {0, 0, kHuge, kHuge}, {0, 0, 1920, 1080}},
        {"the width only", {{0, 0, 1920, 1080}}, {0, 0, kHuge, 181}, {0, 0, 1920, 181}},
        {"the area less a panel", {{0, 30, 1920, 1050}}, {0, 30, 302, kHuge}, {0, 30, 302, 1050}},
        {"exactly the screen", {{0, 0, 1920, 1080}}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"far from the origin", {{0, 0, 1920, 1080}}, {1900, 1000, kHuge, kHuge}, {1900, 1000, 1920, 1080}},
        {"mostly on the primary", two_screens, {-1000, 0, 3000, 3000}, {-1000, 0, 1920, 1080}},
        {"mostly on the other", two_screens, {-1200, -100, 1500, 5000}, {-1200, -100, 1280, 1024}},
        {"on no screen", two_screens, {5000, 5000, kHuge, kHuge}, {0, 0, 1920, 1080}},
        {"the system names no screen", {}, {0, 0, kHuge, kHuge}, {0, 0, kHuge, kHuge}},
    };
    for (const ScreenCase& c : cases) {
        // The window was never asked for more than it shows, and the form holds what it shows.
        ExpectShownAt(c.screens, c.saved, c.shown, c.what);
        // The handlers saw the size the window shows before it was shown.
        const int client_height = std::max(0, c.shown.height - kFrame.top - kFrame.bottom);
        const std::string shown_client =
            "client=" + std::to_string(c.shown.width - kFrame.left - kFrame.right) + "x" +
            std::to_string(client_height);
        // The show is the last entry and already carries the shrunken client size.
        EXPECT_EQ(Probe().log.back(), "show " + shown_client) << c.what;
    }
}

// A raise in OnCreate leaves Run with that exception before OnResize, OnShow or the loop. It also
// destroys the window and leaves both ProbeForm and the main form null.
TEST_F(FormLifecycle, FailedCreationShowsNothingAndClearsTheReference)
{
    Probe().on_create = [] { rtl::Raise<rtl::EFCreateError>(u"cannot write"); };
    app.Backend().script = {[] { Probe().log.push_back("loop"); }};
    Application->CreateForm(ProbeForm);
    try {
        Application->Run();
        // Reached only if Run returns normally, which would mean the exception was swallowed.
        FAIL() << "Run returned";
    } catch (const rtl::EFCreateError& e) {
        EXPECT_EQ(e.Message(), u"cannot write");
    }
    EXPECT_EQ(Probe().log, (Log{"create client=200x160"}));  // no OnResize, no OnShow
    EXPECT_EQ(ProbeForm, nullptr);
    EXPECT_EQ(app.Backend().LastWindow(), nullptr);  // the half-built window is gone
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_FALSE(app.Backend().LoopRan());
}

// A form class whose class info names TFormWithoutLayout, a name under which ProbeApplication
// registers no layout.
class TFormWithoutLayout : public ui::TForm {
public:
    static const rtl::TClassInfo& StaticClass()
    {
        static const rtl::TClassInfo info{.name = u"TFormWithoutLayout", .parent = &ui::TForm::StaticClass};
        return info;
    }
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }
};

TEST_F(FormLifecycle, MissingLayoutRaisesResNotFound)
{
    // Run fills this only when creation succeeds; it stays null because the layout lookup fails.
    TFormWithoutLayout* form = nullptr;
    Application->CreateForm(form);
    try {
        Application->Run();
        FAIL() << "Run returned";
    } catch (const rtl::EResNotFound& e) {
        // The message begins with the class name the layout was looked up by.
        EXPECT_EQ(e.Message(), u"TFormWithoutLayout リソースが見つかりません");
    }
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app.Backend().LastWindow(), nullptr);
}

// The window manager moves and resizes the window as it is shown; PlaceOnShow is set from
// OnCreate, once the window exists. Its 302 width gives a 300x160 client. That is reported as a
// resize after the one following OnCreate and before OnShow, and the form takes the placed
// position.
TEST_F(FormLifecycle, WindowManagerResizingOnShowFiresResizeBeforeShow)
{
    Application->CreateForm(ProbeForm);
    ui::Rect placed{5, 6, 302, 181};
    Probe().on_create = [&] { app.Window().PlaceOnShow(placed); };
    Application->Run();
    EXPECT_EQ(Probe().log, (Log{"create client=200x160", "resize client=200x160", "resize client=300x160",
                                "show client=300x160"}));
    EXPECT_EQ(ProbeForm->Left(), 5);
    EXPECT_EQ(ProbeForm->Top(), 6);
}

// Frames reported by the window system while the loop runs. An unchanged frame or a pure move
// fires nothing, a width of 242 gives a 240x160 client, then a height of 201 gives 240x180.
TEST_F(FormLifecycle, ReportsFromTheWindowSystem)
{
    app.Backend().script = {
        [&] {
            app.Window().ReportFrame({0, 0, 202, 181});
        },  // what it already holds: nothing
        [&] {
            app.Window().ReportFrame({50, 30, 202, 181});
        },  // a move: no OnResize
        [&] {
            app.Window().ReportFrame({10, 30, 242, 181});
        },  // left edge dragged out
        [&] {
            app.Window().ReportFrame({10, 30, 242, 201});
        },  // bottom edge dragged down
    };
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_EQ(Probe().log, (Log{"create client=200x160", "resize client=200x160", "show client=200x160",
                                "resize client=240x160", "resize client=240x180"}));
    EXPECT_EQ((ui::Rect{ProbeForm->Left(), ProbeForm->Top(), ProbeForm->Width(), ProbeForm->Height()}),
              (ui::Rect{10, 30, 242, 201}));
    // Reports are stored, not sent back to the window.
    EXPECT_EQ(app.Window().Frame(), (ui::Rect{10, 30, 242, 201}));
}

// Extents learnt after the show. Equal ones change nothing. The thicker {2, 30, 2, 4} keep the
// 202x181 frame but shrink the client to 198x147 (202-2-2, 181-30-4), fire OnResize and re-lay the
// client-aligned Label1.
TEST_F(FormLifecycle, DecorationLearntLateRelaysTheControlsAndFiresResize)
{
    app.Backend().script = {
        [&] { app.Window().ReportFrameExtents(kFrame); },  // as assumed: nothing
        [&] {
            app.Window().ReportFrameExtents({2, 30, 2, 4});
        },  // thicker: the client shrinks
    };
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_EQ(Probe().log, (Log{"create client=200x160", "resize client=200x160", "show client=200x160",
                                "resize client=198x147"}));
    EXPECT_EQ(app.Window().Frame(), (ui::Rect{0, 0, 202, 181}));  // the bounds stay
    EXPECT_EQ(ProbeForm->Label1->BoundsRect(), (ui::RectF{0, 0, 198, 147}));
}

// A raise in OnShow leaves Run before the loop; the form was built by then, so ProbeForm stays
// set.
TEST_F(FormLifecycle, ShowHandlerFailureLeavesRunBeforeTheLoop)
{
    Probe().on_show = [] { rtl::Raise<rtl::EConvertError>(u"cannot start"); };
    Application->CreateForm(ProbeForm);
    EXPECT_THROW(Application->Run(), rtl::EConvertError);
    EXPECT_FALSE(app.Backend().LoopRan());
    EXPECT_NE(ProbeForm, nullptr);  // the form was built; only showing it failed
}

// A raise from OnResize while the loop runs is caught and shown in a message box with a full stop
// appended. The loop then goes on to the next step without terminating.
TEST_F(FormLifecycle, ResizeHandlerFailureAfterAUserResizeIsShownAndTheLoopGoesOn)
{
    bool shown = false;
    app.Backend().script = {
        [&] {
            // Set inside the first step, after creation, so the creation events run without it.
            Probe().on_resize = [] { rtl::Raise<rtl::Exception>(u"bad size"); };
            app.Window().ReportFrame({0, 0, 302, 181});
        },
        [&] { shown = true; },
    };
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_EQ(app.Backend().Messages(), (std::vector<std::u16string>{u"bad size."}));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Application->Terminated());
}

// One way of asking the main form to close, run against the scripted window, plus the name given
// to that test instance.
struct ClosePath {
    const char* name;
    std::function<void(testing_support::ScriptedWindow&)> close;
};

class FormClosing : public FormLifecycle, public ::testing::WithParamInterface<ClosePath> {};

// Both close paths fire OnClose once with caHide as the offered action, end the loop before any
// later step, and terminate with exit code 0.
TEST_P(FormClosing, ClosingFiresOnCloseOnceAndTerminates)
{
    ui::TCloseAction seen = ui::caNone;
    Probe().on_close = [&](ui::TCloseAction& action) { seen = action; };
    bool later_step = false;
    app.Backend().script = {[&] { GetParam().close(app.Window()); }, [&] { later_step = true; }};
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_EQ(Probe().log.back(), "close client=200x160");
    EXPECT_EQ(std::count(Probe().log.begin(), Probe().log.end(), "close client=200x160"), 1);
    EXPECT_EQ(seen, ui::caHide);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(later_step);
    EXPECT_EQ(rtl::ExitCode(), 0);
}

TEST_P(FormClosing, NoneKeepsTheApplicationRunning)
{
    // caNone cancels the close, so the application keeps running and the next step runs.
    Probe().on_close = [](ui::TCloseAction& action) { action = ui::caNone; };
    bool later_step = false;
    app.Backend().script = {[&] { GetParam().close(app.Window()); }, [&] { later_step = true; }};
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_TRUE(later_step);
    EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(ClosePaths, FormClosing,
                         ::testing::Values(ClosePath{"CloseButton",
                                                     [](auto& window) { window.PressCloseButton(); }},
                                           ClosePath{"CtrlW",
                                                     [](auto& window) {
                                                         // The fields after the key read ctrl, shift, alt, as
                                                         // the key comments below show; here only Ctrl is
                                                         // held.
                                                         window.PressKey({U'W', true});
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl+Q terminates without OnClose, so the show is still the last entry.
TEST_F(FormLifecycle, CtrlQTerminatesWithoutClosing)
{
    app.Backend().script = {[&] { app.Window().PressKey({U'Q', true}); }};
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_EQ(Probe().log.back(), "show client=200x160");
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(rtl::ExitCode(), 0);
}

// Only Ctrl with W or Q and no other modifier acts. Plain W, Ctrl+Shift+W, Ctrl+Alt+Q and Ctrl+X
// all leave the application running and fire no close.
TEST_F(FormLifecycle, OnlyPlainControlLettersAreDefaultKeys)
{
    app.Backend().script = {[&] {
        app.Window().PressKey({U'W', false});
        app.Window().PressKey({U'W', true, true});         // Ctrl+Shift+W
        app.Window().PressKey({U'Q', true, false, true});  // Ctrl+Alt+Q
        app.Window().PressKey({U'X', true});
    }};
    Application->CreateForm(ProbeForm);
    Application->Run();
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(Probe().log.back(), "show client=200x160");
}

// The timer ticks every 500 ms from OnShow, so the first step's 1000 ms gives two ticks. The close
// button's failed OnClose hides the window, shows the message with a full stop and ends with
// status 1. The 2000 ms, frame report and Ctrl+Q that happen while the box is up reach no handler,
// so the tick count stays at two.
TEST_F(FormLifecycle, FailedCloseFromTheCloseButtonHidesTheWindowShowsTheMessageThenEndsWithStatusOne)
{
    Probe().on_show = [] {
        ProbeForm->Timer1->SetInterval(500);
        ProbeForm->Timer1->SetEnabled(true);
    };
    Probe().on_close = [](ui::TCloseAction&) {
        rtl::Raise<rtl::EFCreateError>(u"ファイルを作成できません。");
    };
    // Starts true so the check below fails if the message hook never runs.
    bool shown_behind_the_message = true;
    Log log_at_the_message;
    app.Backend().on_message = [&](const ui::UnicodeString&) {
        shown_behind_the_message = app.Window().Shown();
        log_at_the_message = Probe().log;
        // The box stays up a while; the window system goes on with its timers and reports.
        app.Backend().Advance(2000);
        app.Window().ReportFrame({40, 50, 302, 221});
        app.Window().PressKey({U'Q', true});
    };
    bool later_step = false;
    app.Backend().script = {[&] { app.Backend().Advance(1000); }, [&] { app.Window().PressCloseButton(); },
                            [&] { later_step = true; }};
    Application->CreateForm(ProbeForm);
    Application->Run();
    // "。" sorts after ".", so the box appends one.
    EXPECT_EQ(app.Backend().Messages(), (std::vector<std::u16string>{u"ファイルを作成できません。."}));
    EXPECT_FALSE(shown_behind_the_message);
    EXPECT_EQ(Probe().log.back(), "close client=200x160");
    EXPECT_EQ(std::count(Probe().log.begin(), Probe().log.end(), "timer"), 2);
    // Nothing of the form ran while the message was up.
    EXPECT_EQ(Probe().log, log_at_the_message);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(later_step);
    EXPECT_EQ(rtl::ExitCode(), 1);
}

// Unlike the close button, a failed close from Ctrl+W lets the exception leave Run with no message
// box.
TEST_F(FormLifecycle, FailedCloseFromCtrlWLeavesRun)
{
    Probe().on_close = [](ui::TCloseAction&) { rtl::Raise<rtl::EFCreateError>(u"cannot write"); };
    bool later_step = false;
    app.Backend().script = {[&] { app.Window().PressKey({U'W', true}); }, [&] { later_step = true; }};
    Application->CreateForm(ProbeForm);
    EXPECT_THROW(Application->Run(), rtl::EFCreateError);
    EXPECT_TRUE(app.Backend().Messages().empty());
    EXPECT_FALSE(later_step);
}

// A raise from the first tick at 500 ms leaves Run at once; no second tick or later step follows.
TEST_F(FormLifecycle, TimerTickFailureLeavesRunAndNothingRunsAfterIt)
{
    Probe().on_show = [] {
        ProbeForm->Timer1->SetInterval(500);
        ProbeForm->Timer1->SetEnabled(true);
    };
    Probe().on_timer = [] { rtl::Raise<rtl::EConvertError>(u"bad time"); };
    bool later_step = false;
    app.Backend().script = {[&] { app.Backend().Advance(500); }, [&] { later_step = true; }};
    Application->CreateForm(ProbeForm);
    EXPECT_THROW(Application->Run(), rtl::EConvertError);
    EXPECT_EQ(std::count(Probe().log.begin(), Probe().log.end(), "timer"), 1);
    EXPECT_FALSE(later_step);
}

// A non-empty message gets one "." appended when its last character sorts after ".". So "a", "9"
// and "。" get one, while ".", ")", "!" and a space do not; an empty message stays empty.
TEST_F(FormLifecycle, MessageBoxFullStopRule)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"", u""},
        {u"done.", u"done."},
        {u"(x)", u"(x)"},
        {u"hey!", u"hey!"},
        {u"trailing ", u"trailing "},
        {u"a", u"a."},
        {u"終わり。", u"終わり。."},
        {u"9", u"9."},
    };
    for (const auto& [message, shown] : cases)
        Application->ShowException(message);
    // Built from the second members in case order, matching the order in which Messages records
    // each box shown.
    std::vector<std::u16string> expected;
    for (const auto& c : cases)
        expected.push_back(c.second);
    EXPECT_EQ(app.Backend().Messages(), expected);
}

}  // namespace
