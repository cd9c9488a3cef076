#pragma once
// The framework's Painter over a QPainter that paints one window's client area.

#include <QColor>
#include <QRect>

#include "platform/ui/backend.h"

class QPainter;

namespace ui::qt {

class TextPainter final : public Painter {
public:
    TextPainter(QPainter& painter, QRect client_area, QColor background);

    void FillBackground() override;
    void DrawText(const TextRun& run) override;

private:
    QPainter& painter_;
    QRect client_area_;
    QColor background_;
};

}  // namespace ui::qt
