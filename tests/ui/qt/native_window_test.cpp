// A native window against Qt's offscreen platform: where its frame lands, what it reports and
// when, and how the close button and keys reach the framework.

#include <QShortcut>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include "platform/ui/qt/frame_geometry.h"
#include "tests/ui/qt/qt_backend_fixture.h"

namespace qt_backend_test {
namespace {

using ui::KeyStroke;
using ui::Margins;
using ui::Rect;

// The client rectangle Qt must hold for `outer` under `margins`: a frame without room for a
// client still gets a 1 by 1 client.
QRect ExpectedClient(const Rect& outer, const Margins& margins)
{
    // Each side is clamped separately: outer {10, 20, 0, 0} gives a client at (10 + left, 20 +
    // top) of size 1 by 1, since 0 minus the margins is below 1.
    return {outer.left + margins.left, outer.top + margins.top,
            std::max(1, outer.width - margins.left - margins.right),
            std::max(1, outer.height - margins.top - margins.bottom)};
}

// Each test gets a fresh window that reports into `events`. TearDown destroys the window before
// the base fixture tears down, so the window never outlives the backend that made it.
class NativeWindowTest : public QtBackendTest {
protected:
    void SetUp() override
    {
        QtBackendTest::SetUp();
        window = backend().CreateNativeWindow(events);
    }
    void TearDown() override
    {
        window.reset();
        QtBackendTest::TearDown();
    }

    // Pump lets Qt deliver the events that Show queued before the test looks at the window.
    void ShowAndSettle()
    {
        window->Show();
        Pump();
    }

    RecordingEvents events;
    std::unique_ptr<ui::NativeWindow> window;
};

struct FrameCase {
    const char* name;
    Rect outer;
    bool kept_on_show;  // every platform leaves such a frame as it is
};

// gtest prints a case by its name rather than its bytes.
void PrintTo(const FrameCase& frame_case, std::ostream* out)
{
    *out << frame_case.name;
}

class FrameRoundTrip : public NativeWindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameRoundTrip, TheOuterFrameLandsWhereAskedHiddenAndShown)
{
    const Rect outer = GetParam().outer;
    const Margins margins = PlatformFrameMargins();
    // Before any frame is set, the extents the window reports must equal the platform's margins.
    EXPECT_EQ(window->FrameExtents(), margins);

    window->SetFrame(outer);
    QWidget& widget = OnlyWindowWidget();
    EXPECT_EQ(window->Frame(), outer);
    // Qt's widget geometry is the client area, so it must be the outer frame less the margins.
    EXPECT_EQ(widget.geometry(), ExpectedClient(outer, margins));

