#pragma once
// The X server's own word on where a window is, for when Qt's cached geometry lags behind a
// window manager that is still framing or moving the window.

#include <QRect>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace ui::qt {

// The window's rectangle in root coordinates, device pixels; none if the server does not know
// the window. Round trips on `connection` without touching its event queue.
std::optional<QRect> ServerGeometry(xcb_connection_t* connection, std::uint32_t window);

}  // namespace ui::qt
