// The floor for a clock on X11: plain xcb, one thread, awake at each 500 ms deadline and then
// only, drawing the 8 glyphs of the time in a core font when the second has changed.
//
// Usage: xcb_floor_clock [WxH+X+Y]   (default 200x160, placed by the window manager)
// The core font stays the small "fixed" whatever the size: the floor is the waking and the
// round trip to the server, not the drawing.

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

int main(int argc, char** argv)
{
    int width = 200;
    int height = 160;
    int x = 0;
    int y = 0;
    const bool placed = argc > 1 && std::sscanf(argv[1], "%dx%d+%d+%d", &width, &height, &x, &y) == 4;
    if (width < 1 || height < 1) {
        std::fputs("xcb_floor_clock: the size must be positive\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("xcb_floor_clock: no display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t window_values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, window_values);
    // A position asked for is a user's (USPosition, USSize), which the window manager keeps;
    // the process id lets a script find the window.
    if (placed) {
        std::uint32_t hints[18] = {1 | 2, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                   static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    }
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    const char title[] = "xcb floor clock";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);
    const xcb_font_t font = xcb_generate_id(connection);
    const char font_name[] = "fixed";
    xcb_open_font(connection, font, std::strlen(font_name), font_name);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t gc_values[] = {screen->black_pixel, screen->white_pixel, font};
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT, gc_values);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    // "fixed" is 6 pixels a glyph and about 13 tall: the 8 glyphs about the middle.
    const auto text_x = static_cast<std::int16_t>(width / 2 - 24);
    const auto text_y = static_cast<std::int16_t>(height / 2 + 4);
    char shown[16] = "";
    const auto draw = [&](bool always) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%H:%M:%S", &local);
        if (!always && std::strcmp(text, shown) == 0) return;
        std::strcpy(shown, text);
        xcb_image_text_8(connection, static_cast<std::uint8_t>(std::strlen(text)), window, gc, text_x, text_y,
                         text);
        xcb_flush(connection);
    };
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kInterval{500};
    Clock::time_point due = Clock::now() + kInterval;
    pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_EXPOSE) draw(true);
            std::free(event);
        }
        if (xcb_connection_has_error(connection) != 0) return 0;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
        if (left > 0 && poll(&socket, 1, static_cast<int>(left)) > 0) continue;
        due += kInterval;
        draw(false);
    }
}
