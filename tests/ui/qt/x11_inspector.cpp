/*
 * Queries an X server over its own xcb connection to see what a window manager did to a window. It
 * reads root-relative geometry, the enclosing frame window, map state and the _NET_FRAME_EXTENTS
 * property, and it can send a move request. The constructor connects to the display named by
 * DISPLAY and stores the first screen's root, which every query uses. Each request waits for its
 * reply at once, and ReplyPtr frees the reply. A failed request yields an empty, absent, none or
 * false result rather than an error.
 */
#include "tests/ui/qt/x11_inspector.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace qt_backend_test {
namespace {

// xcb allocates replies with malloc, so they must be released with free.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

}  // namespace

// A null display name makes xcb use DISPLAY. xcb_connect returns a connection object even on
// failure, which Connected then reports.
X11Inspector::X11Inspector() : connection_(xcb_connect(nullptr, nullptr))
{
    // root_ is set only on a working connection.
    if (Connected()) root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

X11Inspector::~X11Inspector()
{
    xcb_disconnect(connection_);
}

bool X11Inspector::Connected() const
{
    return xcb_connection_has_error(connection_) == 0;
}

// only_if_exists is 0, so the atom is created when missing. A failed reply gives XCB_ATOM_NONE.
xcb_atom_t X11Inspector::Atom(const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool X11Inspector::WindowManagerRunning()
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // A running manager stores one window id, 4 bytes, on the root; an absent property has length
    // 0.
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

ui::Rect X11Inspector::OuterGeometry(xcb_window_t window)
{
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    const ReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    // Either request failing gives an empty Rect.
    if (!geometry || !origin) return {};
    const int border = geometry->border_width;
    // The translated origin is inside the border, so the border is added back on each side. For
    // example, origin 100,50 with border 2 and size 300x200 gives 98,48 304x204.
    return {origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
            geometry->height + 2 * border};
}

// Climbs parents until the next one is the root. The last window below the root is the manager's
// frame, or the client itself when it was never reparented.
xcb_window_t X11Inspector::FrameOf(xcb_window_t client)
{
    xcb_window_t window = client;
    for (;;) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        // A failed query ends the walk at the window reached so far.
        if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) return window;
        window = tree->parent;
    }
}

bool X11Inspector::Viewable(xcb_window_t window)
{
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // X reports viewable only when the window and all its ancestors are mapped.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<ui::Margins> X11Inspector::FrameExtentsProperty(xcb_window_t window)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Exactly four 32-bit cardinals are expected; any other length is treated as absent.
    if (!reply || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return ui::Margins{static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                       static_cast<int>(values[3])};
}

void X11Inspector::AskWindowManagerToMove(xcb_window_t window, int x, int y)
{
    constexpr std::uint32_t kNorthWestGravity = 1;
    constexpr std::uint32_t kXGiven = 1u << 8;
    constexpr std::uint32_t kYGiven = 1u << 9;
    // The request's flags combine the gravity in the low byte, bits saying x and y are given, and
    // source indication 2 in bits 12–13. Width and height are not flagged and stay unchanged.
    constexpr std::uint32_t kFromPager = 2u << 12;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("_NET_MOVERESIZE_WINDOW");
    message.data.data32[0] = kNorthWestGravity | kXGiven | kYGiven | kFromPager;
    message.data.data32[1] = static_cast<std::uint32_t>(x);
    message.data.data32[2] = static_cast<std::uint32_t>(y);
    // xcb_send_event takes a 32-byte buffer, so the message is copied into a zeroed array of that
    // size.
    std::array<char, 32> event{};
    std::memcpy(event.data(), &message, sizeof message);
    // Sent to the root with the substructure masks, where a window manager listens for such
    // requests.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, event.data());
    // No reply is awaited, so the request is flushed explicitly.
    xcb_flush(connection_);
}

}  // namespace qt_backend_test
