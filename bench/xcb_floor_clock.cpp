// The floor for a clock on X11: plain xcb, one thread, awake at each 500 ms deadline and then
// only, drawing the 8 glyphs of the time in a core font when the second has changed.

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("xcb_floor_clock: no display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t window_values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 160, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, window_values);
    const xcb_font_t font = xcb_generate_id(connection);
    const char font_name[] = "fixed";
    xcb_open_font(connection, font, std::strlen(font_name), font_name);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t gc_values[] = {screen->black_pixel, screen->white_pixel, font};
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT, gc_values);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    char shown[16] = "";
    const auto draw = [&](bool always) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%H:%M:%S", &local);
        if (!always && std::strcmp(text, shown) == 0) return;
        std::strcpy(shown, text);
        xcb_image_text_8(connection, static_cast<std::uint8_t>(std::strlen(text)), window, gc, 70, 80, text);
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
