#pragma once
// Dates and times as the run-time library counts them: a double-precision number of days,
// whose fraction is the time of day.

#include <cstdint>

namespace rtl {

using TDateTime = double;

// The time of day of hour:minute:second.millisecond, with a date part of zero. Raises
// EConvertError when a part is out of range (hour 24 or more, minute or second 60 or more,
// millisecond 1000 or more).
TDateTime EncodeTime(std::uint16_t Hour, std::uint16_t Min, std::uint16_t Sec, std::uint16_t MSec);

// The parts of a date-time value's time of day, to the nearest millisecond.
struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};
TimeParts DecodeTimeParts(TDateTime time);

// The current local time of day, to the millisecond (the rest is dropped), in the time zone
// in force at the call: TZ, or else the system's, which may change while the program runs.
TDateTime GetTime();

}  // namespace rtl
