/*
 * Reads the three windowing variables and picks Qt's platform before Qt starts, so an unreachable
 * display ends in an EDisplayError message. ChoosePlatform leaves any user choice other than a
 * plain X11 one to Qt untouched, checks a plain X11 choice against its display, and otherwise
 * forces X11 when the display answers. The Describe functions build the messages for failures
 * found later.
 */
#include "platform/ui/qt/platform_choice.h"

#include <cstdlib>
#include <string_view>

#include "platform/rtl/core/exceptions.h"

namespace ui::qt {
namespace {

constexpr std::string_view kX11Platform = "xcb";

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so unset and empty are treated alike.
    return value != nullptr ? value : "";
}

// QT_QPA_PLATFORM is a platform name with optional ":options", or a ';'-separated list that
// Qt tries in turn; only a plain X11 choice is certain to need an X display.
bool ChoosesOnlyX11(std::string_view platform)
{
    if (platform.find(';') != std::string_view::npos) return false;
    // With no ':' find gives npos and substr keeps the whole string, so both "xcb" and "xcb:opts"
    // match.
    return platform.substr(0, platform.find(':')) == kX11Platform;
}

rtl::UnicodeString CannotConnect(const std::string& display)
{
    return rtl::FormatMessage(u"ディスプレイ %s に接続できません", {rtl::FromSystemBytes(display)});
}

}  // namespace

WindowingEnvironment ReadWindowingEnvironment()
{
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

PlatformChoice ChoosePlatform(const WindowingEnvironment& environment, const X11DisplayProbe& x11_answers)
{
    const std::string& display = environment.x11_display;
    if (!environment.qt_platform.empty()) {
        // Any other user choice goes to Qt as it stands, and the probe never runs.
        if (!ChoosesOnlyX11(environment.qt_platform)) return {};
        if (display.empty()) return {{}, u"ディスプレイが指定されていません (DISPLAY が空です)"};
        if (!x11_answers(display)) return {{}, CannotConnect(display)};
        // No platform is passed because the user's variable already names X11.
        return {};
    }
    // The probe runs only when DISPLAY is set.
    if (!display.empty() && x11_answers(display)) return {std::string(kX11Platform), {}};
    // A Wayland compositor may still be there for Qt's own Wayland platform.
    if (!environment.wayland_display.empty()) return {};
    if (!display.empty()) return {{}, CannotConnect(display)};
    return {{}, u"ディスプレイが指定されていません (DISPLAY も WAYLAND_DISPLAY も空です)"};
}

rtl::UnicodeString DescribePlatformStartFailure(const WindowingEnvironment& environment)
{
    rtl::UnicodeString settings;
    const auto add = [&settings](std::u16string_view name, const std::string& value) {
        // Unset variables are left out; the others are joined as "QT_QPA_PLATFORM=xcb,
        // DISPLAY=:0".
        if (value.empty()) return;
        if (!settings.empty()) settings += u", ";
        settings += name;
        settings += u'=';
        settings += rtl::FromSystemBytes(value);
    };
    add(u"QT_QPA_PLATFORM", environment.qt_platform);
    add(u"WAYLAND_DISPLAY", environment.wayland_display);
    add(u"DISPLAY", environment.x11_display);
    return rtl::FormatMessage(u"ウィンドウシステムに接続できません (%s)", {settings});
}

rtl::UnicodeString DescribeLostDisplay(const std::string& display)
{
    return rtl::FormatMessage(u"ディスプレイ %s との接続が切れました", {rtl::FromSystemBytes(display)});
}

}  // namespace ui::qt
