#include "platform/ui/qt/x11_display_probe.h"

#include <xcb/xcb.h>

namespace ui::qt {

bool X11DisplayAnswers(const std::string& display)
{
    // xcb_connect never returns null: a failed connection is an object that reports the error.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace ui::qt
