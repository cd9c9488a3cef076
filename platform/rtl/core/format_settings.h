#pragma once
// The locale's conventions for formatting, as far as the run-time library uses them.

#include "platform/rtl/core/ustring.h"

namespace rtl {

struct TFormatSettings {
    // Written for each ':' of a time format; the null character means no separator at all.
    char16_t TimeSeparator = u':';
    // The locale's names for the two halves of the day.
    UnicodeString TimeAMString = u"AM";
    UnicodeString TimePMString = u"PM";
};

// The settings the program formats with. RunProgram fills them once, from the user's locale,
// before any of the program's own code runs; nothing fills them again.
extern TFormatSettings FormatSettings;

// The settings of the user's locale for times, as the environment names it now (LC_ALL, then
// LC_TIME, then LANG, as the C library resolves them), whatever locale the process has set.
// A locale that cannot be loaded gives the C locale's settings.
TFormatSettings UserTimeFormatSettings();

// Fills FormatSettings from the user's locale.
void InitializeFormatSettings();

}  // namespace rtl
