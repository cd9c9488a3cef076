#pragma once
// The framework's Painter over a QPainter that paints one window's client area, or the part of
// it that needs repainting.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <optional>

#include "platform/ui/backend.h"
#include "platform/ui/qt/text_glyphs.h"

namespace ui::qt {

class TextPainter final : public Painter {
public:
    // `dirty` is the part of the client area being repainted; nothing outside it shows.
    TextPainter(QPainter& painter, QRect client_area, QColor background, QRegion dirty,
                GlyphPlacements& placements);

    void FillBackground() override { painter_.fillRect(client_area_, background_); }
    void DrawText(const TextRun& run) override;

private:
    QPainter& painter_;
    QRect client_area_;
    QColor background_;
    bool whole_;  // all of the client area is repainted
    QRegion dirty_;
    GlyphPlacements& placements_;
};

// The part of the client area of `window` (painted in `direction`) that differs between
// `before` and `after`, runs that differ in their text alone; nullopt when it cannot be told
// glyph by glyph.
std::optional<QRegion> ChangedArea(GlyphPlacements& placements, const QPaintDevice& window,
                                   Qt::LayoutDirection direction, const TextRun& before,
                                   const TextRun& after);

}  // namespace ui::qt
