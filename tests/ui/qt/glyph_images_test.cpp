// Glyphs drawn from rendered copies: each lands where its outline, filled at that spot, lands,
// and the copies kept stay within bounds however many sizes a window goes through.

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/ui/qt/text_font.h"
#include "platform/ui/qt/text_glyphs.h"
#include "tests/ui/qt/qt_backend_fixture.h"

namespace qt_backend_test {
namespace {

// Builds the raw font from the backend's own font for this pixel size, so glyph indexes and
// outlines come from the face the backend draws with.
QRawFont DigitsFont(int pixel_size)
{
    return QRawFont::fromFont(ui::qt::FontFor({static_cast<float>(pixel_size)}).font);
}

QImage Blank()
{
    // Both images in every comparison start from this same white canvas, so any pixel difference
    // comes only from the drawing.
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST_F(QtBackendTest, AGlyphCopyLandsWhereItsOutlineFilledAtTheNearestQuarterPixelLands)
{
    const QRawFont font = DigitsFont(70);
    const quint32 eight = font.glyphIndexesForString(QStringLiteral("8")).front();
    ui::qt::GlyphImages images;
    // Fractions on both sides of a quarter, and the same spots again from the kept copies.
    const QPointF origins[] = {{20, 90},     {20.3, 90.6}, {20.26, 90.74}, {21.875, 89.125},
                               {-3.6, 95.1}, {20, 90},     {20.3, 90.6},   {-3.6, 95.1}};
    for (const QPointF origin : origins) {
        QImage copied = Blank();
        {
            QPainter painter(&copied);
            images.Draw(painter, font, eight, 1.5, origin);
        }
        // Rounds each coordinate to a quarter pixel: 20.3*4 = 81.2 gives 81, so 20.25; 90.6*4 =
        // 362.4 gives 90.5; 21.875*4 = 87.5 rounds away from zero to 88, so 22; -3.6*4 = -14.4
        // gives -3.5.
        const QPointF nearest(std::round(origin.x() * 4) / 4, std::round(origin.y() * 4) / 4);
        QImage filled = Blank();
        {
            QPainter painter(&filled);
            painter.setRenderHint(QPainter::Antialiasing);
            // Scales by the same 1.5 passed to Draw, then moves the outline to the rounded origin.
            QPainterPath outline = QTransform::fromScale(1.5, 1.5).map(font.pathForGlyph(eight));
            outline.translate(nearest);
            painter.fillPath(outline, Qt::black);
        }
        // Exact equality: the copy must match the filled outline pixel for pixel.
        EXPECT_EQ(copied, filled) << "at " << origin.x() << ',' << origin.y();
    }
}

TEST_F(QtBackendTest, GlyphCopiesOfManySizesStayWithinBounds)
{
    const QRawFont font = DigitsFont(100);
    const QList<quint32> digits = font.glyphIndexesForString(QStringLiteral("0123456789"));
    ui::qt::GlyphImages images;
    QImage target = Blank();
    QPainter painter(&target);
    qsizetype largest = 0;
    for (int step = 0; step < 80; ++step) {
        // Scale grows by an eighth each step, from 1 to 10.875, so every step asks for a copy at a
        // new scale.
        images.Draw(painter, font, digits[step % 10], 1 + step / 8.0, {10.25, 100});
        largest = std::max(largest, images.HeldBytes());
        ASSERT_LE(images.HeldGlyphs(), 256u);
    }
    for (int i = 0; i < 400; ++i)
        images.Draw(painter, font, digits[i % 10], 0.1 + i / 1000.0, {10, 100});
    // 16 << 20 is 16 MiB, the largest total the copies may hold at any point.
    EXPECT_LE(largest, qsizetype{16} << 20);
    EXPECT_LE(images.HeldGlyphs(), 256u);
}

}  // namespace
}  // namespace qt_backend_test
