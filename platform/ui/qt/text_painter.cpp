#include "platform/ui/qt/text_painter.h"

#include <algorithm>

#include "platform/ui/qt/text_font.h"

namespace ui::qt {
namespace {

bool SameGlyph(const PlacedGlyph& a, const PlacedGlyph& b)
{
    return a.index == b.index && a.position == b.position && a.font == b.font;
}

// Where and how a run's text is laid out on a paint device: in the font's own pixels, origin
// at the run's top left, so that alignment and wrapping see the sizes MeasureText reports.
struct RunLayout {
    QFont font;  // resolved for the device
    QTransform to_client;
    QRectF box;
    int flags = 0;
    QString text;
};

RunLayout LayoutOf(const TextRun& run, const QPaintDevice& device)
{
    const ScaledFont scaled = FontFor(run.font, &device);
    QTransform to_client;
    to_client.translate(run.bounds.left, run.bounds.top);
    to_client.scale(scaled.scale, scaled.scale);
    return {scaled.font, to_client,
            QRectF(0, 0, run.bounds.width / scaled.scale, run.bounds.height / scaled.scale), TextFlags(run),
            ToQString(run.text)};
}

}  // namespace

std::optional<QRegion> ChangedArea(GlyphPlacements& placements, const QPaintDevice& window,
                                   Qt::LayoutDirection direction, const TextRun& before, const TextRun& after)
{
    const RunLayout old_layout = LayoutOf(before, window);
    const RunLayout new_layout = LayoutOf(after, window);
    // A copy: placing the second may push the first out of the cache.
    const std::optional<std::vector<PlacedGlyph>> old_glyphs =
        placements.Place(old_layout.box, old_layout.flags, old_layout.text, old_layout.font, direction);
    const std::optional<std::vector<PlacedGlyph>>& new_glyphs =
        placements.Place(new_layout.box, new_layout.flags, new_layout.text, new_layout.font, direction);
    if (!old_glyphs || !new_glyphs) return std::nullopt;
    QRegion changed;
    const auto add = [&](const PlacedGlyph& glyph) {
        changed += new_layout.to_client.mapRect(glyph.ink).toAlignedRect();
    };
    for (std::size_t i = 0; i < std::max(old_glyphs->size(), new_glyphs->size()); ++i) {
        const bool was = i < old_glyphs->size(), is = i < new_glyphs->size();
        if (was && is && SameGlyph((*old_glyphs)[i], (*new_glyphs)[i])) continue;
        if (was) add((*old_glyphs)[i]);
        if (is) add((*new_glyphs)[i]);
    }
    return changed;
}

TextPainter::TextPainter(QPainter& painter, QRect client_area, QColor background, QRegion dirty,
                         GlyphPlacements& placements)
    : painter_(painter),
      client_area_(client_area),
      background_(background),
      whole_(QRegion(client_area).subtracted(dirty).isEmpty()),
      dirty_(std::move(dirty)),
      placements_(placements)
{
}

void TextPainter::DrawText(const TextRun& run)
{
    const RunLayout layout = LayoutOf(run, *painter_.device());
    const std::optional<std::vector<PlacedGlyph>>& glyphs =
        placements_.Place(layout.box, layout.flags, layout.text, layout.font, painter_.layoutDirection());
    painter_.save();
    painter_.setPen(QColor::fromRgba(kTextColor));
    painter_.setTransform(layout.to_client, true);
    if (!glyphs) {
        painter_.setFont(layout.font);
        painter_.drawText(layout.box, layout.flags, layout.text);
    } else {
        // Only the glyphs that reach into the repainted part are drawn, in order: any pixel
        // there comes out as in a whole repaint, and Qt need not fill the outlines of the rest.
        std::vector<const PlacedGlyph*> reaching;
        for (const PlacedGlyph& glyph : *glyphs)
            if (whole_ || dirty_.intersects(layout.to_client.mapRect(glyph.ink).toAlignedRect()))
                reaching.push_back(&glyph);
        DrawGlyphs(painter_, reaching);
    }
    painter_.restore();
}

}  // namespace ui::qt
