#include "platform/ui/qt/x11_frame_extents.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace ui::qt {
namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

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
    return cookies;
}

std::optional<Atoms> CollectAtoms(xcb_connection_t* connection, const AtomCookies& cookies)
{
    Atoms atoms{};
    bool complete = true;
    for (std::size_t i = 0; i < kAtomCount; ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (reply)
            atoms[i] = reply->atom;
        else
            complete = false;
    }
    if (!complete) return std::nullopt;
    return atoms;
}

xcb_get_property_cookie_t AskForProperty(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t property, xcb_atom_t type, std::uint32_t length)
{
    return xcb_get_property(connection, 0, window, property, type, 0, length);
}

ReplyPtr<xcb_get_property_reply_t> Collect(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

ReplyPtr<xcb_get_property_reply_t> GetProperty(xcb_connection_t* connection, xcb_window_t window,
                                               xcb_atom_t property, xcb_atom_t type, std::uint32_t length)
{
    return Collect(connection, AskForProperty(connection, window, property, type, length));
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
bool ManagerOffersRequest(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms)
{
    const auto check_cookie = AskForProperty(connection, root, atoms[kSupportingWmCheck], XCB_ATOM_WINDOW, 1);
    const auto supported_cookie = AskForProperty(connection, root, atoms[kSupported], XCB_ATOM_ATOM, 4096);
    const auto check = Collect(connection, check_cookie);
    const auto supported = Collect(connection, supported_cookie);

    const auto check_window = PropertyValues<xcb_window_t>(check.get());
    if (check_window.empty()) return false;
    const auto features = PropertyValues<xcb_atom_t>(supported.get());
    if (std::find(features.begin(), features.end(), atoms[kRequestFrameExtents]) == features.end())
        return false;

    const auto confirmed =
        GetProperty(connection, check_window[0], atoms[kSupportingWmCheck], XCB_ATOM_WINDOW, 1);
    const auto confirmed_window = PropertyValues<xcb_window_t>(confirmed.get());
    return !confirmed_window.empty() && confirmed_window[0] == check_window[0];
}

std::optional<Margins> ReadFrameExtents(xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms)
{
    const auto reply = GetProperty(connection, window, atoms[kFrameExtents], XCB_ATOM_CARDINAL, 4);
    const auto values = PropertyValues<std::uint32_t>(reply.get());
    if (values.size() != 4) return std::nullopt;
    // The property's order is left, right, top, bottom.
    return Margins{static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                   static_cast<int>(values[3])};
}

void SendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, const Atoms& atoms)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms[kRequestFrameExtents];
    // xcb_send_event copies a full 32-byte event.
    std::array<char, 32> event{};
    std::memcpy(event.data(), &message, sizeof message);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, event.data());
}

// Asks until the window manager (re)writes the property or the deadline passes, reading our
// own connection only. A window manager that is still starting may drop the request, so it
// is repeated, soon at first (a busy one answers within milliseconds, and start-up waits
// for it) and then less often; answering it again does no harm.
void AskUntilAnswered(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                      const Atoms& atoms, std::chrono::steady_clock::time_point deadline,
                      const std::function<void()>& meanwhile)
{
    constexpr std::chrono::milliseconds kFirstRepeatAfter{10};
    constexpr std::chrono::milliseconds kLongestRepeatAfter{50};
    const int fd = xcb_get_file_descriptor(connection);
    auto repeat_after = kFirstRepeatAfter;
    std::function<void()> meanwhile_once = meanwhile;
    auto next_request = std::chrono::steady_clock::now();
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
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
        const auto before_poll = std::chrono::steady_clock::now();
        if (before_poll >= deadline) return;
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::min(deadline, next_request) - before_poll);
        pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
        if (poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(wait.count(), 0))) < 0 &&
            errno != EINTR)
            return;
    }
}

}  // namespace

std::optional<Margins> RequestFrameExtents(std::uint32_t window, xcb_connection_t* creator,
                                           std::chrono::milliseconds timeout,
                                           const std::function<void()>& meanwhile)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Asked on the creator's connection, the window's geometry is also a round trip there:
    // by its reply the server has made the window, before our own connection names it.
    const xcb_get_geometry_cookie_t geometry_cookie = xcb_get_geometry(creator, window);
    xcb_flush(creator);
    const Connection connection(xcb_connect(nullptr, nullptr));
    const bool connected = !xcb_connection_has_error(connection.get());
    xcb_connection_t* const c = connection.get();
    std::optional<AtomCookies> atom_cookies;
    if (connected) {
        atom_cookies = AskForAtoms(c);
        xcb_flush(c);
    }

    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(creator, geometry_cookie, nullptr));
    if (!connected) return std::nullopt;
    const auto atoms = CollectAtoms(c, *atom_cookies);
    if (!geometry || !atoms) return std::nullopt;
    const xcb_window_t root = geometry->root;
    if (!ManagerOffersRequest(c, root, *atoms)) return std::nullopt;

    // Listen before asking, so the answer cannot slip by; event masks are per connection and
    // leave Qt's own untouched.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    AskUntilAnswered(c, root, window, *atoms, deadline, meanwhile);
    // Without a fresh answer in time, a property left by an earlier request still stands.
    return ReadFrameExtents(c, window, *atoms);
}

}  // namespace ui::qt
