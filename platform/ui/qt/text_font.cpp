#include "platform/ui/qt/text_font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace ui::qt {

// Nimbus Sans (fonts-urw-base35) answers to this name through fontconfig, with the metrics of
// the original.
constexpr const char* kFamily = "Helvetica";

// Larger sizes are drawn by scaling this one up: font engines refuse or choke on glyphs
// of absurd sizes, and scaled outlines look the same.
constexpr int kLargestRenderedPixelSize = 2048;

ScaledFont FontFor(const FontRequest& font_request)
{
    const double size = std::max(1.0, static_cast<double>(font_request.size));
    const double rendered = std::min<double>(std::ceil(size), kLargestRenderedPixelSize);
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(rendered));
    font.setBold(font_request.bold);
    font.setItalic(font_request.italic);
    return {font, size / rendered};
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
    static_cast<void>(QFontMetricsF(FontFor({}).font).height());
}

}  // namespace ui::qt
