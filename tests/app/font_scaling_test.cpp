// The digits follow the window's client height in steps of 5 points per 10 units, the marker
// at half that, and the marker fits its text again after every resize; the width plays no part.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/app/clock_fixture.h"

namespace {

using testing_support::ScriptedBackend;

// The marker's bounds when it is fitted to its text: at (0, 0), the extent rounded plus 4.
ui::RectF FittedMarker()
{
    const ui::SizeF extent = ScriptedBackend::TextExtent(Form1->Label2->Text(), Form1->Label2->Font().Size());
    return {0, 0, std::nearbyint(extent.width) + 4, std::nearbyint(extent.height) + 4};
}

TEST_F(ClockForm, FontSizesFollowTheClientHeightInStepsOfTenAndTheMarkerKeepsItsHalfPoints)
{
    struct Case {
        int client_height;
        float time_size;  // as drawn: sizes below 1 are raised to 1
        float marker_size;
    };
    const Case cases[] = {
        {0, 1, 1},        {9, 1, 1},        {10, 5, 2.5f}, {19, 5, 2.5f},   {100, 50, 25},
        {150, 75, 37.5f}, {159, 75, 37.5f}, {160, 80, 40}, {800, 400, 200},
    };
    RunWithClock([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.client_height);
            ResizeClientTo(200, c.client_height);
            ASSERT_EQ(Form1->ClientHeight(), c.client_height);
            EXPECT_EQ(Form1->Label1->Font().Size(), c.time_size);
            EXPECT_EQ(Form1->Label2->Font().Size(), c.marker_size);
            EXPECT_TRUE(Form1->Label2->AutoSize());
            EXPECT_EQ(Form1->Label2->BoundsRect(), FittedMarker());
            // The digits' label keeps covering the client area.
            EXPECT_EQ(Form1->Label1->BoundsRect(),
                      (ui::RectF{0, 0, 200, static_cast<float>(c.client_height)}));
        }
    });
}

TEST_F(ClockForm, AWidthOnlyResizeKeepsBothSizesAndStillRefitsTheMarker)
{
    RunWithClock([&] {
        ResizeClientTo(200, 155);
        ASSERT_EQ(Form1->Label1->Font().Size(), 75);
        // Knocked out of its fit behind the label's back: only a refit puts it right again.
        Form1->Label2->SetBoundsRect({0, 0, 1, 1});

        for (const int width : {30, 1000}) {
            SCOPED_TRACE(width);
            ResizeClientTo(width, 155);
            EXPECT_EQ(Form1->Label1->Font().Size(), 75);
            EXPECT_EQ(Form1->Label2->Font().Size(), 37.5f);
            EXPECT_EQ(Form1->Label2->BoundsRect(), FittedMarker());
            EXPECT_EQ(Form1->Label1->BoundsRect(), (ui::RectF{0, 0, static_cast<float>(width), 155}));
        }
        // A narrow window still gets digits as tall as its height allows.
        ResizeClientTo(30, 800);
        EXPECT_EQ(Form1->Label1->Font().Size(), 400);
    });
}

TEST_F(ClockForm, AMarkerWithAutoSizeSwitchedOffIsFittedAgainAndLeftAutoSized)
{
    RunWithClock([&] {
        Form1->Label2->SetAutoSize(false);
        Form1->Label2->SetBoundsRect({0, 0, 500, 500});
        ResizeClientTo(200, 100);
        EXPECT_TRUE(Form1->Label2->AutoSize());
        EXPECT_FALSE(Form1->Label2->WordWrap());
        EXPECT_EQ(Form1->Label2->BoundsRect(), FittedMarker());
    });
}

TEST_F(ClockForm, TheStartSizesComeFromTheStartClientHeightBeforeTheWindowIsShown)
{
    float time_at_show = 0;
    float marker_at_show = 0;
    RunWithClock([&] {
        time_at_show = Form1->Label1->Font().Size();
        marker_at_show = Form1->Label2->Font().Size();
    });
    // A first start: the default outer frame of 200 by 160 leaves a client height of 134 inside
    // the decoration; the layout's 64 and 32 are gone.
    EXPECT_EQ(time_at_show, 65);
    EXPECT_EQ(marker_at_show, 32.5);
}

}  // namespace
