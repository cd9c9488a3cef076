#include "platform/ui/qt/x11_window_info.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/ui/qt/frame_geometry.h"

namespace ui::qt {
namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// Long enough for a window manager on a loaded machine, short enough not to be noticed.
constexpr std::chrono::milliseconds kWindowManagerAnswerTimeout{300};

xcb_connection_t* QtConnection()
{
    if (qGuiApp == nullptr) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The server and the window manager count device pixels.
int Logical(const QWidget& widget, int device_pixels)
{
    return ToLogicalPixels(device_pixels, widget.windowHandle()->devicePixelRatio());
}

// Waits at most `wait` for `connection` to have something to read; false when it cannot be read.
bool AwaitInput(xcb_connection_t* connection, std::chrono::milliseconds wait)
{
    pollfd readable{.fd = xcb_get_file_descriptor(connection), .events = POLLIN, .revents = 0};
    return poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(wait.count(), 0))) >= 0 ||
           errno == EINTR;
}

// The frame is asked for with _NET_REQUEST_FRAME_EXTENTS; the window manager answers by setting
// _NET_FRAME_EXTENTS on the window.
enum AtomIndex { kFrameExtents, kRequestFrameExtents, kSupported, kSupportingWmCheck, kAtomCount };
constexpr std::array<std::string_view, kAtomCount> kAtomNames = {
    "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK"};

using Atoms = std::array<xcb_atom_t, kAtomCount>;
using AtomCookies = std::array<xcb_intern_atom_cookie_t, kAtomCount>;

AtomCookies AskForAtoms(xcb_connection_t* connection)
{
    AtomCookies cookies{};
    for (std::size_t i = 0; i < kAtomCount; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kAtomNames[i].size()),
                                     kAtomNames[i].data());
    xcb_flush(connection);
    return cookies;
}

std::optional<Atoms> CollectAtoms(xcb_connection_t* connection, const AtomCookies& cookies)
{
    Atoms atoms{};
    bool complete = true;
    for (std::size_t i = 0; i < kAtomCount; ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        complete = complete && reply;
        if (reply) atoms[i] = reply->atom;
    }
    return complete ? std::optional(atoms) : std::nullopt;
}

ReplyPtr<xcb_get_property_reply_t> Collect(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

template <typename Value>
std::span<const Value> PropertyValues(const xcb_get_property_reply_t* reply)
{
    if (reply == nullptr || reply->format != 32) return {};
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(Value);
    return {static_cast<const Value*>(xcb_get_property_value(reply)), count};
}

// A window manager that names a live check window and lists the request among its features.
// The questions go out together where they can, each round trip being start-up time.
bool ManagerOffersRequest(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    const auto check_cookie = xcb_get_property(c, 0, root, atoms[kSupportingWmCheck], XCB_ATOM_WINDOW, 0, 1);
    const auto supported =
        Collect(c, xcb_get_property(c, 0, root, atoms[kSupported], XCB_ATOM_ATOM, 0, 4096));
    const auto check = Collect(c, check_cookie);

    const auto check_window = PropertyValues<xcb_window_t>(check.get());
    if (check_window.empty()) return false;
    const auto features = PropertyValues<xcb_atom_t>(supported.get());
    if (std::find(features.begin(), features.end(), atoms[kRequestFrameExtents]) == features.end())
        return false;

    const auto confirmed =
        Collect(c, xcb_get_property(c, 0, check_window[0], atoms[kSupportingWmCheck], XCB_ATOM_WINDOW, 0, 1));
    const auto confirmed_window = PropertyValues<xcb_window_t>(confirmed.get());
    return !confirmed_window.empty() && confirmed_window[0] == check_window[0];
}

std::optional<Margins> ReadFrameExtents(xcb_connection_t* c, const QWidget& widget, const Atoms& atoms)
{
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const auto reply =
        Collect(c, xcb_get_property(c, 0, window, atoms[kFrameExtents], XCB_ATOM_CARDINAL, 0, 4));
    const auto values = PropertyValues<std::uint32_t>(reply.get());
    if (values.size() != 4) return std::nullopt;
    const auto side = [&](std::size_t i) { return Logical(widget, static_cast<int>(values[i])); };
    // The property's order is left, right, top, bottom.
    return Margins{side(0), side(2), side(1), side(3)};
}

void SendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, const Atoms& atoms)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms[kRequestFrameExtents];
    static_assert(sizeof message == 32, "xcb_send_event copies a full 32-byte event");
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

