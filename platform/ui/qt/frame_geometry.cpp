/*
 * Converts between a window's outer frame and Qt's client rectangle under decoration margins, and
 * from device to logical pixels. Sums are taken in 64 bits and clamped to Qt's widget size limit
 * before narrowing to int.
 */
#include "platform/ui/qt/frame_geometry.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ui::qt {
namespace {

int ClampPosition(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

int ClampExtent(std::int64_t value)
{
    // At least 1: an outer width of 10 under margins of 8 and 8 gives -6, kept as one pixel.
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, QWIDGETSIZE_MAX));
}

}  // namespace

QRect ClientGeometry(const Rect& outer, const Margins& margins)
{
    return {ClampPosition(std::int64_t{outer.left} + margins.left),
            ClampPosition(std::int64_t{outer.top} + margins.top),
            ClampExtent(std::int64_t{outer.width} - margins.left - margins.right),
            ClampExtent(std::int64_t{outer.height} - margins.top - margins.bottom)};
}

Rect OuterFrame(const QRect& client, const Margins& margins)
{
    return {client.left() - margins.left, client.top() - margins.top,
            client.width() + margins.left + margins.right, client.height() + margins.top + margins.bottom};
}

Margins ToMargins(const QMargins& margins)
{
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

int ToLogicalPixels(int device_pixels, double device_pixel_ratio)
{
    // A zero, negative or NaN ratio fails this test and leaves the pixels unconverted.
    if (!(device_pixel_ratio > 0)) return device_pixels;
    const double exact = device_pixels / device_pixel_ratio;
    double rounded = std::floor(exact);
    const double fraction = exact - rounded;
    // For example, 5 pixels at ratio 2 give 2.5, whose floor 2 is even and stays; 7 give 3.5,
    // whose floor 3 is odd and becomes 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0)) rounded += 1;
    return ClampPosition(static_cast<std::int64_t>(rounded));
}

}  // namespace ui::qt
