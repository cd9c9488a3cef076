#pragma once
// What the X server and the window manager say about a widget's window, in Qt's logical
// pixels. Each answer is none on other platforms. Whatever waits for an event listens on a
// connection of its own to the display named by $DISPLAY: Qt owns the event queue of its own.

#include <QRect>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/ui/backend.h"

class QWidget;

namespace ui::qt {

// The decoration the window manager announces for the (created, maybe unmapped) window. None
// when there is no window manager, it does not offer the request, or it neither answers in
// time nor answered before. `meanwhile` runs once the question is out, so that other start-up
// work fills the wait for the answer.
std::optional<Margins> AskWindowManagerForFrameExtents(QWidget& widget,
                                                       const std::function<void()>& meanwhile);

// Where the server has the window's client area now, for when Qt's cached geometry lags
// behind a window manager that is still framing or moving the window.
std::optional<QRect> ServerClientArea(QWidget& widget);

// Waits, at most `timeout`, until the window manager has framed, placed and mapped the shown
// window; false when it has not by then, or this is no X11 display.
bool WaitUntilMapped(QWidget& widget, std::chrono::milliseconds timeout);

// Whether Qt's connection to the X server has broken (the server ended, the connection was cut).
bool QtX11ConnectionBroken();

}  // namespace ui::qt
