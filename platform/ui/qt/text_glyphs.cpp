#include "platform/ui/qt/text_glyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ui::qt {
namespace {

// The pixels a glyph of `bounds` may touch, its origin at `position`: antialiasing, and
// hinting at small sizes, reach a little past an outline's bounds.
QRectF InkOf(const QRectF& bounds, QPointF position)
{
    constexpr qreal kSlack = 2;
    return bounds.translated(position).adjusted(-kSlack, -kSlack, kSlack, kSlack);
}

// The text as drawText lays it out: line breaks become spaces on a single line and line
// separators otherwise, tabs spaces. Nullopt for a text of several length variants, of
// which drawText draws one.
std::optional<QString> LaidOutText(QString text, bool single_line)
{
    for (QChar& c : text) {
        if (c == u'\x9c') return std::nullopt;
        if (c == u'\r' || c == u'\t' || (single_line && c == u'\n'))
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    return text;
}

// Leading and trailing, and left and right unless absolute, are sides in the painter's layout
// direction.
bool AlignedRight(int flags, Qt::LayoutDirection direction)
{
    int horizontal = flags & Qt::AlignHorizontal_Mask;
    if (horizontal == 0) horizontal = Qt::AlignLeft;
    if ((flags & Qt::AlignAbsolute) == 0 && direction == Qt::RightToLeft &&
        (horizontal & (Qt::AlignLeft | Qt::AlignRight)) != 0)
        horizontal ^= Qt::AlignLeft | Qt::AlignRight;
    return (horizontal & Qt::AlignRight) != 0;
}

}  // namespace

QRectF GlyphBounds::Of(const QRawFont& font, quint32 index)
{
    const auto found = std::find_if(known_.begin(), known_.end(), [&](const Known& known) {
        return known.index == index && known.font == font;
    });
    if (found != known_.end()) return found->bounds;
    if (known_.size() == kKept) known_.erase(known_.begin());
    known_.push_back({font, index, font.boundingRect(index)});
    return known_.back().bounds;
}

std::optional<std::vector<PlacedGlyph>> PlaceGlyphs(const QRectF& box, int flags, const QString& text,
                                                    const QFont& font, Qt::LayoutDirection direction,
                                                    GlyphBounds& bounds)
{
    const bool wrap = (flags & Qt::TextWordWrap) != 0;
    const std::optional<QString> laid_out = LaidOutText(text, (flags & Qt::TextSingleLine) != 0);
    if (!laid_out) return std::nullopt;
    const bool align_right = AlignedRight(flags, direction);
    // A wrapped right-to-left line hangs its trailing spaces off the right edge, by a width
    // Qt keeps to itself.
    if (wrap && direction == Qt::RightToLeft && align_right) return std::nullopt;

    std::vector<PlacedGlyph> placed;
    if (laid_out->isEmpty()) return placed;
    QTextLayout layout(*laid_out, font);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    // Lines one under the other, each starting on a whole pixel, leading between them.
    const qreal leading = QFontMetricsF(font).leading();
    const qreal line_width = wrap ? std::max<qreal>(0, box.width()) : 0x01000000;
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(line_width);
        height = std::ceil(height + leading);
        line.setPosition({0, height});
        height += line.ascent() + line.descent();
    }
    layout.endLayout();

    qreal top = box.top();
    if ((flags & Qt::AlignBottom) != 0)
        top += box.height() - height;
    else if ((flags & Qt::AlignVCenter) != 0)
        top += (box.height() - height) / 2;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = box.left();
        if (align_right)
            left += box.width() - line.horizontalAdvance();
        else if ((flags & Qt::AlignHCenter) != 0)
            left += (box.width() - line.horizontalAdvance()) / 2;
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < indexes.size(); ++g) {
                const QPointF position = positions[g] + QPointF(left, top);
                placed.push_back({raw, indexes[g], position, InkOf(bounds.Of(raw, indexes[g]), position)});
            }
        }
    }
    return placed;
}

void DrawGlyphs(QPainter& painter, std::span<const PlacedGlyph* const> glyphs)
{
    // One run for each stretch of glyphs in one font (a fallback font makes another).
    for (auto first = glyphs.begin(); first != glyphs.end();) {
        const QRawFont& font = (*first)->font;
        const auto end =
            std::find_if(first, glyphs.end(), [&](const PlacedGlyph* g) { return !(g->font == font); });
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (auto glyph = first; glyph != end; ++glyph) {
            indexes.push_back((*glyph)->index);
            positions.push_back((*glyph)->position);
        }
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        first = end;
    }
}

const std::optional<std::vector<PlacedGlyph>>& GlyphPlacements::Place(const QRectF& box, int flags,
                                                                      const QString& text, const QFont& font,
                                                                      Qt::LayoutDirection direction)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.flags == flags && entry.direction == direction && entry.box == box &&
               entry.text == text && entry.font == font;
    });
    if (found != entries_.end()) {
        std::rotate(found, found + 1, entries_.end());
    } else {
        if (entries_.size() == kKept) entries_.erase(entries_.begin());
        entries_.push_back(
            {box, flags, text, font, direction, PlaceGlyphs(box, flags, text, font, direction, bounds_)});
    }
    return entries_.back().glyphs;
}

}  // namespace ui::qt
