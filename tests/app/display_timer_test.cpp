// The clock's display: the window opens showing the time, the timer stays idle until the
// window is shown, and from then on the labels follow the clock, the window repainting once
// for each second that it shows, not for every refresh.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/rtl/core/exceptions.h"
#include "tests/app/clock_fixture.h"
#include "tests/rtl/core/time_test_support.h"

namespace {

using time_test_support::FakeSystemClock;
using time_test_support::ScopedTimeZone;
using time_test_support::UtcSeconds;

struct ClockDisplay : ClockForm {
    ScopedTimeZone zone{"UTC"};
    FakeSystemClock clock{UtcSeconds(2026, 12, 12, 13, 4, 5), 250'000};

    // A saved frame whose client area is the layout's 200 by 160.
    void SetUp() override
    {
        ClockForm::SetUp();
        WriteSettings(clock_test::FormSection(0, 0, 200 + 4, 160 + 26));
    }

    // The window system's time and the wall clock move on together.
    void Wait(int milliseconds)
    {
        for (int step = 0; step < milliseconds / 10; ++step) {
            clock.AdvanceMilliseconds(10);
            backend->Advance(10);
        }
    }
};

// Built step by step as the application builds it, to look in between.
TEST_F(ClockDisplay, LoadingRunsNoHandlerAndCreationFillsTheLabelsWithoutStartingTheTimer)
{
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->LoadLayout();
    EXPECT_EQ(form->Label1->Text(), u"Label1");
    EXPECT_EQ(form->Label2->Text(), u"Label2");
    EXPECT_EQ(form->Label1->Font().Size(), 64);
    EXPECT_EQ(form->Label2->Font().Size(), 32);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 1000u);
    EXPECT_EQ(backend->PendingTimers(), 0u);

    form->AfterConstruction();  // FormCreate, then FormResize
    EXPECT_EQ(form->Label1->Text(), u"01:04:05");
    EXPECT_EQ(form->Label2->Text(), u"PM");
    EXPECT_EQ(form->Label1->Font().Size(), 80);
    EXPECT_EQ(form->Label2->Font().Size(), 40);
    // Only showing the window starts the timer.
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 1000u);
    EXPECT_EQ(backend->PendingTimers(), 0u);
}

TEST_F(ClockDisplay, TheWindowOpensShowingTheTimeWithTheTimerArmedForHalfASecond)
{
    bool checked = false;
    RunWithClock([&] {
        checked = true;
        EXPECT_EQ(Form1->Label1->Text(), u"01:04:05");
        EXPECT_EQ(Form1->Label2->Text(), u"PM");
        const ui::SizeF marker = testing_support::ScriptedBackend::TextExtent(u"PM", 40);
        EXPECT_EQ(Form1->Label2->BoundsRect(),
                  (ui::RectF{0, 0, std::nearbyint(marker.width) + 4, std::nearbyint(marker.height) + 4}));
        EXPECT_EQ(Form1->Timer1->Interval(), 500u);
        EXPECT_TRUE(Form1->Timer1->Enabled());
        EXPECT_EQ(backend->PendingTimers(), 1u);
    });
    EXPECT_TRUE(checked);
}

TEST_F(ClockDisplay, TheFirstRefreshComesHalfASecondAfterTheShow)
{
    RunWithClock([&] {
        Wait(490);
        EXPECT_EQ(Form1->Label1->Text(), u"01:04:05");
        Wait(20);  // 13:04:05.760, refreshed at .750
        EXPECT_EQ(Form1->Label1->Text(), u"01:04:05");
        Wait(500);  // 13:04:06.260, refreshed at 06.250
        EXPECT_EQ(Form1->Label1->Text(), u"01:04:06");
        EXPECT_TRUE(Form1->Timer1->Enabled());
        EXPECT_EQ(backend->PendingTimers(), 1u);
    });
}

TEST_F(ClockDisplay, TheWindowRepaintsOnceForEverySecondItShows)
{
    RunWithClock([&] {
        const int before = backend->LastWindow()->Invalidations();
        Wait(10'000);
        EXPECT_EQ(Form1->Label1->Text(), u"01:04:15");
        EXPECT_EQ(backend->LastWindow()->Invalidations() - before, 10);
    });
}

TEST_F(ClockDisplay, AtNoonTheMarkerTurnsAndFitsItsNewText)
{
    clock.Set(UtcSeconds(2026, 12, 12, 11, 59, 59), 600'000);
    RunWithClock([&] {
        EXPECT_EQ(Form1->Label2->Text(), u"AM");
        EXPECT_EQ(Form1->Label1->Text(), u"11:59:59");
        Wait(1000);
        EXPECT_EQ(Form1->Label2->Text(), u"PM");
        EXPECT_EQ(Form1->Label1->Text(), u"12:00:00");
        const ui::SizeF marker = testing_support::ScriptedBackend::TextExtent(u"PM", 40);
        EXPECT_EQ(Form1->Label2->BoundsRect().width, std::nearbyint(marker.width) + 4);
    });
}

// A refresh that raises ends the run: the tick stopped the timer before it refreshed, and
// nothing starts it again, so the window is not left open with a frozen clock.
TEST_F(ClockDisplay, ARefreshThatRaisesEndsTheRunWithTheTimerStopped)
{
    int refreshes_before = 0;
    backend->script = {[&] {
        Wait(500);
        refreshes_before = backend->LastWindow()->Invalidations();
        // Beyond what the calendar holds, with room for the clock to run on.
        clock.Set(std::numeric_limits<std::time_t>::max() - 60);
        Wait(1500);
    }};
    EXPECT_THROW(Run(), rtl::EConvertError);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(backend->PendingTimers(), 0u);
    EXPECT_EQ(Form1->Label1->Text(), u"01:04:05");
    EXPECT_EQ(backend->LastWindow()->Invalidations(), refreshes_before);
}

}  // namespace
