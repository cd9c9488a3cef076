/*
 * Fakes environment variables, the TZ zone and the clock GetTime reads. Each object records what
 * it replaces when it is built and puts it back in its destructor, so nested objects must end in
 * reverse order of creation.
 */
#include "tests/rtl/core/time_test_support.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/rtl/core/system_clock_for_testing.h"

namespace time_test_support {
namespace {

std::optional<std::string> GetVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // A null from getenv means the variable is unset, which previous_ keeps apart from one set to
    // the empty string.
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void SetVariable(const std::string& name, const std::optional<std::string>& value)
{
    // The last argument 1 makes setenv replace a value that is already there.
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

}  // namespace

// previous_ is initialized from name_, which works only because name_ is declared first in the
// class.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(GetVariable(name_))
{
    SetVariable(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    SetVariable(name_, previous_);
}

// localtime_r reads TZ only once unless tzset is called again.
ScopedTimeZone::ScopedTimeZone(const std::string& zone) : previous_(GetVariable("TZ"))
{
    SetVariable("TZ", zone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    SetVariable("TZ", previous_);
    // Calling tzset again makes later local-time conversions follow the restored TZ, not the
    // test's zone.
    tzset();
}

FakeSystemClock::FakeSystemClock(std::time_t seconds, long microseconds)
{
    Set(seconds, microseconds);
    // The hook returns now_ at the time of each call, so Set and AdvanceMilliseconds take effect
    // on the next reading; the destructor clears it.
    rtl::SetSystemClockForTesting([this] { return now_; });
}

FakeSystemClock::~FakeSystemClock()
{
    rtl::SetSystemClockForTesting({});
}

void FakeSystemClock::Set(std::time_t seconds, long microseconds)
{
    now_.tv_sec = seconds;
    now_.tv_usec = microseconds;
}

void FakeSystemClock::AdvanceMilliseconds(long milliseconds)
{
    // For example, 750000 us plus 500 ms gives 1250000 us, which carries one second and leaves
    // 250000 us.
    const long long total = static_cast<long long>(now_.tv_usec) + milliseconds * 1000LL;
    now_.tv_sec += static_cast<std::time_t>(total / 1'000'000);
    now_.tv_usec = static_cast<suseconds_t>(total % 1'000'000);
}

// Counted without the C library, whose conversion follows the leap seconds of a right/ zone.
std::time_t UtcSeconds(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    // sys_days counts calendar days with no leap seconds, so 1970-01-01 00:00:00 gives 0 and
    // 1969-12-31 23:59:59 gives -1.
    const sys_days date{std::chrono::year(year) / month / day};
    const auto time = date + hours(hour) + minutes(minute) + seconds(second);
    return static_cast<std::time_t>(time.time_since_epoch().count());
}

}  // namespace time_test_support
