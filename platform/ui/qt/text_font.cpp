#include "platform/ui/qt/text_font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ui::qt {
namespace {

// Nimbus Sans (fonts-urw-base35) answers to this name through fontconfig, with the metrics of
// the original.
constexpr const char* kFamily = "Helvetica";

// Larger sizes are drawn by scaling this one up: font engines refuse or choke on glyphs
// of absurd sizes.
constexpr double kLargestRenderedPixelSize = 2048;

constexpr double kPointsPerInch = 72;

// The resolution Qt resolves a font at when no paint device is named: the primary screen's.
int LogicalDpi(const QPaintDevice* device)
{
    if (device != nullptr) return device->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

}  // namespace

ScaledFont FontFor(const FontRequest& request, const QPaintDevice* device)
{
    const double size = std::max(1.0, static_cast<double>(request.size));
    const double drawn = std::min(size, kLargestRenderedPixelSize);
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::SansSerif);
    if (drawn == std::floor(drawn))
        font.setPixelSize(static_cast<int>(drawn));
    else
        font.setPointSizeF(drawn * kPointsPerInch / LogicalDpi(device));
    font.setBold(request.bold);
    font.setItalic(request.italic);
    return {device != nullptr ? QFont(font, device) : font, size / drawn};
}

int TextFlags(const TextRun& run)
{
    // By TextAlign: leading, center, trailing.
    constexpr int kHorizontal[] = {Qt::AlignLeading, Qt::AlignHCenter, Qt::AlignTrailing};
    constexpr int kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const int breaking = run.word_wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return kHorizontal[static_cast<int>(run.horizontal)] | kVertical[static_cast<int>(run.vertical)] |
           breaking | Qt::TextDontClip;
}

void PrepareTextFont()
{
    // Asking for a metric makes Qt find and open the font, through fontconfig the first time.
    static_cast<void>(QFontMetricsF(FontFor({}, nullptr).font).height());
}

}  // namespace ui::qt
