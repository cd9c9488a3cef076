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

Rect OuterFrame(const QRect& client, const Margins& margins);

Margins ToMargins(const QMargins& margins);

// Device pixels in logical ones, on a display scaled by `device_pixel_ratio`: the nearest
// whole number, an exact half to the even neighbour, so that a frame converts the same way
// every time and does not creep.
int ToLogicalPixels(int device_pixels, double device_pixel_ratio);

}  // namespace ui::qt
