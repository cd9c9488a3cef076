#pragma once
// The locale's conventions for formatting, as far as the run-time library uses them.

namespace rtl {

struct TFormatSettings {
    // Written for each ':' of a time format; the null character means no separator at all.
    char16_t TimeSeparator = u':';
};

// The settings the program formats with. RunProgram fills them once, from the user's locale,
// before any of the program's own code runs; nothing fills them again.
extern TFormatSettings FormatSettings;

// The settings of the user's locale for times, as the environment names it now (LC_ALL, then
// LC_TIME, then LANG), whatever locale the process has set and whichever locales the C
// library has compiled: the separator comes from the locale's short time pattern in the
// Unicode CLDR data. The C and POSIX locales, no locale named and a locale that is not known
// give the default settings.
TFormatSettings UserTimeFormatSettings();

// Fills FormatSettings from the user's locale.
void InitializeFormatSettings();

}  // namespace rtl
