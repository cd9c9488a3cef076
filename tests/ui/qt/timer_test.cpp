// System timers: they repeat until destroyed, and a destroyed timer never calls again, even
// when it is destroyed from a tick (its own or another's).

#include <QTest>

#include <string>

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

TEST_F(TimerTest, ATimerMayOutliveTheBackend)
{
    int ticks = 0;
    auto timer = backend().StartTimer(5, [&] { ++ticks; });
    TearDown();  // the backend goes first
    timer.reset();
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace qt_backend_test
