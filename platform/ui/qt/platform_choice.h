#pragma once
// Which of Qt's platforms the clock runs on, decided before Qt starts, so that a desktop that
// cannot be reached ends in the run-time library's report instead of Qt's abort.

#include <functional>
#include <optional>
#include <string>

#include "platform/rtl/core/ustring.h"

namespace ui::qt {

// The environment variables that pick and reach a windowing system.
struct WindowingEnvironment {
    std::string qt_platform;      // QT_QPA_PLATFORM: the user's choice of Qt platform
    std::string x11_display;      // DISPLAY
    std::string wayland_display;  // WAYLAND_DISPLAY
};

WindowingEnvironment ReadWindowingEnvironment();

struct PlatformChoice {
    // Passed to Qt as its platform; empty leaves the choice to Qt (the user's, or its default).
    std::string platform;
    // Set when no windowing system can be reached: why, naming the display that was tried.
    std::optional<rtl::UnicodeString> failure;
};

// Answers whether an X server accepts a connection to the named display.
using X11DisplayProbe = std::function<bool(const std::string& display)>;

// X11 wherever an X display answers (under a Wayland session that is XWayland, where windows
// can be placed and their positions read back); a platform the user chose stays chosen.
// The probe runs only when the answer matters.
PlatformChoice ChoosePlatform(const WindowingEnvironment& environment, const X11DisplayProbe& x11_answers);

// Why the windowing system could not be started after all (Qt itself failed to), naming the
// platform and the displays that were set.
rtl::UnicodeString DescribePlatformStartFailure(const WindowingEnvironment& environment);

// The X server of `display` went away while the program ran.
rtl::UnicodeString DescribeLostDisplay(const std::string& display);

}  // namespace ui::qt
