// Text as a window draws it: exactly as QPainter::drawText draws the same text in the same
// font, box and flags, whether the window is painted whole or a change repaints only the
// glyphs it touched.

#include <QImage>
#include <QPainter>

#include <cmath>
#include <sstream>

#include "platform/ui/qt/text_font.h"
#include "platform/ui/qt/text_painter.h"
#include "tests/ui/qt/qt_backend_fixture.h"

namespace qt_backend_test {
namespace {

using ui::RectF;
using ui::TextAlign;
using ui::TextRun;

const QColor kBackground(0xef, 0xef, 0xef);

// A window's client area of `size` logical pixels at `ratio` device pixels to one, in the
// format of an opaque window's backing store. Red shows wherever nothing was painted.
QImage Client(QSize size, double ratio)
{
    QImage image(std::lround(size.width() * ratio), std::lround(size.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    return image;
}

// Paints the `dirty` part of `image` as a window's repaint does: clipped to it, the
// background, then the runs.
void Paint(QImage& image, const std::vector<TextRun>& runs, const QRegion& dirty,
           ui::qt::GlyphPlacements& placements)
{
    QPainter painter(&image);
    painter.setClipRegion(dirty);
    const QRect client(QPoint(0, 0), image.deviceIndependentSize().toSize());
    ui::qt::TextPainter text_painter(painter, client, kBackground, dirty, placements);
    text_painter.FillBackground();
    for (const TextRun& run : runs)
        text_painter.DrawText(run);
}

QRegion Whole(const QImage& image)
{
    return QRegion(QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()));
}

// Paints the runs whole, then changes the first to `after` and repaints what that changed.
QImage RepaintedAfterChange(QImage image, std::vector<TextRun> runs, const ui::UnicodeString& after)
{
    ui::qt::GlyphPlacements placements;
    Paint(image, runs, Whole(image), placements);
    const TextRun before = runs.front();
    runs.front().text = after;
    const QRegion changed =
        ui::qt::ChangedArea(placements, image, Qt::LeftToRight, before, runs.front()).value_or(Whole(image));
    Paint(image, runs, changed, placements);
    return image;
}

QImage PaintedWhole(QImage image, const std::vector<TextRun>& runs)
{
    ui::qt::GlyphPlacements placements;
    Paint(image, runs, Whole(image), placements);
    return image;
}

// Where two images differ: how many pixels, by how much at most, and the first one.
std::string Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return "sizes differ";
    int count = 0, largest = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            if (pa == pb) continue;
            if (count++ == 0) first = QPoint(x, y);
            largest = std::max({largest, std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                std::abs(qBlue(pa) - qBlue(pb))});
        }
    if (count == 0) return {};
    std::ostringstream out;
    out << count << " pixels differ, by up to " << largest << " levels, the first at " << first.x() << ','
        << first.y();
    return out.str();
}

// What plain QPainter::drawText paints for `run`.
QImage DrawnByQt(QImage image, const TextRun& run, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.fillRect(Whole(image).boundingRect(), kBackground);
    painter.setFont(QtFontOfSize(run.font.size, image, run.font.bold, run.font.italic));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(run.bounds.left, run.bounds.top, run.bounds.width, run.bounds.height),
                     ui::qt::TextFlags(run), ui::qt::ToQString(run.text));
    return image;
}

// Sizes around the largest Qt renders from its glyph cache (64 device pixels), whole and
// fractional, at the device pixel ratios of common screens.
struct SizeCase {
    float size;
    double ratio;
    bool bold = false;
    bool italic = false;
};

std::string NameOf(const SizeCase& c)
{
    std::ostringstream name;
    name << "size_" << c.size << "_at_" << c.ratio << (c.bold ? "_bold" : "") << (c.italic ? "_italic" : "");
    std::string text = name.str();
    std::replace(text.begin(), text.end(), '.', '_');
    return text;
}

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << NameOf(c);
}

class TextAsQtDrawsIt : public QtBackendTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TextAsQtDrawsIt, WholeAndAfterRepaintingOneChangedDigit)
{
    const SizeCase& c = GetParam();
    // A box narrower than the text at large sizes, as at the clock's default size, and placed
    // off the whole pixel.
    const QSize client(std::max(60, static_cast<int>(c.size * 3.5f)),
                       std::max(24, static_cast<int>(c.size * 1.5f)));
    TextRun time = MakeRun(u"12:34:56", c.size, {1.5f, 0.25f, client.width() - 3.0f, client.height() - 1.0f});
    time.font.bold = c.bold;
    time.font.italic = c.italic;
    TextRun after = time;
    after.text = u"12:34:57";
    const QImage blank = Client(client, c.ratio);

