// Text as the framework asks for it: measured on one line in the style's font, drawn in black
// where the run's alignment puts it, never clipped to the run's bounds, never shortened.

#include <QFontMetricsF>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <optional>

#include "platform/ui/qt/text_font.h"
#include "tests/ui/qt/qt_backend_fixture.h"

namespace qt_backend_test {
namespace {

using ui::FontRequest;
using ui::RectF;
using ui::TextAlign;
using ui::TextRun;

// SetUp adds the frame extents to these, so the client area comes out exactly this size.
constexpr int kClientWidth = 300;
constexpr int kClientHeight = 200;

// Where ink is in an image: every pixel that is not the background.
class Ink {
public:
    Ink(QImage image, QRgb background) : image_(std::move(image)), background_(background) {}

    // Exact RGB comparison: any antialiased edge pixel that differs from the background counts as
    // ink.
    bool IsInk(int x, int y) const { return image_.pixel(x, y) != background_; }

    // The bounding box of the ink inside `area`, if any.
    std::optional<QRect> BoxWithin(const QRect& area) const
    {
        std::optional<QRect> box;
        const QRect clipped = area.intersected(image_.rect());
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                if (IsInk(x, y)) box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
        return box;
    }

    bool HasBlackWithin(const QRect& area) const
    {
        const QRect clipped = area.intersected(image_.rect());
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                if (image_.pixel(x, y) == qRgb(0, 0, 0)) return true;
        return false;
    }

    // Ink outside all of `allowed`, as "x,y" of the first such pixel.
    std::optional<QPoint> StrayInk(const std::vector<QRect>& allowed) const
    {
        // Scans rows top to bottom and each row left to right, returning the first ink pixel that
        // no allowed rectangle contains.
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                if (IsInk(x, y) && std::none_of(allowed.begin(), allowed.end(),
                                                [&](const QRect& r) { return r.contains(x, y); }))
                    return QPoint(x, y);
        return std::nullopt;
    }

private:
    QImage image_;
    QRgb background_;
};

class PaintingTest : public QtBackendTest {
protected:
    void SetUp() override
    {
        QtBackendTest::SetUp();
        window = backend().CreateNativeWindow(events);
        const ui::Margins m = window->FrameExtents();
        // The outer frame is the client size plus the extents, placed at (50, 50).
        window->SetFrame({50, 50, kClientWidth + m.left + m.right, kClientHeight + m.top + m.bottom});
        window->Show();
        Pump();
    }
    void TearDown() override
    {
        window.reset();
        QtBackendTest::TearDown();
    }

    // Paints the window with the background and `runs`, as the framework's Paint would.
    Ink PaintRuns(const std::vector<TextRun>& runs)
    {
        // widget.grab renders through the widget's paint event, which reaches on_paint, so these
        // runs are what ends up in the grabbed image.
        events.on_paint = [&runs](ui::Painter& painter) {
            painter.FillBackground();
            for (const TextRun& run : runs)
                painter.DrawText(run);
        };
        QWidget& widget = OnlyWindowWidget();
        QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The background to compare against is the palette's window colour, which FillBackground
        // is expected to paint.
        return Ink(std::move(image), widget.palette().color(QPalette::Window).rgb());
    }

    QSizeF Measure(const ui::UnicodeString& text, FontRequest font)
    {
        const ui::SizeF size = backend().MeasureText(text, font);
        return {size.width, size.height};
    }

