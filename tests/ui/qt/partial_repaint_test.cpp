// A run whose text changes repaints only the glyphs that changed; what the window then shows
// must be, pixel for pixel, what painting the whole window afresh shows.

#include <QImage>
#include <QPainter>

#include "platform/ui/qt/text_font.h"
#include "platform/ui/qt/text_painter.h"
#include "tests/ui/qt/qt_backend_fixture.h"

namespace qt_backend_test {
namespace {

using ui::RectF;
using ui::TextAlign;
using ui::TextRun;

constexpr int kWidth = 240;
constexpr int kHeight = 160;
const QColor kBackground(0xef, 0xef, 0xef);

struct TextChange {
    const char* name;
    ui::UnicodeString before;
    ui::UnicodeString after;
    float size;
    RectF bounds;
    TextAlign horizontal;
    bool word_wrap = false;
    bool bold = false;
    bool italic = false;
};

TextRun RunOf(const TextChange& change, const ui::UnicodeString& text)
{
    TextRun run;
    run.bounds = change.bounds;
    run.text = text;
    run.font = {change.size, change.bold, change.italic};
    run.horizontal = change.horizontal;
    run.vertical = TextAlign::Center;
    run.word_wrap = change.word_wrap;
    return run;
}

// The clock's marker, drawn over the same pixels as the time at the window's top left.
TextRun Marker()
{
    TextRun run;
    run.bounds = {0, 0, 60, 40};
    run.text = u"PM";
    run.font = {32};
    run.horizontal = TextAlign::Leading;
    return run;
}

// What a window keeps from one repaint to the next.
struct WindowCaches {
    ui::qt::GlyphPlacements placements;
    ui::qt::GlyphImages images;
};

// Paints the window's `dirty` part onto `image` as a widget's repaint does: clipped to it.
void Paint(QImage& image, const TextRun& run, const QRegion& dirty, WindowCaches& caches)
{
    QPainter painter(&image);
    painter.setClipRegion(dirty);
    ui::qt::TextPainter text_painter(painter, image.rect(), kBackground, dirty, caches.placements,
                                     caches.images);
    text_painter.FillBackground();
    text_painter.DrawText(run);
    text_painter.DrawText(Marker());
}

QImage Blank()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);  // anything left unpainted shows
    return image;
}

class PartialRepaint : public QtBackendTest, public ::testing::WithParamInterface<TextChange> {};

TEST_P(PartialRepaint, ShowsWhatAFreshPaintShows)
{
    const TextChange& change = GetParam();
    const QRegion whole(0, 0, kWidth, kHeight);
    const TextRun before = RunOf(change, change.before);
    const TextRun after = RunOf(change, change.after);

    // One window's caches, as the window keeps them from change to repaint.
    WindowCaches caches;
    QImage repainted = Blank();
    Paint(repainted, before, whole, caches);
    const QRegion changed = ui::qt::ChangedArea(caches.placements, before, after).value_or(whole);
    Paint(repainted, after, changed, caches);

    // Another window, which has shown nothing else.
    WindowCaches fresh_caches;
    QImage fresh = Blank();
    Paint(fresh, after, whole, fresh_caches);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(repainted.pixel(x, y), fresh.pixel(x, y)) << "at " << x << ',' << y;
}

const RectF kClient{0, 0, kWidth, kHeight};

