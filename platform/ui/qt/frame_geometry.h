#pragma once
// Conversions between a window's outer frame and the client geometry Qt works with.

#include <QMargins>
#include <QRect>

#include "platform/ui/backend.h"

namespace ui::qt {

// The client rectangle that puts the outer frame at `outer` under decoration `margins`. A
// frame that leaves no client area still gets one pixel each way, and values are kept
// within what Qt accepts; the caller keeps the numbers it asked for.
QRect ClientGeometry(const Rect& outer, const Margins& margins);

Rect OuterFrame(const QRect& client, const QMargins& margins);

Margins ToMargins(const QMargins& margins);

}  // namespace ui::qt
