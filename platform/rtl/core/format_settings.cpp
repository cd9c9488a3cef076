/*
 * Keeps the program-wide settings and builds the user's settings from the locale: POSIX name, ICU
 * locale ID, short time pattern, then separator, with the defaults whenever a step finds nothing.
 */
#include "platform/rtl/core/format_settings.h"

#include "platform/rtl/core/posix_locale.h"
#include "platform/rtl/core/short_time_pattern.h"
#include "platform/rtl/core/time_separator.h"

namespace rtl {

TFormatSettings FormatSettings;

TFormatSettings UserTimeFormatSettings()
{
    const auto locale = IcuLocaleId(UserTimeLocaleName());
    if (!locale) return {};
    const auto pattern = ShortTimePattern(*locale);
    if (!pattern) return {};
    TFormatSettings settings;
    settings.TimeSeparator = TimeSeparatorFromPattern(*pattern);
    return settings;
}

void InitializeFormatSettings()
{
    FormatSettings = UserTimeFormatSettings();
}

}  // namespace rtl
