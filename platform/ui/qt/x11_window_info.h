#pragma once
// What the X server and the window manager say about a widget's window, in Qt's logical
// pixels. Each answer is none on other platforms.

#include <QRect>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/ui/backend.h"

class QWidget;

namespace ui::qt {

// The decoration the window manager announces for the (created, maybe unmapped) window;
// `meanwhile` runs while it answers.
std::optional<Margins> AskWindowManagerForFrameExtents(QWidget& widget,
                                                       const std::function<void()>& meanwhile);

// Where the server has the window's client area now.
std::optional<QRect> ServerClientArea(QWidget& widget);

// Waits, at most `timeout`, until the window manager has mapped the shown window; false when
// it has not by then, or this is no X11 display.
bool WaitUntilMapped(QWidget& widget, std::chrono::milliseconds timeout);

}  // namespace ui::qt
