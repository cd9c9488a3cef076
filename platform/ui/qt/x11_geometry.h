#pragma once
// The X server's own word on where a window is, for when Qt's cached geometry lags behind a
// window manager that is still framing or moving the window.

#include <QRect>

#include <chrono>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace ui::qt {

// The window's rectangle in root coordinates, device pixels; none if the server does not know
// the window. Round trips on `connection` without touching its event queue.
std::optional<QRect> ServerGeometry(xcb_connection_t* connection, std::uint32_t window);

// Waits at most `timeout` until `window`, whose map request `creator` has sent, is viewable:
// the window manager has framed, placed and mapped it. Listens on a connection of its own to
// the display named by $DISPLAY, so `creator`'s event queue stays untouched. False when the
// time ran out or the server could not be asked.
bool WaitUntilViewable(xcb_connection_t* creator, std::uint32_t window, std::chrono::milliseconds timeout);

}  // namespace ui::qt
