#include "platform/ui/qt/text_glyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

namespace ui::qt {
namespace {

// Antialiasing reaches into the pixel next to an outline's bounds.
constexpr qreal kInkSlack = 2;

bool IsOneLine(int flags, const QString& text)
{
    if ((flags & Qt::TextWordWrap) != 0) return false;
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == u'\t' || c == u'&')
            return false;
    return true;
}

}  // namespace

std::vector<PlacedGlyph> PlaceGlyphs(const QRectF& layout, int flags, const QString& text, const QFont& font)
{
    std::vector<PlacedGlyph> placed;
    // Slanted glyphs overhang their advance, and drawText places such a line otherwise.
    if (text.isEmpty() || !IsOneLine(flags, text) || font.italic()) return placed;
    // Where drawText puts the line: the same computation, without drawing.
    const QRectF line_box = QFontMetricsF(font).boundingRect(layout, flags, text);

    QTextLayout text_layout(text, font);
    text_layout.beginLayout();
    QTextLine line = text_layout.createLine();
    if (!line.isValid()) return placed;
    line.setNumColumns(text.size());
    text_layout.endLayout();
    const QPointF origin = line_box.topLeft() - line.naturalTextRect().topLeft();

    for (const QGlyphRun& run : text_layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF position = positions[i] + origin;
            const QRectF ink = raw.boundingRect(indexes[i])
                                   .translated(position)
                                   .adjusted(-kInkSlack, -kInkSlack, kInkSlack, kInkSlack);
            placed.push_back({raw, indexes[i], position, ink});
        }
    }
    return placed;
}

const std::vector<PlacedGlyph>& GlyphPlacements::Place(const QRectF& layout, int flags, const QString& text,
                                                       const QFont& font)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.flags == flags && entry.layout == layout && entry.text == text && entry.font == font;
    });
    if (found != entries_.end()) {
        std::rotate(found, found + 1, entries_.end());
        return entries_.back().glyphs;
    }
    if (entries_.size() == kKept) entries_.erase(entries_.begin());
    entries_.push_back({layout, flags, text, font, PlaceGlyphs(layout, flags, text, font)});
    return entries_.back().glyphs;
}

}  // namespace ui::qt
