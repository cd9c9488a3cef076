#include "platform/ui/qt/x11_geometry.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ui::qt {
namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};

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

}  // namespace ui::qt