    RecordingEvents events;
    std::unique_ptr<ui::NativeWindow> window;
};

QRect Around(const QRectF& box, int slack)
{
    // toAlignedRect gives the smallest integer rectangle that covers the box, which is then
    // widened by `slack` on every side.
    return box.toAlignedRect().adjusted(-slack, -slack, slack, slack);
}

TEST_F(PaintingTest, TheClocksTwoLabelsDrawBlackTextWhereTheirAlignmentPutsItAndNothingElse)
{
    const QSizeF time = Measure(u"12:34:56", {40});
    const QSizeF marker = Measure(u"AM", {20});
    // The marker's bounds are its measured size, rounded, plus 4 pixels each way, so the centred
    // text has 2 pixels to spare on each side.
    const RectF marker_bounds{0, 0, static_cast<float>(std::round(marker.width()) + 4),
                              static_cast<float>(std::round(marker.height()) + 4)};

    const Ink ink = PaintRuns(
        {MakeRun(u"12:34:56", 40, {0, 0, kClientWidth, kClientHeight}, TextAlign::Center, TextAlign::Center),
         MakeRun(u"AM", 20, marker_bounds, TextAlign::Leading, TextAlign::Center)});

    // Centred in the client: a 200-pixel-wide time would start at (300 - 200) / 2 = 50.
    const QRectF time_box((kClientWidth - time.width()) / 2, (kClientHeight - time.height()) / 2,
                          time.width(), time.height());
    // Leading puts the marker at x 0; it is centred only vertically within its bounds.
    const QRectF marker_box(0, (marker_bounds.height - marker.height()) / 2, marker.width(), marker.height());
    EXPECT_TRUE(ink.HasBlackWithin(time_box.toAlignedRect()));
    EXPECT_TRUE(ink.HasBlackWithin(marker_box.toAlignedRect()));

    // Glyphs may overhang their advance by a pixel or two.
    const auto stray = ink.StrayInk({Around(time_box, 3), Around(marker_box, 3)});
    EXPECT_FALSE(stray) << "ink at " << stray->x() << ',' << stray->y();

    // The whole time is drawn: its ink spans about the measured width.
    const auto time_ink = ink.BoxWithin(Around(time_box, 3));
    ASSERT_TRUE(time_ink);
    EXPECT_NEAR(time_ink->width(), time.width(), 6);
}

TEST_F(PaintingTest, TextWiderThanItsBoundsOverflowsThemWholeInsteadOfBeingCutOrShortened)
{
    const QSizeF time = Measure(u"12:34:56", {40});
    // The time must be far wider than the 20-pixel bounds, so staying whole means overflowing
    // them.
    ASSERT_GT(time.width(), 100);
    const float middle = kClientWidth / 2.0f;

    const Ink ink = PaintRuns({MakeRun(u"12:34:56", 40, {middle - 10, 0, 20, kClientHeight},
                                       TextAlign::Center, TextAlign::Center)});

    const auto box = ink.BoxWithin(QRect(0, 0, kClientWidth, kClientHeight));
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->width(), time.width(), 6);
    // Centred text keeps its middle at the bounds' centre, x 150, even when it spills past both
    // sides.
    EXPECT_NEAR(box->center().x(), middle, 4);
}

TEST_F(PaintingTest, TextBreaksIntoLinesOnlyWhenWrappingIsAsked)
{
    const ui::UnicodeString words = u"one two three four";
    const QSizeF line = Measure(words, {20});
    // At 70 pixels wide, the four words cannot fit on one line.
    const RectF narrow{10, 10, 70, 180};

    const auto single = PaintRuns({MakeRun(words, 20, narrow, TextAlign::Leading, TextAlign::Leading, false)})
                            .BoxWithin(QRect(0, 0, kClientWidth, kClientHeight));
    const auto wrapped = PaintRuns({MakeRun(words, 20, narrow, TextAlign::Leading, TextAlign::Leading, true)})
                             .BoxWithin(QRect(0, 0, kClientWidth, kClientHeight));

    ASSERT_TRUE(single && wrapped);
    EXPECT_LE(single->height(), line.height());
    EXPECT_NEAR(single->width(), line.width(), 6);
    // Wrapped into 70 pixels, the words take more than two lines.
    EXPECT_GT(wrapped->height(), 2 * line.height());
    EXPECT_LE(wrapped->width(), narrow.width + 6);
}

// Text is measured as Qt measures it in its font of that size, fractional sizes included.
TEST_F(PaintingTest, TextIsMeasuredAsQtMeasuresItInItsFontOfThatSize)
{
    const struct {
        ui::UnicodeString text;
        FontRequest font;
    } cases[] = {{u"12:34:56", {10}}, {u"12:34:56", {80}}, {u"12:34:56", {37.5f}},
                 {u"AM", {7.5f}},     {u"PM", {40, true}}, {u"PM", {40, false, true}},
                 {u"", {40}}};
    for (const auto& c : cases) {
        // The expected size is Qt's single-line size for the font QtFontOfSize builds for the
        // widget, so fractional, bold and italic requests are all checked against Qt itself.
        const QSizeF expected =
            QFontMetricsF(QtFontOfSize(c.font.size, OnlyWindowWidget(), c.font.bold, c.font.italic))
                .size(Qt::TextSingleLine, ui::qt::ToQString(c.text));
        EXPECT_EQ(Measure(c.text, c.font), expected) << c.font.size;
    }
    const ui::UnicodeString time = u"12:34:56";
    EXPECT_LT(Measure(time, {20}).width(), Measure(time, {40}).width());
    EXPECT_LT(Measure(time, {20}).height(), Measure(time, {40}).height());
    EXPECT_LT(Measure(u"12:34", {40}).width(), Measure(time, {40}).width());
    EXPECT_LT(Measure(u"AM", {40, false}).width(), Measure(u"AM", {40, true}).width());
    // Empty text measures zero wide.
    EXPECT_EQ(Measure(u"", {40}).width(), 0);
}

}  // namespace
}  // namespace qt_backend_test
