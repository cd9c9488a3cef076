// System timers: they repeat until destroyed, and a destroyed timer never calls again, even
// when it is destroyed from a tick (its own or another's); a loop that comes back late makes
// up no missed ticks. Then the framework's timer over them, as the clock drives it.

#include <QTest>
#include <QTimer>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/timer.h"
#include "tests/ui/qt/qt_backend_fixture.h"

namespace qt_backend_test {
namespace {

using TimerTest = QtBackendTest;

TEST_F(TimerTest, RepeatsUntilDestroyedAndThenNeverCallsAgain)
{
    int ticks = 0;
    auto timer = backend().StartTimer(10, [&] { ++ticks; });
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));

    timer.reset();
    const int at_destruction = ticks;
    Pump(100ms);
    EXPECT_EQ(ticks, at_destruction);
}

TEST_F(TimerTest, DestroyedBeforeItsFirstTickItNeverCalls)
{
    int ticks = 0;
    backend().StartTimer(5, [&] { ++ticks; }).reset();
    QTest::qSleep(30);  // long overdue by the time the loop runs
    Pump(50ms);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, TheShorterIntervalTicksFirst)
{
    std::string order;
    auto slow = backend().StartTimer(200, [&] { order += 's'; });
    auto fast = backend().StartTimer(10, [&] { order += 'f'; });
    ASSERT_TRUE(PumpUntil([&] { return order.find('s') != std::string::npos; }));
    EXPECT_EQ(order.front(), 'f');
}

TEST_F(TimerTest, ATickMayDestroyItsOwnTimerAndStartTheNext)
{
    // What the framework's timer does on every tick: stop, work, start again.
    int ticks = 0;
    std::unique_ptr<ui::SystemTimer> timer;
    std::function<void()> tick = [&] {
        ++ticks;
        timer.reset();
        if (ticks < 3) timer = backend().StartTimer(5, tick);
    };
    timer = backend().StartTimer(5, tick);

    ASSERT_TRUE(PumpUntil([&] { return ticks == 3; }));
    Pump(50ms);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer, nullptr);
}

TEST_F(TimerTest, ATimerDestroyedByAnotherTickDueAtTheSameTimeDoesNotTick)
{
    int ticks = 0;
    std::unique_ptr<ui::SystemTimer> first;
    std::unique_ptr<ui::SystemTimer> second;
    const auto tick_and_stop_both = [&] {
        ++ticks;
        first.reset();
        second.reset();
    };
    first = backend().StartTimer(5, tick_and_stop_both);
    second = backend().StartTimer(5, tick_and_stop_both);
    QTest::qSleep(30);  // both due by the time the loop runs

    Pump(50ms);
    EXPECT_EQ(ticks, 1);
}

using Clock = std::chrono::steady_clock;

TEST_F(TimerTest, ALoopBlockedForManyIntervalsGetsOneTickAndTheNextAWholeIntervalLater)
{
    std::vector<Clock::time_point> ticks;
    auto timer = backend().StartTimer(100, [&] { ticks.push_back(Clock::now()); });
    QTest::qSleep(2000);  // twenty intervals overdue when the loop runs again
    const Clock::time_point unblocked = Clock::now();

    ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 2; }));
    EXPECT_GE(ticks[0], unblocked);
    // A pile would come back to back; the next tick counts a whole interval from the first.
    EXPECT_GE(ticks[1] - ticks[0], 90ms);
}

TEST_F(TimerTest, ATimerThatOutlivedItsBackendLeavesTheNextBackendsTimersAlone)
{
    auto outlived = backend().StartTimer(5, [] {});
    TearDown();  // the backend goes first
    SetUp();
    // Qt numbers timers anew for the new application: this one gets the number the outlived
    // timer had.
    int ticks = 0;
    auto timer = backend().StartTimer(5, [&] { ++ticks; });
    outlived.reset();
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
}

