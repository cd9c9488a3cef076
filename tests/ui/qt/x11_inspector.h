#pragma once
// The X server's own view of a window, over a connection of the test's own: where the
// window manager's frame really is, and what it announces.

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/backend.h"

namespace qt_backend_test {

class X11Inspector {
public:
    X11Inspector();
    ~X11Inspector();
    X11Inspector(const X11Inspector&) = delete;
    X11Inspector& operator=(const X11Inspector&) = delete;

    bool Connected() const;
    bool WindowManagerRunning();

    // Position relative to the root window and size, border included.
    ui::Rect OuterGeometry(xcb_window_t window);
    // The top-level ancestor that holds `client`: the window manager's frame once it has
    // reparented the client, else the client itself.
    xcb_window_t FrameOf(xcb_window_t client);
    bool Viewable(xcb_window_t window);
    std::optional<ui::Margins> FrameExtentsProperty(xcb_window_t window);

    // Asks the window manager, as a pager would, to put the window's outer frame at (x, y).
    void AskWindowManagerToMove(xcb_window_t window, int x, int y);

private:
    xcb_atom_t Atom(const char* name);

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

}  // namespace qt_backend_test
