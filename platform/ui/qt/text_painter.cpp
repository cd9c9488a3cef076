#include "platform/ui/qt/text_painter.h"

#include <QPainter>

#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/text_font.h"

namespace ui::qt {

TextPainter::TextPainter(QPainter& painter, QRect client_area, QColor background)
    : painter_(painter), client_area_(client_area), background_(background)
{
}

void TextPainter::FillBackground()
{
    painter_.fillRect(client_area_, background_);
}

void TextPainter::DrawText(const TextRun& run)
{
    const ScaledFont scaled = FontFor(run.font);
    const QRectF bounds(run.bounds.left, run.bounds.top, run.bounds.width, run.bounds.height);
    painter_.save();
    painter_.setFont(scaled.font);
    painter_.setPen(QColor::fromRgba(kTextColor));
    // Laid out in the font's own pixels, so alignment and wrapping see the same sizes that
    // MeasureText reports.
    painter_.translate(bounds.topLeft());
    painter_.scale(scaled.scale, scaled.scale);
    const QRectF layout(0, 0, bounds.width() / scaled.scale, bounds.height() / scaled.scale);
    painter_.drawText(layout, TextFlags(run), ToQString(run.text));
    painter_.restore();
}

}  // namespace ui::qt