    const QImage expected = DrawnByQt(blank, after);
    EXPECT_EQ(Difference(PaintedWhole(blank, {after}), expected), "") << "painted whole";
    EXPECT_EQ(Difference(RepaintedAfterChange(blank, {time}, after.text), expected), "")
        << "after repainting the changed digit";
}

std::vector<SizeCase> SizeCases()
{
    std::vector<SizeCase> cases;
    for (const double ratio : {1.0, 1.5, 2.0})
        for (const float size :
             {5.0f, 7.5f, 10.0f, 16.0f, 20.0f, 32.5f, 40.0f, 63.0f, 64.0f, 65.0f, 80.0f, 130.0f, 500.0f})
            cases.push_back({size, ratio});
    for (const float size : {20.0f, 80.0f}) {
        cases.push_back({size, 1, true, false});
        cases.push_back({size, 1, false, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextAsQtDrawsIt, ::testing::ValuesIn(SizeCases()),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return NameOf(info.param); });

// Any text, aligned and broken as asked, comes out as drawText draws it.
TEST_F(QtBackendTest, AnyTextIsDrawnAsDrawTextDrawsIt)
{
    const RectF box{10.5f, 6, 150, 90};
    const struct {
        const char* name;
        TextRun run;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    } cases[] = {
        {"leading top", MakeRun(u"Leading", 20, box, TextAlign::Leading, TextAlign::Leading)},
        {"trailing bottom", MakeRun(u"Trailing", 20, box, TextAlign::Trailing, TextAlign::Trailing)},
        {"trailing spaces", MakeRun(u"ab  ", 20, box, TextAlign::Trailing)},
        {"leading spaces", MakeRun(u"  ab", 20, box, TextAlign::Center)},
        {"line break on one line", MakeRun(u"12\n34\r56", 20, box)},
        {"tab and ampersand", MakeRun(u"a\tb & c", 20, box)},
        {"kerning and ligatures", MakeRun(u"AVAWAY fi ffl To", 18, box)},
        {"wrapped",
         MakeRun(u"one two three four five six", 18, box, TextAlign::Leading, TextAlign::Center, true)},
        {"wrapped and centred",
         MakeRun(u"one two three four five six", 18, box, TextAlign::Center, TextAlign::Trailing, true)},
        {"wrapped with line breaks", MakeRun(u"one\ntwo\n\nthree four five six seven", 14, box,
                                             TextAlign::Trailing, TextAlign::Leading, true)},
        {"a word wider than the box",
         MakeRun(u"Pneumonoultramicroscopic", 18, box, TextAlign::Leading, TextAlign::Center, true)},
        {"Japanese in a fallback font", MakeRun(u"午後 12:00", 24, box)},
        {"right to left", MakeRun(u"שלום 12:00", 24, box, TextAlign::Leading)},
        {"right to left, trailing spaces", MakeRun(u"שלום עולם  ", 24, box, TextAlign::Trailing)},
        {"right to left, trailing spaces, centred", MakeRun(u"שלום  ", 24, box, TextAlign::Center),
         Qt::RightToLeft},
        {"right-to-left painter", MakeRun(u"12:34", 24, box, TextAlign::Leading), Qt::RightToLeft},
        {"right-to-left painter, trailing", MakeRun(u"12:34 ", 24, box, TextAlign::Trailing),
         Qt::RightToLeft},
        {"right-to-left painter, wrapped",
         MakeRun(u"one two three four five", 18, box, TextAlign::Trailing, TextAlign::Center, true),
         Qt::RightToLeft},
        {"right-to-left painter, wrapped, leading",
         MakeRun(u"one two three four five", 18, box, TextAlign::Leading, TextAlign::Center, true),
         Qt::RightToLeft},
        {"right to left, wrapped, right", MakeRun(u"שלום עולם שלום עולם שלום עולם שלום", 18, box,
                                                  TextAlign::Trailing, TextAlign::Center, true)},
        {"lone surrogate", MakeRun(u"12\xD800:34", 24, box)},
        {"empty", MakeRun(u"", 24, box)},
    };
    const QImage blank = Client({180, 110}, 1);
    for (const auto& c : cases) {
        QImage painted = blank;
        {
            QPainter painter(&painted);
            painter.setLayoutDirection(c.direction);
            ui::qt::GlyphPlacements placements;
            ui::qt::TextPainter text_painter(painter, blank.rect(), kBackground, Whole(blank), placements);
            text_painter.FillBackground();
            text_painter.DrawText(c.run);
        }
        EXPECT_EQ(Difference(painted, DrawnByQt(blank, c.run, c.direction)), "") << c.name;
    }
}

// A run whose text changes repaints only the glyphs that changed; what the window then shows
// must be, pixel for pixel, what painting the whole window afresh shows, the clock's marker
// drawn over the same pixels included.
struct TextChange {
    const char* name;
    ui::UnicodeString before;
    ui::UnicodeString after;
    float size;
    RectF bounds;
    TextAlign horizontal;
    bool word_wrap = false;
};

class PartialRepaint : public QtBackendTest, public ::testing::WithParamInterface<TextChange> {};

TEST_P(PartialRepaint, ShowsWhatAFreshPaintShows)
{
    const TextChange& change = GetParam();
    const TextRun before = MakeRun(change.before, change.size, change.bounds, change.horizontal,
                                   TextAlign::Center, change.word_wrap);
    TextRun after = before;
    after.text = change.after;
    const TextRun marker = MakeRun(u"PM", 32, {0, 0, 60, 40}, TextAlign::Leading);
    const QImage blank = Client({240, 160}, 1);

    EXPECT_EQ(Difference(RepaintedAfterChange(blank, {before, marker}, change.after),
                         PaintedWhole(blank, {after, marker})),
              "");
}

const RectF kClient{0, 0, 240, 160};

INSTANTIATE_TEST_SUITE_P(
    TextChanges, PartialRepaint,
    ::testing::Values(
        TextChange{"NextSecondLarge", u"12:34:56", u"12:34:57", 70, kClient, TextAlign::Center},
        TextChange{"NextSecondSmall", u"12:34:56", u"12:34:57", 30, kClient, TextAlign::Center},
        TextChange{"NextHour", u"09:59:59", u"10:00:00", 65, kClient, TextAlign::Center},
        TextChange{"FractionalSize", u"12:34:56", u"12:34:57", 37.5f, kClient, TextAlign::Center},
        TextChange{"WiderThanItsBounds", u"12:34:56", u"12:34:57", 90, {100, 0, 40, 160}, TextAlign::Center},
        TextChange{"Shorter", u"10:00:00", u"9:59:59", 50, kClient, TextAlign::Trailing},
        TextChange{"Longer", u"9:59:59", u"10:00:00", 50, kClient, TextAlign::Leading},
        TextChange{"FromNothing", u"", u"12:34:56", 50, kClient, TextAlign::Center},
        TextChange{"ToNothing", u"12:34:56", u"", 50, kClient, TextAlign::Center},
        TextChange{"Kerned", u"Wave", u"Wove", 60, kClient, TextAlign::Center},
        TextChange{"Ligature", u"fine", u"fire", 60, kClient, TextAlign::Center},
        TextChange{"Wrapped", u"one two three", u"one two four", 40, kClient, TextAlign::Leading, true},
        TextChange{"LineBreak", u"12\n34", u"12\n35", 40, kClient, TextAlign::Center}),
    [](const ::testing::TestParamInfo<TextChange>& info) { return std::string(info.param.name); });

TEST_F(QtBackendTest, TheNextSecondRepaintsOnlyTheDigitsThatChanged)
{
    const QImage window = Client({240, 160}, 1);
    const TextRun before = MakeRun(u"12:34:56", 70, kClient);
    TextRun after = before;
    after.text = u"12:34:57";

    ui::qt::GlyphPlacements placements;
    const std::optional<QRegion> changed =
        ui::qt::ChangedArea(placements, window, Qt::LeftToRight, before, after);
    ASSERT_TRUE(changed);
    const QRect area = changed->boundingRect();
    // The last digit, at the right end, a fifth of the time's width at most.
    EXPECT_FALSE(area.isEmpty());
    EXPECT_GT(area.left(), 240 / 2);
    EXPECT_LT(area.width(), 240 / 5);

    // The same text changes nothing.
    const std::optional<QRegion> unchanged =
        ui::qt::ChangedArea(placements, window, Qt::LeftToRight, before, before);
    ASSERT_TRUE(unchanged);
    EXPECT_TRUE(unchanged->isEmpty());
}

}  // namespace
}  // namespace qt_backend_test