INSTANTIATE_TEST_SUITE_P(
    TextChanges, PartialRepaint,
    ::testing::Values(
        // Above 64 pixels Qt draws the digits from their outlines, below from its glyph cache.
        TextChange{"NextSecondLarge", u"12:34:56", u"12:34:57", 70, kClient, TextAlign::Center},
        TextChange{"NextSecondSmall", u"12:34:56", u"12:34:57", 30, kClient, TextAlign::Center},
        TextChange{"NextHour", u"09:59:59", u"10:00:00", 65, kClient, TextAlign::Center},
        TextChange{"FractionalSize", u"12:34:56", u"12:34:57", 37.5f, kClient, TextAlign::Center},
        TextChange{"Bold", u"12:34:56", u"12:34:57", 70, kClient, TextAlign::Center, false, true},
        TextChange{"Italic", u"12:34:56", u"12:34:57", 70, kClient, TextAlign::Center, false, false, true},
        TextChange{
            "WiderThanItsBounds", u"12:34:56", u"12:34:57", 90, {100, 0, 40, kHeight}, TextAlign::Center},
        TextChange{"Shorter", u"10:00:00", u"9:59:59", 50, kClient, TextAlign::Trailing},
        TextChange{"Longer", u"9:59:59", u"10:00:00", 50, kClient, TextAlign::Leading},
        TextChange{"FromNothing", u"", u"12:34:56", 50, kClient, TextAlign::Center},
        TextChange{"ToNothing", u"12:34:56", u"", 50, kClient, TextAlign::Center},
        TextChange{"Proportional", u"Wave", u"Wove", 60, kClient, TextAlign::Center},
        TextChange{"Wrapped", u"one two three", u"one two four", 40, kClient, TextAlign::Leading, true},
        TextChange{"LineBreak", u"12\n34", u"12\n35", 40, kClient, TextAlign::Center}),
    [](const ::testing::TestParamInfo<TextChange>& info) { return std::string(info.param.name); });

// A text placed from the one before it, by swapping glyphs, lands exactly where laying it out
// afresh puts it: kerning, ligatures and wider characters rule the swap out.
TEST_F(QtBackendTest, APlacementFromTheTextBeforeIsTheFreshPlacement)
{
    const struct {
        const char16_t* before;
        const char16_t* after;
        float size;
    } changes[] = {{u"12:34:56", u"12:34:57", 70},
                   {u"10:11:11", u"11:11:11", 70},
                   {u"11:11:10", u"11:11:11", 70},
                   {u"AM", u"PM", 37.5f},
                   {u"Wave", u"Wove", 60},
                   {u"fine", u"fire", 60},
                   {u"To", u"Vo", 60},
                   {u"12:34:5i", u"12:34:5W", 40},
                   {u"9:59:59", u"9:59:5 ", 40}};
    for (const auto& change : changes) {
        const TextRun before = RunOf({"", {}, {}, change.size, kClient, TextAlign::Center}, change.before);
        const TextRun after = RunOf({"", {}, {}, change.size, kClient, TextAlign::Center}, change.after);
        ui::qt::GlyphPlacements placements;
        ASSERT_TRUE(ui::qt::ChangedArea(placements, before, after));
        const ui::qt::ScaledFont scaled = ui::qt::FontFor(after.font);
        const QRectF layout = ui::qt::PlacementOf(after, scaled.scale).layout;
        const QString text = QString::fromStdU16String(change.after);
        const std::vector<ui::qt::PlacedGlyph>& swapped =
            placements.Place(layout, ui::qt::TextFlags(after), text, scaled.font);
        const std::vector<ui::qt::PlacedGlyph> fresh =
            ui::qt::PlaceGlyphs(layout, ui::qt::TextFlags(after), text, scaled.font);
        ASSERT_EQ(swapped.size(), fresh.size()) << text.toStdString();
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(swapped[i].index, fresh[i].index) << text.toStdString() << " glyph " << i;
            EXPECT_EQ(swapped[i].position, fresh[i].position) << text.toStdString() << " glyph " << i;
            EXPECT_EQ(swapped[i].ink, fresh[i].ink) << text.toStdString() << " glyph " << i;
        }
    }
}

TEST_F(QtBackendTest, TheNextSecondRepaintsOnlyTheDigitsThatChanged)
{
    TextRun before = RunOf({"", {}, {}, 70, kClient, TextAlign::Center}, u"12:34:56");
    TextRun after = before;
    after.text = u"12:34:57";

    ui::qt::GlyphPlacements placements;
    const std::optional<QRegion> changed = ui::qt::ChangedArea(placements, before, after);
    ASSERT_TRUE(changed);
    const QRect area = changed->boundingRect();
    // The last digit, at the right end, a fifth of the time's width at most.
    EXPECT_FALSE(area.isEmpty());
    EXPECT_GT(area.left(), kWidth / 2);
    EXPECT_LT(area.width(), kWidth / 5);

    // The same text changes nothing.
    const std::optional<QRegion> unchanged = ui::qt::ChangedArea(placements, before, before);
    ASSERT_TRUE(unchanged);
    EXPECT_TRUE(unchanged->isEmpty());
}

}  // namespace
}  // namespace qt_backend_test
