#pragma once
// Formatting a time of day by a pattern.

#include <string_view>

#include "platform/rtl/core/date_time.h"
#include "platform/rtl/core/format_settings.h"
#include "platform/rtl/core/ustring.h"

namespace rtl {

// Formats the time of day of `DateTime` by `Format`. Fields, matched without regard to case:
//   AM/PM  "AM" before noon, "PM" from noon on, both copied from the pattern as written;
//          puts the hour fields after it on the 12-hour clock (12, 1 ... 11)
//   hh, h  the hour, two digits / as few as needed
//   nn, n  the minute, likewise
//   ss, s  the second, likewise (the milliseconds are dropped)
//   :      the settings' TimeSeparator, or nothing when that is the null character
// Every other character is copied as it stands.
UnicodeString FormatDateTime(std::u16string_view Format, TDateTime DateTime, const TFormatSettings& settings);

}  // namespace rtl
