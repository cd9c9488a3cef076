/*
 * Reads the wall clock through gettimeofday, unless a test has installed a clock function, which
 * then answers every read.
 */
#include "platform/rtl/core/system_clock.h"

#include <utility>

#include "platform/rtl/core/system_clock_for_testing.h"

namespace rtl {
namespace {

std::function<timeval()>& ClockForTesting()
{
    static std::function<timeval()> clock;
    return clock;
}

}  // namespace

timeval ReadSystemClock()
{
    // Installing an empty function restores the real clock.
    if (const auto& clock = ClockForTesting()) return clock();
    timeval now{};
    gettimeofday(&now, nullptr);
    return now;
}

void SetSystemClockForTesting(std::function<timeval()> clock)
{
    ClockForTesting() = std::move(clock);
}

}  // namespace rtl
