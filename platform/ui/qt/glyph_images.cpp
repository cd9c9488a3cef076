#include "platform/ui/qt/glyph_images.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/ui/qt/text_font.h"

namespace ui::qt {

GlyphImages::Glyph GlyphImages::Render(const Key& key)
{
    // Qt's outlines shift by the fraction of a pixel at which the font's last small glyph was
    // rendered (the FreeType face keeps it); a glyph rendered at none first puts it back, so an
    // outline comes out the same whatever was drawn before.
    QRawFont tiny = key.font;
    tiny.setPixelSize(1);
    tiny.alphaMapForGlyph(key.index, QRawFont::PixelAntialiasing);
    QPainterPath outline = QTransform::fromScale(key.scale, key.scale).map(key.font.pathForGlyph(key.index));
    outline.translate(key.quarter.x() / 4.0, key.quarter.y() / 4.0);
    const QRect pixels = outline.boundingRect().toAlignedRect();
    if (pixels.isEmpty()) return {key, QImage(), QPoint()};
    // Premultiplied ARGB: Qt fills a large path into a mask of other formats on several threads.
    QImage mask(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-pixels.topLeft());
    painter.fillPath(outline, QColor::fromRgba(kTextColor));
    return {key, mask, pixels.topLeft()};
}

void GlyphImages::Draw(QPainter& painter, const QRawFont& font, quint32 index, double scale, QPointF origin)
{
    const QPoint quarters(static_cast<int>(std::lround(origin.x() * 4)),
                          static_cast<int>(std::lround(origin.y() * 4)));
    const QPoint whole(quarters.x() >> 2, quarters.y() >> 2);  // rounds down, negatives too
    const Key key{font, index, scale, quarters - whole * 4};
    auto found =
        std::find_if(glyphs_.begin(), glyphs_.end(), [&](const Glyph& glyph) { return glyph.key == key; });
    if (found != glyphs_.end()) {
        glyphs_.splice(glyphs_.begin(), glyphs_, found);
    } else {
        glyphs_.push_front(Render(key));
        bytes_ += glyphs_.front().mask.sizeInBytes();
        while (glyphs_.size() > 1 && (bytes_ > kMaxBytes || glyphs_.size() > kMaxGlyphs)) {
            bytes_ -= glyphs_.back().mask.sizeInBytes();
            glyphs_.pop_back();
        }
    }
    const Glyph& glyph = glyphs_.front();
    if (!glyph.mask.isNull()) painter.drawImage(whole + glyph.offset, glyph.mask);
}

}  // namespace ui::qt
