#pragma once
// Fonts and text for the labels: family and colour are the style's, size and style the
// control's.
//
// Sizes are logical pixels and may be fractional (37.5, say). A fractional size is
// asked of Qt as the point size that makes it at the paint device's resolution, as any Qt
// text of that size is; Qt then chooses the font that draws it.

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/ui/backend.h"

class QPaintDevice;

namespace ui::qt {

// UTF-16 text from the run-time library; both are UTF-16, so nothing is lost, lone
// surrogates included.
inline QString ToQString(const rtl::UnicodeString& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The style's text colour: opaque black.
inline constexpr QRgb kTextColor = 0xff000000;

struct ScaledFont {
    QFont font;
    double scale = 1;  // the size asked for over the font's size; 1 but for absurd sizes
};

// The font for `request`, resolved for `device` (its resolution decides a fractional size), or
// for the primary screen when there is none.
ScaledFont FontFor(const FontRequest& request, const QPaintDevice* device);

// Alignment and line-breaking flags for QPainter::drawText: one line unless wrapping is asked,
// never clipped to the run's bounds (the window clips), never elided.
int TextFlags(const TextRun& run);

// Loads the labels' font, so that the first measurement or drawing need not wait for it.
void PrepareTextFont();

}  // namespace ui::qt
