// The clock's timer: idle until the window is shown, then a refresh 500 ms after the show and
// 500 ms after the end of every refresh.

#include <gtest/gtest.h>

#include "tests/app/clock_fixture.h"

namespace {

TEST_F(ClockForm, TheTimerIsArmedForHalfASecondWhenTheWindowIsShownAndNotBefore)
{
    bool checked = false;
    RunWithClock([&] {
        checked = true;
        EXPECT_EQ(Form1->Timer1->Interval(), 500u);
        EXPECT_TRUE(Form1->Timer1->Enabled());
        EXPECT_EQ(backend->PendingTimers(), 1u);
        EXPECT_EQ(backend->Now(), 0u);
    });
    EXPECT_TRUE(checked);
}

}  // namespace
