#include "platform/ui/qt/text_painter.h"

#include <algorithm>

#include "platform/ui/qt/text_font.h"
#include "platform/ui/qt/text_glyphs.h"

namespace ui::qt {
namespace {

bool SameGlyph(const PlacedGlyph& a, const PlacedGlyph& b)
{
    return a.index == b.index && a.position == b.position && a.font == b.font;
}

}  // namespace

RunPlacement PlacementOf(const TextRun& run, double scale)
{
    QTransform to_client;
    to_client.translate(run.bounds.left, run.bounds.top);
    to_client.scale(scale, scale);
    return {to_client, QRectF(0, 0, run.bounds.width / scale, run.bounds.height / scale)};
}

std::optional<QRegion> ChangedArea(GlyphPlacements& placements, const TextRun& before, const TextRun& after)
{
    const ScaledFont scaled = FontFor(after.font);
    const RunPlacement placement = PlacementOf(after, scaled.scale);
    const int flags = TextFlags(after);
    // A copy: placing the second may push the first out of the cache.
    const std::vector<PlacedGlyph> old_glyphs =
        placements.Place(placement.layout, flags, ToQString(before.text), scaled.font);
    const std::vector<PlacedGlyph>& new_glyphs =
        placements.Place(placement.layout, flags, ToQString(after.text), scaled.font);
    const bool had_text = !before.text.empty(), has_text = !after.text.empty();
    if ((had_text && old_glyphs.empty()) || (has_text && new_glyphs.empty())) return std::nullopt;
    QRegion changed;
    const auto add = [&](const PlacedGlyph& glyph) {
        changed += placement.to_client.mapRect(glyph.ink).toAlignedRect();
    };
    for (std::size_t i = 0; i < std::max(old_glyphs.size(), new_glyphs.size()); ++i) {
        const bool was = i < old_glyphs.size(), is = i < new_glyphs.size();
        if (was && is && SameGlyph(old_glyphs[i], new_glyphs[i])) continue;
        if (was) add(old_glyphs[i]);
        if (is) add(new_glyphs[i]);
    }
    return changed;
}

TextPainter::TextPainter(QPainter& painter, QRect client_area, QColor background, QRegion dirty,
                         GlyphPlacements& placements, GlyphImages& images)
    : painter_(painter),
      client_area_(client_area),
      background_(background),
      whole_(QRegion(client_area).subtracted(dirty).isEmpty()),
      dirty_(std::move(dirty)),
      placements_(placements),
      images_(images)
{
}

void TextPainter::DrawText(const TextRun& run)
{
    const ScaledFont scaled = FontFor(run.font);
    const RunPlacement placement = PlacementOf(run, scaled.scale);
    const QString text = ToQString(run.text);
    const int flags = TextFlags(run);
    const std::vector<PlacedGlyph>& glyphs = placements_.Place(placement.layout, flags, text, scaled.font);
    const QTransform to_device = placement.to_client * painter_.deviceTransform();
    painter_.save();
    if (glyphs.empty() || to_device.type() > QTransform::TxScale || to_device.m11() != to_device.m22()) {
        painter_.setFont(scaled.font);
        painter_.setPen(QColor::fromRgba(kTextColor));
        // Laid out in the font's own pixels, so alignment and wrapping see the same sizes that
        // MeasureText reports.
        painter_.setTransform(placement.to_client, true);
        painter_.drawText(placement.layout, flags, text);
    } else {
        // The glyphs go where the layout put them, copied pixel for pixel; only those reaching
        // into the repainted part are drawn, in order, so any repaint shows what a whole one does.
        painter_.setWorldTransform(painter_.deviceTransform().inverted() * painter_.worldTransform());
        for (const PlacedGlyph& glyph : glyphs)
            if (whole_ || dirty_.intersects(placement.to_client.mapRect(glyph.ink).toAlignedRect()))
                images_.Draw(painter_, glyph.font, glyph.index, to_device.m11(),
                             to_device.map(glyph.position));
    }
    painter_.restore();
}

}  // namespace ui::qt
