#include "platform/ui/qt/text_glyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "platform/ui/qt/text_font.h"

namespace ui::qt {
namespace {

// The pixels glyph `index` of `font` may touch, its origin at `position`: antialiasing reaches
// into the pixel next to an outline's bounds.
QRectF InkOf(const QRawFont& font, quint32 index, QPointF position)
{
    constexpr qreal kSlack = 2;
    return font.boundingRect(index).translated(position).adjusted(-kSlack, -kSlack, kSlack, kSlack);
}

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
            placed.push_back({raw, indexes[i], position, InkOf(raw, indexes[i], position)});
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
    std::optional<std::vector<PlacedGlyph>> glyphs;
    for (auto kept = entries_.rbegin(); kept != entries_.rend() && !glyphs; ++kept)
        if (kept->flags == flags && kept->layout == layout && kept->font == font)
            glyphs = Swapped(*kept, text);
    if (entries_.size() == kKept) entries_.erase(entries_.begin());
    entries_.push_back(
        {layout, flags, text, font, glyphs ? std::move(*glyphs) : PlaceGlyphs(layout, flags, text, font)});
    return entries_.back().glyphs;
}

std::optional<std::vector<PlacedGlyph>> GlyphPlacements::Swapped(const Entry& kept, const QString& text)
{
    const qsizetype size = text.size();
    if (kept.text.size() != size || kept.glyphs.size() != static_cast<std::size_t>(size)) return std::nullopt;
    const auto plain = [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'&'; };
    // Spacings are compared as laid out: kerning and ligatures show in them. A clock's texts
    // differ in digits next.
    QString alphabet = QStringLiteral("0123456789");
    for (const QChar c : kept.text + text)
        if (!alphabet.contains(c)) alphabet += c;
    const auto same_room = [&](qsizetype from, qsizetype count) {
        const std::optional<qreal> before = Spacing(kept.font, kept.text.mid(from, count), alphabet);
        return before && before == Spacing(kept.font, text.mid(from, count), alphabet);
    };
    std::vector<PlacedGlyph> glyphs = kept.glyphs;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] == kept.text[i]) continue;
        if (!plain(text[i]) || !plain(kept.text[i])) return std::nullopt;
        if ((i > 0 && !same_room(i - 1, 2)) || (i + 1 < size && !same_room(i, 2)) ||
            (i + 1 == size && !same_room(i, 1)))
            return std::nullopt;
        PlacedGlyph& glyph = glyphs[static_cast<std::size_t>(i)];
        const QList<quint32> index = glyph.font.glyphIndexesForString(QString(text[i]));
        if (index.size() != 1 || index[0] == 0) return std::nullopt;
        glyph.index = index[0];
        glyph.ink = InkOf(glyph.font, glyph.index, glyph.position);
    }
    return glyphs;
}

std::optional<qreal> GlyphPlacements::Spacing(const QFont& font, const QString& pair, const QString& alphabet)
{
    auto kept = std::find_if(spacings_.begin(), spacings_.end(),
                             [&](const FontSpacings& f) { return f.font == font; });
    if (kept == spacings_.end()) {
        if (spacings_.size() == kKept) spacings_.erase(spacings_.begin());
        kept = spacings_.insert(spacings_.end(), {font, {}});
    }
    std::map<QString, std::optional<qreal>>& by_text = kept->by_text;
    if (const auto found = by_text.find(pair); found != by_text.end()) return found->second;
    if (by_text.size() >= kSpacingsKept) by_text.clear();
    // A pair laid out beside each character of `alphabet` tells the spacings of the next few
    // texts in one go; where that sample is not one plain glyph a character, the pair alone.
    QString sample = pair;
    if (pair.size() == 2)
        for (const QChar c : alphabet)
            sample.append(pair[0]).append(c).append(pair[1]).append(c);
    for (const QString& text : {sample, pair}) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size()) continue;
        if (text.size() == 1) return by_text[text] = line.naturalTextWidth();
        const QList<QPointF> positions = runs[0].positions();
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            by_text[text.mid(i, 2)] = positions[i + 1].x() - positions[i].x();
        return by_text[pair];
    }
    return by_text[pair] = std::nullopt;
}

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
