// Labels: text, fonts, auto-size and what they draw.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/components/component.h"
#include "tests/ui/probe_form.h"

namespace {

using testing_support::ScriptedBackend;
using ui::Application;

// A painter that records what it is asked to draw.
struct RecordingPainter : ui::Painter {
    // Counts FillBackground calls; one paint should fill once.
    int backgrounds = 0;
    // Each DrawText call's run, in draw order.
    std::vector<ui::TextRun> runs;
    void FillBackground() override { ++backgrounds; }
    void DrawText(const ui::TextRun& run) override { runs.push_back(run); }
};

// Default extents of zero, so the client equals the reported frame. SetUp builds and shows
// ProbeForm; with no script steps, Run returns and leaves the form and its window in place for the
// test.
struct Labels : ::testing::Test {
    ProbeApplication app;
    void SetUp() override
    {
        Application->CreateForm(ProbeForm);
        Application->Run();
    }
};

TEST_F(Labels, StateAfterLoading)
{
    // Before any program code changes it: the stored values and the defaults they rely on.
    const ui::TLabel& time = *ProbeForm->Label1;
    const ui::TLabel& marker = *ProbeForm->Label2;
    EXPECT_EQ(time.Text(), u"Label1");
    EXPECT_EQ(marker.Text(), u"Label2");
    EXPECT_EQ(time.Font().Size(), 64);
    EXPECT_EQ(marker.Font().Size(), 32);
    // Client-aligned, so it matches the client, which with zero extents is the whole 200x160
    // frame.
    EXPECT_EQ(time.BoundsRect(), (ui::RectF{0, 0, 200, 160}));
    // An auto-sized label fits its text: the backend's extent at size 32, each dimension rounded
    // to nearest, plus 4.
    const ui::SizeF extent = ScriptedBackend::TextExtent(u"Label2", 32);
    EXPECT_EQ(marker.BoundsRect(),
              (ui::RectF{0, 0, std::nearbyint(extent.width) + 4, std::nearbyint(extent.height) + 4}));
    EXPECT_FALSE(time.WordWrap());
    EXPECT_FALSE(marker.WordWrap());
    EXPECT_TRUE(marker.AutoSize());
    EXPECT_FALSE(time.AutoSize());
    EXPECT_EQ(time.TextAlign(), ui::taCenter);
    EXPECT_EQ(marker.TextAlign(), ui::taLeading);
    EXPECT_EQ(time.VertTextAlign(), ui::taCenter);
    EXPECT_EQ(ProbeForm->Timer1->Interval(), 1000u);
    EXPECT_FALSE(ProbeForm->Timer1->Enabled());
    EXPECT_FALSE(ProbeForm->Timer1->IsRunning());
    EXPECT_EQ(ProbeForm->Timer1->DesignInfo(), (8 << 16) | 152);
    EXPECT_EQ(ProbeForm->FormFactor().Width(), 1366);
}

TEST_F(Labels, ClientAlignedLabelFollowsTheClientAreaAndTheOtherStays)
{
    const ui::RectF marker = ProbeForm->Label2->BoundsRect();
    // A wide, short frame and a narrow, tall one; with zero extents, Label1 takes each frame
    // whole.
    for (const ui::Rect frame : {ui::Rect{0, 0, 420, 90}, ui::Rect{0, 0, 30, 700}}) {
        app.Window().ReportFrame(frame);
        EXPECT_EQ(ProbeForm->Label1->BoundsRect(),
                  (ui::RectF{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)}));
        // Label2 keeps the bounds it had after loading.
        EXPECT_EQ(ProbeForm->Label2->BoundsRect(), marker);
    }
}

