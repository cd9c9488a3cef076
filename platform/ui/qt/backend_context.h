#pragma once
// State that the backend shares with the windows and timers it creates.

#include <optional>

#include "platform/ui/backend.h"

namespace ui::qt {

struct BackendContext {
    // Set by Quit: from then on nothing calls back into the framework.
    bool quitting = false;
    // True on the X11 (xcb) platform, where the window manager can be asked for its frame.
    bool x11 = false;
    // The decoration most recently learnt from any window, for windows not framed yet.
    std::optional<Margins> last_known_extents;
};

// Runs a framework callback. The framework promises its callbacks do not throw; should one
// throw anyway, the program ends here rather than unwinding through Qt, which cannot take it.
template <typename Callback>
void Deliver(Callback&& callback) noexcept
{
    callback();
}

}  // namespace ui::qt