// The framework's TTimer on the real backend, driven as the clock's form drives it: armed with
// 500 ms while disabled, then enabled; every tick disables it, refreshes and enables it again.
class FrameworkTimerTest : public ::testing::Test {
protected:
    void SetUp() override { ui::InitializeApplication(ui::qt::CreateBackend("ui_qt_tests")); }
    void TearDown() override
    {
        timer.reset();
        ui::FinalizeApplication();
    }

    void Arm(std::function<void()> refresh)
    {
        timer = std::make_unique<ui::TTimer>();
        timer->SetEnabled(false);
        timer->SetOnTimer([this, refresh = std::move(refresh)](rtl::TObject*) {
            ticks.push_back(Clock::now());
            timer->SetEnabled(false);
            if (refresh) refresh();
            refreshed.push_back(Clock::now());
            timer->SetInterval(500);
            timer->SetEnabled(true);
        });
        timer->SetInterval(500);
        armed = Clock::now();
        timer->SetEnabled(true);
    }

    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s)
    {
        return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
    }

    std::unique_ptr<ui::TTimer> timer;
    Clock::time_point armed;
    std::vector<Clock::time_point> ticks;
    std::vector<Clock::time_point> refreshed;
};

TEST_F(FrameworkTimerTest, TheFirstTickComesHalfASecondAfterArmingNotAWholeSecond)
{
    Arm(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !ticks.empty(); }));
    EXPECT_GE(ticks[0] - armed, 500ms);
    // The stored interval of 1000 never counted.
    EXPECT_LT(ticks[0] - armed, 1000ms);
}

TEST_F(FrameworkTimerTest, TheNextTickCountsFromTheEndOfASlowRefresh)
{
    Arm([] { QTest::qSleep(200); });
    ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 2; }));
    EXPECT_GE(refreshed[0] - ticks[0], 200ms);
    EXPECT_GE(ticks[1] - refreshed[0], 500ms);
    EXPECT_GE(ticks[1] - ticks[0], 700ms);
}

TEST_F(FrameworkTimerTest, ALoopBlockedForTwoSecondsDeliversOneTick)
{
    Arm(nullptr);
    Clock::time_point unblocked;
    QTimer::singleShot(50, [&] {
        QTest::qSleep(2000);
        unblocked = Clock::now();
    });
    ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 2; }));
    // Four ticks were missed; one comes once the loop is free, the next half a second after it.
    EXPECT_GE(ticks[0], unblocked);
    EXPECT_GE(ticks[1] - refreshed[0], 500ms);
}

TEST_F(FrameworkTimerTest, ATimerLeftEnabledThroughABlockedLoopMakesUpNoMissedTicks)
{
    int count = 0;
    std::vector<Clock::time_point> seen;
    ui::TTimer left_running;
    left_running.SetInterval(100);
    left_running.SetOnTimer([&](rtl::TObject*) {
        ++count;
        seen.push_back(Clock::now());
    });
    QTest::qSleep(1000);
    ASSERT_TRUE(PumpUntil([&] { return count >= 2; }));
    EXPECT_GE(seen[1] - seen[0], 90ms);
}

TEST_F(FrameworkTimerTest, NoTickAfterTheTimerIsDestroyed)
{
    Arm(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !ticks.empty(); }));
    timer.reset();
    QTest::qWait(1200);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(FrameworkTimerTest, AnExceptionFromARefreshEndsTheLoopAndLeavesRun)
{
    Arm([] { throw std::runtime_error("refresh failed"); });
    // Should the loop not end, this ends it and the expectation below fails.
    QTimer::singleShot(5000, [] { ui::Application->Terminate(); });
    EXPECT_THROW(ui::Application->Run(), std::runtime_error);
    EXPECT_EQ(ticks.size(), 1u);
    // The failed refresh left the timer off: nothing ticks any more.
    EXPECT_FALSE(timer->Enabled());
    EXPECT_FALSE(timer->IsRunning());
}

}  // namespace
}  // namespace qt_backend_test
