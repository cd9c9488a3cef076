#pragma once
// What the X server and the window manager say about a widget's window, in Qt's logical
// pixels. Each answer is none on other platforms.

#include <QRect>

#include <optional>

#include "platform/ui/backend.h"

class QWidget;

namespace ui::qt {

// The decoration the window manager announces for the (created, maybe unmapped) window.
std::optional<Margins> AskWindowManagerForFrameExtents(QWidget& widget);

// Where the server has the window's client area now.
std::optional<QRect> ServerClientArea(QWidget& widget);

}  // namespace ui::qt
