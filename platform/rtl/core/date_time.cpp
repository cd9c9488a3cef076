#include "platform/rtl/core/date_time.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/system_clock.h"

namespace rtl {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

[[noreturn]] void RaiseTimeOutOfRange()
{
    Raise<EConvertError>(u"時刻に変換できない値が渡されました");
}

}  // namespace

TDateTime EncodeTime(std::uint16_t Hour, std::uint16_t Min, std::uint16_t Sec, std::uint16_t MSec)
{
    if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000) RaiseTimeOutOfRange();
    const std::int64_t milliseconds = ((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec;
    return static_cast<double>(milliseconds) / kMillisecondsPerDay;
}

TimeParts DecodeTimeParts(TDateTime time)
{
    // The fraction of the day, rounded to whole milliseconds so that a value encoded from
    // parts decodes to the very same parts despite the binary fraction. Before the epoch
    // date the value is negative and its time of day is the fraction's magnitude.
    const double day_fraction = std::abs(time - std::trunc(time));
    const auto milliseconds =
        static_cast<std::int64_t>(std::llround(day_fraction * kMillisecondsPerDay)) % kMillisecondsPerDay;
    return {.hour = static_cast<int>(milliseconds / 3'600'000),
            .minute = static_cast<int>(milliseconds / 60'000 % 60),
            .second = static_cast<int>(milliseconds / 1000 % 60),
            .millisecond = static_cast<int>(milliseconds % 1000)};
}

TDateTime GetTime()
{
    const timeval now = ReadSystemClock();
    // localtime_r keeps the zone it first read. tzset takes the zone in force now: the C
    // library then compares /etc/localtime's inode and time stamp with what it read (one stat
    // a call) and reads the file again only when it was replaced; with TZ set and unchanged
    // it does nothing at all.
    tzset();
    std::tm local{};
    if (localtime_r(&now.tv_sec, &local) == nullptr) RaiseTimeOutOfRange();
    // A time zone that counts leap seconds reports the inserted second as second 60; the
    // clock shows it as a second 59 and runs on rather than failing.
    const int second = std::min(local.tm_sec, 59);
    return EncodeTime(static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
                      static_cast<std::uint16_t>(second), static_cast<std::uint16_t>(now.tv_usec / 1000));
}

}  // namespace rtl
