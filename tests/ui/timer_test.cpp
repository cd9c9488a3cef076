// The timer: a countdown that starts when the timer is started, stops when it is disabled,
// and is left alone by setting a value it already has.

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/timer.h"
#include "tests/support/scripted_backend.h"

namespace {

// Each test installs a fresh ScriptedBackend as the application's backend; `backend` only points
// at it, while ownership passes to InitializeApplication.
struct Timers : ::testing::Test {
    testing_support::ScriptedBackend* backend = nullptr;
    std::unique_ptr<ui::TTimer> timer = std::make_unique<ui::TTimer>();
    std::vector<std::uint64_t> ticks;

    void SetUp() override
    {
        auto owned = std::make_unique<testing_support::ScriptedBackend>();
        backend = owned.get();
        ui::InitializeApplication(std::move(owned));
        timer = std::make_unique<ui::TTimer>();
    }
    void TearDown() override
    {
        // The timer is destroyed before the application is finalized.
        timer.reset();
        ui::FinalizeApplication();
    }
    void Handle()
    {
        // Each tick records the backend's clock, so tests can compare the exact times of the
        // ticks.
        timer->SetOnTimer([this](rtl::TObject*) { ticks.push_back(backend->Now()); });
    }
};

// With the defaults (interval 1000, enabled), advancing 3000 gives ticks at 1000, 2000 and 3000.
TEST_F(Timers, EnabledWithHandlerTicksEveryInterval)
{
    EXPECT_EQ(timer->Interval(), 1000u);
    EXPECT_TRUE(timer->Enabled());
    Handle();
    backend->Advance(3000);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1000, 2000, 3000}));
}

// A timer runs only with a handler and a nonzero interval, and never while loading.
TEST_F(Timers, NoSystemTimerWithoutHandlerOrWithIntervalZeroOrWhileLoading)
{
    EXPECT_FALSE(timer->IsRunning());  // no handler
    timer->SetInterval(0);
    Handle();
    EXPECT_FALSE(timer->IsRunning());
    timer->BeginLoading();
    timer->SetInterval(500);
    EXPECT_FALSE(timer->IsRunning());
    timer->Loaded();  // the end of loading starts it
    EXPECT_TRUE(timer->IsRunning());
}

// The countdown starts at 0 with interval 500. Setting 500 again at 300, or enabling an enabled
// timer, leaves it alone, so the tick comes at 500, not 800.
TEST_F(Timers, SettingAnUnchangedValueKeepsTheCountdown)
{
    Handle();
    timer->SetInterval(500);
    backend->Advance(300);
    timer->SetInterval(500);
    timer->SetEnabled(true);
    backend->Advance(200);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{500}));
}

TEST_F(Timers, ReEnablingRestartsTheCountdown)
{
    Handle();
    timer->SetInterval(500);
    backend->Advance(300);
    // Disabling and enabling at 300 restarts the countdown: 300 + 500 = 800, so nothing ticks at
    // 799.
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    backend->Advance(499);
    EXPECT_TRUE(ticks.empty());
    backend->Advance(1);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{800}));
}

TEST_F(Timers, ANewIntervalWhileEnabledCountsFromThatMoment)
{
    Handle();
    backend->Advance(700);
    // Set at 700, the new interval gives a tick at 1200, not at 500 or 1000.
    timer->SetInterval(500);
    backend->Advance(499);
    EXPECT_TRUE(ticks.empty());
    backend->Advance(1);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1200}));
}

TEST_F(Timers, ALoopBlockedForSeveralIntervalsDeliversOneTick)
{
    Handle();
    timer->SetInterval(500);
    // Spend moves the clock without running the loop, and Advance(0) then runs the loop once. Four
    // intervals have passed, yet there is one tick, and the next one counts from 2000.
    backend->Spend(2000);  // the loop does not run meanwhile
    backend->Advance(0);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{2000}));
    backend->Advance(500);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{2000, 2500}));
}

TEST_F(Timers, SettingTheIntervalWhileDisabledStartsNothing)
{
    timer->SetEnabled(false);
    Handle();
    timer->SetInterval(500);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(backend->PendingTimers(), 0u);
}

TEST_F(Timers, AHandlerThatRestartsTheTimerPutsTheNextTickAfterItsOwnWork)
{
    timer->SetInterval(500);
    // The first tick is at 500, and the handler re-enables at 700, so the next tick is at 1200.
    // The one after would be at 1700, past the 1500 advanced.
    timer->SetOnTimer([this](rtl::TObject* sender) {
        EXPECT_EQ(sender, timer.get());
        timer->SetEnabled(false);
        ticks.push_back(backend->Now());
        backend->Spend(200);  // a slow refresh
        timer->SetInterval(500);
        timer->SetEnabled(true);
    });
    backend->Advance(1500);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{500, 1200}));
    EXPECT_EQ(backend->PendingTimers(), 1u);  // never more than one
}

TEST_F(Timers, ADestroyedTimerNeverTicks)
{
    Handle();
    // Destroying the timer also removes its pending backend timer.
    timer.reset();
    backend->Advance(5000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(backend->PendingTimers(), 0u);
}

}  // namespace
