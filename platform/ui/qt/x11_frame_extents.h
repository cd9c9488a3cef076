#pragma once
// Asking an X11 window manager, before a window is mapped, which frame it will give it
// (_NET_REQUEST_FRAME_EXTENTS, answered by setting _NET_FRAME_EXTENTS on the window).
//
// The question goes over a connection of its own: Qt owns the event queue of its connection.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/backend.h"

struct xcb_connection_t;

namespace ui::qt {

// The extents in device pixels that the window manager announces for `window` on the display
// named by $DISPLAY, waiting at most `timeout` for the answer. `creator` is the connection
// that created the window. None when there is no window manager, it does not offer the
// request, or it neither answers in time nor answered before. `meanwhile`, if given, runs
// once the question is out, so that other start-up work fills the wait for the answer.
std::optional<Margins> RequestFrameExtents(std::uint32_t window, xcb_connection_t* creator,
                                           std::chrono::milliseconds timeout,
                                           const std::function<void()>& meanwhile = {});

}  // namespace ui::qt
