#include "platform/ui/qt/x11_geometry.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace ui::qt {
namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

bool Viewable(xcb_connection_t* connection, std::uint32_t window)
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, FreeDeleter> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

std::optional<QRect> ServerGeometry(xcb_connection_t* connection, std::uint32_t window)
{
    const xcb_get_geometry_cookie_t geometry_cookie = xcb_get_geometry(connection, window);
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> geometry(
        xcb_get_geometry_reply(connection, geometry_cookie, nullptr));
    if (!geometry) return std::nullopt;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeDeleter> origin(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, geometry->root, 0, 0), nullptr));
    if (!origin) return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

bool WaitUntilViewable(xcb_connection_t* creator, std::uint32_t window, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The map request leaves the creator's connection, and the server has it, before our own
    // connection looks.
    xcb_flush(creator);
    std::free(xcb_get_input_focus_reply(creator, xcb_get_input_focus(creator), nullptr));
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    if (xcb_connection_has_error(c)) return false;
    // Listen before looking, so the map cannot slip by in between.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    if (Viewable(c, window)) return true;
    // The client is mapped before the window manager maps the frame around it, and the
    // frame's map is no event here: look again after each event and now and then.
    constexpr std::chrono::milliseconds kLookAgainAfter{10};
    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
        while (const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event{xcb_poll_for_event(c)}) {
        }
        if (xcb_connection_has_error(c)) return false;
        if (Viewable(c, window)) return true;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
        if (poll(&readable, 1, static_cast<int>(std::min(left, kLookAgainAfter).count())) < 0 &&
            errno != EINTR)
            return false;
    }
}

}  // namespace ui::qt