// Asks until the window manager (re)writes the property or the deadline passes, reading our
// own connection only. A window manager that is still starting may drop the request, so it
// is repeated, soon at first (a busy one answers within milliseconds, and start-up waits
// for it) and then less often; answering it again does no harm.
void AskUntilAnswered(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                      const Atoms& atoms, Clock::time_point deadline, const std::function<void()>& meanwhile)
{
    constexpr std::chrono::milliseconds kFirstRepeatAfter{10};
    constexpr std::chrono::milliseconds kLongestRepeatAfter{50};
    auto repeat_after = kFirstRepeatAfter;
    std::function<void()> meanwhile_once = meanwhile;
    auto next_request = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        if (now >= next_request) {
            SendRequest(connection, root, window, atoms);
            xcb_flush(connection);
            next_request = now + repeat_after;
            repeat_after = std::min(2 * repeat_after, kLongestRepeatAfter);
            if (meanwhile_once) std::exchange(meanwhile_once, {})();
        }
        while (const ReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == window && notify->atom == atoms[kFrameExtents]) return;
        }
        if (xcb_connection_has_error(connection)) return;
        const auto before_poll = Clock::now();
        if (before_poll >= deadline ||
            !AwaitInput(connection, std::chrono::ceil<std::chrono::milliseconds>(
                                        std::min(deadline, next_request) - before_poll)))
            return;
    }
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

std::optional<Margins> AskWindowManagerForFrameExtents(QWidget& widget,
                                                       const std::function<void()>& meanwhile)
{
    xcb_connection_t* const creator = QtConnection();
    if (creator == nullptr) return std::nullopt;
    const auto deadline = Clock::now() + kWindowManagerAnswerTimeout;
    const auto window = static_cast<xcb_window_t>(widget.winId());
    // Asked on the creator's connection, the window's geometry is also a round trip there:
    // by its reply the server has made the window, before our own connection names it.
    const xcb_get_geometry_cookie_t geometry_cookie = xcb_get_geometry(creator, window);
    xcb_flush(creator);
    const Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    const bool connected = !xcb_connection_has_error(c);
    const AtomCookies atom_cookies = connected ? AskForAtoms(c) : AtomCookies{};

    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(creator, geometry_cookie, nullptr));
    if (!connected) return std::nullopt;
    const auto atoms = CollectAtoms(c, atom_cookies);
    if (!geometry || !atoms || !ManagerOffersRequest(c, geometry->root, *atoms)) return std::nullopt;

    // Listen before asking, so the answer cannot slip by; event masks are per connection and
    // leave Qt's own untouched.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    AskUntilAnswered(c, geometry->root, window, *atoms, deadline, meanwhile);
    // Without a fresh answer in time, a property left by an earlier request still stands.
    return ReadFrameExtents(c, widget, *atoms);
}

std::optional<QRect> ServerClientArea(QWidget& widget)
{
    xcb_connection_t* const c = QtConnection();
    if (c == nullptr) return std::nullopt;
    // Round trips on Qt's connection, which leave its event queue untouched.
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry) return std::nullopt;
    const ReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, geometry->root, 0, 0), nullptr));
    if (!origin) return std::nullopt;
    return QRect(Logical(widget, origin->dst_x), Logical(widget, origin->dst_y),
                 Logical(widget, geometry->width), Logical(widget, geometry->height));
}

bool WaitUntilMapped(QWidget& widget, std::chrono::milliseconds timeout)
{
    xcb_connection_t* const creator = QtConnection();
    if (creator == nullptr) return false;
    const auto deadline = Clock::now() + timeout;
    const auto window = static_cast<xcb_window_t>(widget.winId());
    // The map request leaves the creator's connection, and the server has it, before our own
    // connection looks.
    xcb_flush(creator);
    std::free(xcb_get_input_focus_reply(creator, xcb_get_input_focus(creator), nullptr));
    const Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    if (xcb_connection_has_error(c)) return false;
    // Listen before looking, so the map cannot slip by in between.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    // The client is mapped before the window manager maps the frame around it, and the
    // frame's map is no event here: look again after each event and now and then.
    constexpr std::chrono::milliseconds kLookAgainAfter{10};
    for (;;) {
        while (const ReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        }
        if (xcb_connection_has_error(c)) return false;
        if (Viewable(c, window)) return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !AwaitInput(c, std::min(left, kLookAgainAfter))) return false;
    }
}

bool QtX11ConnectionBroken()
{
    xcb_connection_t* const connection = QtConnection();
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

}  // namespace ui::qt
