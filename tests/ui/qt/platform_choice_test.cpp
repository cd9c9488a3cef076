/*
 * Checks that ChoosePlatform forces the X11 platform "xcb" only when the user set no platform and
 * the DISPLAY answers a probe. In every other case it leaves the choice to Qt or the user, or it
 * reports why no display can be used. Each case runs with a fake probe that records which displays
 * were asked. DescribePlatformStartFailure is checked to name only the variables that were set.
 * The environment is given in order as QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY.
 */
#include "platform/ui/qt/platform_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using ui::qt::ChoosePlatform;
using ui::qt::DescribePlatformStartFailure;
using ui::qt::WindowingEnvironment;

// One scenario: the environment, which displays the fake probe reports as answering, and the
// expected platform, failure text and probe calls.
struct Case {
    const char* what;
    WindowingEnvironment environment;
    // Displays for which the probe returns true; any other display counts as having no server.
    std::set<std::string> answering_displays;
    // Expected forced platform; empty where the user's setting or Qt's default is left to apply.
    std::string platform;
    std::u16string failure;  // empty: none
    // Displays the probe must be asked for, in order; empty means it must not be called at all.
    std::vector<std::string> probed;
};

TEST(PlatformChoice, FollowsTheUserAndPrefersAnAnsweringXDisplay)
{
    const Case cases[] = {
        {"plain X11 desktop", {"", ":0", ""}, {":0"}, "xcb", u"", {":0"}},
        {"Wayland session with XWayland", {"", ":1", "wayland-0"}, {":1"}, "xcb", u"", {":1"}},
        {"Wayland session whose XWayland does not answer: Qt's own Wayland platform",
         {"", ":1", "wayland-0"},
         {},
         "",
         u"",
         {":1"}},
        {"Wayland alone", {"", "", "wayland-0"}, {}, "", u"", {}},
        {"the user's platform is kept, nothing is probed",
         {"wayland", ":0", "wayland-0"},
         {":0"},
         "",
         u"",
         {}},
        {"offscreen needs no display", {"offscreen", "", ""}, {}, "", u"", {}},
        {"a list of platforms is Qt's to try", {"xcb;offscreen", ":77", ""}, {}, "", u"", {}},
        {"the user's X11 with an answering display", {"xcb", ":0", "wayland-0"}, {":0"}, "", u"", {":0"}},
        {"the user's X11 with options", {"xcb:nomitshm", ":0", ""}, {":0"}, "", u"", {":0"}},
        {"no server behind the display",
         {"", ":77", ""},
         {},
         "",
         u"ディスプレイ :77 に接続できません",
         {":77"}},
        {"the user's X11, no server behind the display",
         {"xcb", ":77", "wayland-0"},
         {},
         "",
         u"ディスプレイ :77 に接続できません",
         {":77"}},
        {"the user's X11 without a display",
         {"xcb", "", ""},
         {},
         "",
         u"ディスプレイが指定されていません (DISPLAY が空です)",
         {}},
        {"no display at all",
         {"", "", ""},
         {},
         "",
         u"ディスプレイが指定されていません (DISPLAY も WAYLAND_DISPLAY も空です)",
         {}},
    };
    for (const Case& c : cases) {
        // Labels every failed expectation with the case's description, since one loop runs all
        // cases.
        SCOPED_TRACE(c.what);
        std::vector<std::string> probed;
        // The probe logs each display it is asked about before answering, so the number and order
        // of probes can be checked as well as the result.
        const auto choice = ChoosePlatform(c.environment, [&](const std::string& display) {
            probed.push_back(display);
            return c.answering_displays.contains(display);
        });
        EXPECT_EQ(choice.platform, c.platform);
        EXPECT_EQ(choice.failure.value_or(u""), c.failure);
        // Presence is checked on its own because an engaged but empty failure would still pass the
        // text comparison above.
        EXPECT_EQ(choice.failure.has_value(), !c.failure.empty());
        EXPECT_EQ(probed, c.probed);
    }
}

// Only set variables appear, WAYLAND_DISPLAY before DISPLAY.
TEST(PlatformChoice, StartFailureNamesWhatWasSet)
{
    EXPECT_EQ(DescribePlatformStartFailure({"", ":77", "wayland-9"}),
              u"ウィンドウシステムに接続できません (WAYLAND_DISPLAY=wayland-9, DISPLAY=:77)");
    EXPECT_EQ(DescribePlatformStartFailure({"wayland", "", ""}),
              u"ウィンドウシステムに接続できません (QT_QPA_PLATFORM=wayland)");
}

}  // namespace