    // Shown, the window system may put the window elsewhere (keep it on the screen, give it
    // a minimum size). What it made by the time the show returns is the window's frame then;
    // what it changes later is reported, once.
    window->Show();
    // Read before Pump, so it holds the frame as the show returned it, before queued window system
    // events arrive.
    const Rect at_show = window->Frame();
    Pump();
    const QRect made = widget.frameGeometry();
    const Rect shown{made.x(), made.y(), made.width(), made.height()};
    if (GetParam().kept_on_show) {
        EXPECT_EQ(shown, outer);
    }
    EXPECT_EQ(window->Frame(), shown);
    // Exactly one report is expected when the frame changed after the show returned, and none when
    // it did not.
    const std::vector<std::string> reports =
        shown == at_show ? std::vector<std::string>{} : std::vector<std::string>{"frame " + Describe(shown)};
    EXPECT_EQ(events.log, reports);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameRoundTrip,
                         ::testing::Values(FrameCase{"Ordinary", {100, 80, 300, 200}, true},
                                           FrameCase{"LeftOfAndAboveTheScreen", {-250, -40, 120, 90}, false},
                                           FrameCase{"NoRoomForAClient", {10, 20, 0, 0}, false},
                                           FrameCase{"JustTheDecoration", {30, 40, 4, 4}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogicalPixels, DevicePixelsOnAScaledDisplayRoundToTheNearestHalvesToEven)
{
    struct Case {
        int device;
        double ratio;
        int logical;
    };
    // Half-way cases go to the even neighbour: 21/2 = 10.5 gives 10, 23/2 = 11.5 gives 12, 2/4 =
    // 0.5 gives 0, 6/4 = 1.5 gives 2. Others round to the nearest: 16/1.5 = 10.67 gives 11, 17/1.5
    // = 11.33 gives 11.
    const Case cases[] = {
        {21, 2.0, 10},   {23, 2.0, 12}, {-21, 2.0, -10}, {-23, 2.0, -12}, {16, 1.5, 11},
        {17, 1.5, 11},   {15, 1.5, 10}, {300, 1.0, 300}, {-7, 1.0, -7},   {5, 1.25, 4},
        {1, 4.0 / 3, 1}, {2, 4.0, 0},   {6, 4.0, 2},     {0, 1.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::qt::ToLogicalPixels(c.device, c.ratio), c.logical) << c.device << " / " << c.ratio;
}

TEST_F(NativeWindowTest, AFrameWithoutRoomForAClientIsKeptAsAskedUntilTheSystemReportsWhatItMade)
{
    window->SetFrame({100, 80, 300, 200});
    ShowAndSettle();
    QWidget& widget = OnlyWindowWidget();

    window->SetFrame({50, 60, 0, 0});
    EXPECT_TRUE(events.log.empty()) << "called back from inside SetFrame";
    // Until the system answers, Frame returns the 0 by 0 rectangle as asked, not a clamped one.
    EXPECT_EQ(window->Frame(), (Rect{50, 60, 0, 0}));

    Pump();
    const QRect made = widget.frameGeometry();
    // The window system is expected to have given the window a real width, not the 0 asked for.
    ASSERT_GT(made.width(), 0);
    EXPECT_EQ(events.log, std::vector<std::string>{
                              "frame " + Describe({made.x(), made.y(), made.width(), made.height()})});
    EXPECT_EQ(window->Frame(), (Rect{made.x(), made.y(), made.width(), made.height()}));
}

TEST_F(NativeWindowTest, EachMoveOrResizeByTheWindowSystemIsReportedOnceAsTheNewOuterFrame)
{
    window->SetFrame({100, 80, 300, 200});
    ShowAndSettle();
    QWidget& widget = OnlyWindowWidget();
    const Margins m = PlatformFrameMargins();

    widget.move(400, 300);  // a window's position in Qt is its frame's
    Pump();
    const Rect moved{400, 300, 300, 200};
    EXPECT_EQ(events.log, std::vector<std::string>{"frame " + Describe(moved)});
    EXPECT_EQ(window->Frame(), moved);

    events.log.clear();
    widget.resize(250, 150);  // the client's size
    Pump();
    // Resizing keeps the position; the outer size is the client size plus the margins on each
    // side.
    const Rect resized{400, 300, 250 + m.left + m.right, 150 + m.top + m.bottom};
    EXPECT_EQ(events.log, std::vector<std::string>{"frame " + Describe(resized)});
    EXPECT_EQ(window->Frame(), resized);
}

TEST_F(NativeWindowTest, NothingIsReportedBeforeTheWindowIsShown)
{
    window->SetFrame({100, 80, 300, 200});
    QWidget& widget = OnlyWindowWidget();
    // A move while hidden must produce no report, even once the events are pumped.
    widget.move(5, 5);
    Pump();
    EXPECT_TRUE(events.log.empty());
}

TEST_F(NativeWindowTest, ShowingAndMovingTheWindowNeverCallsBackFromInsideTheRequest)
{
    window->SetFrame({100, 80, 300, 200});
    window->Show();
    EXPECT_TRUE(events.log.empty());
    window->SetFrame({120, 90, 310, 210});
    EXPECT_TRUE(events.log.empty());
    Pump();
    // The window system kept what was asked, so there is nothing to report afterwards either.
    EXPECT_TRUE(events.log.empty()) << events.log.front();
    // The frame geometry Qt reports equals the outer rectangle asked for.
    EXPECT_EQ(OnlyWindowWidget().frameGeometry(), QRect(120, 90, 310, 210));
}

TEST_F(NativeWindowTest, TheCloseButtonOnlyAsksTheFramework)
{
    window->SetFrame({100, 80, 300, 200});
    ShowAndSettle();
    QWidget& widget = OnlyWindowWidget();

    widget.windowHandle()->close();  // what the window manager's close button does
    // Closing the widget directly is refused too; each attempt is only passed on as a "close"
    // event.
    EXPECT_FALSE(widget.close());
    Pump();

    // Both close attempts reach the framework, and the window stays visible because nothing acted
    // on them.
    EXPECT_EQ(events.log, (std::vector<std::string>{"close", "close"}));
    EXPECT_TRUE(widget.isVisible());
}

TEST_F(NativeWindowTest, AHiddenWindowLeavesTheScreen)
{
    window->SetFrame({100, 80, 300, 200});
    ShowAndSettle();
    QWidget& widget = OnlyWindowWidget();

    window->Hide();
    Pump();
    EXPECT_FALSE(widget.isVisible());
    EXPECT_FALSE(widget.windowHandle()->isVisible());
    EXPECT_TRUE(events.log.empty()) << events.log.front();
}

TEST_F(NativeWindowTest, TheWindowMayBeDestroyedFromItsOwnCloseRequest)
{
    window->SetFrame({100, 80, 300, 200});
    ShowAndSettle();
    QWidget& widget = OnlyWindowWidget();
    // The callback destroys the window while its own close is being handled; the test expects that
    // to finish without further events.
    events.on_close = [this] { window.reset(); };

    widget.windowHandle()->close();
    Pump();

    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(events.log, std::vector<std::string>{"close"});
}

TEST_F(NativeWindowTest, TheTitleKeepsEveryUtf16CodeUnit)
{
    const ui::UnicodeString title = u"時計 \xD800!";  // a lone surrogate among the rest
    window->SetTitle(title);
    const QString shown = OnlyWindowWidget().windowTitle();
    // Compares UTF-16 code units one for one, using QString::size, which counts code units, so the
    // lone surrogate must survive unchanged.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(shown.utf16()), shown.size()), title);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyStroke expected;
};

void PrintTo(const KeyCase& key_case, std::ostream* out)
{
    *out << key_case.name;
}

class KeyPresses : public NativeWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyPresses, ReachTheFrameworkAsUpperCaseLettersWithTheirModifiers)
{
    window->SetFrame({100, 80, 300, 200});
    ShowAndSettle();

    QTest::keyClick(&OnlyWindowWidget(), GetParam().key, GetParam().modifiers);

    // Pressing the modifiers comes first, as keys of their own.
    ASSERT_FALSE(events.keys.empty());
    const KeyStroke& got = events.keys.back();
    const KeyStroke& want = GetParam().expected;
    // KeyStroke is compared field by field.
    EXPECT_EQ(got.key, want.key);
    EXPECT_EQ(got.control, want.control);
    EXPECT_EQ(got.shift, want.shift);
    EXPECT_EQ(got.alt, want.alt);
    EXPECT_EQ(got.meta, want.meta);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPresses,
    ::testing::Values(
        KeyCase{"CtrlW", Qt::Key_W, Qt::ControlModifier, {U'W', true, false, false, false}},
        KeyCase{"CtrlQ", Qt::Key_Q, Qt::ControlModifier, {U'Q', true, false, false, false}},
        KeyCase{"PlainLetter", Qt::Key_A, Qt::NoModifier, {U'A', false, false, false, false}},
        KeyCase{"ShiftedLetter", Qt::Key_Z, Qt::ShiftModifier, {U'Z', false, true, false, false}},
        KeyCase{
            "AltMetaLetter", Qt::Key_K, Qt::AltModifier | Qt::MetaModifier, {U'K', false, false, true, true}},
        KeyCase{"FunctionKey", Qt::Key_F5, Qt::ControlModifier, {0, true, false, false, false}},
        KeyCase{"Digit", Qt::Key_5, Qt::NoModifier, {0, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeWindowTest, ShortcutsOfTheWindowDoNotTakeTheFrameworksDefaultKeys)
{
    window->SetFrame({100, 80, 300, 200});
    ShowAndSettle();
    QWidget& widget = OnlyWindowWidget();
    // Qt's default shortcut context only fires in the active window, so the test waits for
    // activation before checking that the shortcuts stay silent.
    ASSERT_TRUE(PumpUntil([&] { return widget.isActiveWindow(); }));

    int shortcuts_fired = 0;
    for (const char* sequence : {"Ctrl+W", "Ctrl+Q"}) {
        // Parented to the widget, so Qt deletes each shortcut along with the widget.
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(sequence)), &widget);
        QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts_fired; });
    }

    QTest::keyClick(&widget, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(shortcuts_fired, 0);
    std::u32string letters;
    for (const KeyStroke& key : events.keys)
        if (key.key != 0 && key.control) letters += key.key;
    EXPECT_EQ(letters, U"WQ");
}

}  // namespace
}  // namespace qt_backend_test