// Children are drawn after the background in layout order, so Label2 lands over Label1, each with
// its own font and alignment.
TEST_F(Labels, DrawsBackgroundThenChildrenInStoredOrderWithTheirOwnSettings)
{
    RecordingPainter painter;
    app.Window().Paint(painter);
    EXPECT_EQ(painter.backgrounds, 1);
    ASSERT_EQ(painter.runs.size(), 2u);
    EXPECT_EQ(painter.runs[0].text, u"Label1");
    EXPECT_EQ(painter.runs[0].font.size, 64);
    EXPECT_EQ(painter.runs[0].horizontal, ui::TextAlign::Center);
    EXPECT_EQ(painter.runs[0].vertical, ui::TextAlign::Center);
    EXPECT_FALSE(painter.runs[0].word_wrap);
    EXPECT_EQ(painter.runs[1].text, u"Label2");  // over the digits
    EXPECT_EQ(painter.runs[1].font.size, 32);
    EXPECT_EQ(painter.runs[1].horizontal, ui::TextAlign::Leading);
}

TEST_F(Labels, StyledSettingsDecideWhoseSettingsAreDrawn)
{
    ui::TLabel& label = *ProbeForm->Label1;
    // With these four flags set, size and alignment come from the style; with none set, they come
    // from the label's own settings.
    label.SetStyledSettings({ui::ssFamily, ui::ssFontColor, ui::ssSize, ui::ssOther});
    const ui::TextSettings styled = label.ResolvedTextSettings();
    EXPECT_EQ(styled.font.size, ui::StyleTextSettings().font.size);
    EXPECT_EQ(styled.horizontal, ui::StyleTextSettings().horizontal);
    label.SetStyledSettings({});
    const ui::TextSettings own = label.ResolvedTextSettings();
    EXPECT_EQ(own.font.size, 64);
    EXPECT_EQ(own.horizontal, ui::taCenter);
}

TEST_F(Labels, AutoSizeFitsToTheTextOnlyWhenTheTextChangesOrItIsSwitchedOn)
{
    ui::TLabel& marker = *ProbeForm->Label2;
    // The auto-size rule restated: the backend's text extent, rounded to nearest, plus 4 on each
    // dimension.
    const auto fitted = [](const std::u16string& text, float size) {
        const ui::SizeF extent = ScriptedBackend::TextExtent(text, size);
        return ui::RectF{0, 0, std::nearbyint(extent.width) + 4, std::nearbyint(extent.height) + 4};
    };
    marker.SetText(u"PM");
    EXPECT_EQ(marker.BoundsRect(), fitted(u"PM", 32));

    marker.Font().SetSize(37.5f);  // a new font alone does not refit
    EXPECT_EQ(marker.BoundsRect(), fitted(u"PM", 32));

    marker.SetAutoSize(false);
    marker.SetAutoSize(true);  // switching it on refits
    EXPECT_EQ(marker.BoundsRect(), fitted(u"PM", 37.5f));

    marker.SetText(u"");  // an empty text leaves the size
    EXPECT_EQ(marker.BoundsRect(), fitted(u"PM", 37.5f));
}

TEST_F(Labels, SwitchingAutoSizeOnTurnsWordWrapOff)
{
    ui::TLabel& time = *ProbeForm->Label1;
    // WordWrap is set first, so it is AutoSize that clears it.
    time.SetWordWrap(true);
    time.SetAutoSize(true);
    EXPECT_FALSE(time.WordWrap());
}

TEST_F(Labels, FontSizeHasAFloorAndAnUnchangedSizeDoesNothing)
{
    ui::TFont& font = ProbeForm->Label1->Font();
    // Sizes below 1 are raised to 1; sizes of 1 or more are kept as given, fractions included.
    const struct {
        float set;
        float kept;
    } cases[] = {{80, 80}, {0, 1}, {-5, 1}, {0.5f, 1}, {37.5f, 37.5f}};
    for (const auto& c : cases) {
        font.SetSize(c.set);
        EXPECT_EQ(font.Size(), c.kept) << c.set;
    }
    // The count before two calls that change nothing: setting the size it already has, and setting
    // the text to itself.
    const int before = app.Window().Invalidations();
    font.SetSize(37.5f);
    ProbeForm->Label1->SetText(ProbeForm->Label1->Text());
    EXPECT_EQ(app.Window().Invalidations(), before);
    // A real size change invalidates the window.
    font.SetSize(40);
    EXPECT_GT(app.Window().Invalidations(), before);
}

}  // namespace
