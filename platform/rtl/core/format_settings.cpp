#include "platform/rtl/core/format_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cwchar>

#include "platform/rtl/core/time_separator.h"
#include "platform/rtl/core/utf16.h"

namespace rtl {

TFormatSettings FormatSettings;

namespace {

// A locale object that is freed with its owner.
class LocaleHandle {
public:
    explicit LocaleHandle(locale_t locale) : locale_(locale) {}
    ~LocaleHandle()
    {
        if (locale_ != locale_t{}) freelocale(locale_);
    }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;

    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};

// The wide-character form of a time item: it is the locale's text whatever the character set
// of the process, which stays the C locale's here.
UnicodeString WideItem(nl_item item, locale_t locale)
{
    const auto* text = reinterpret_cast<const wchar_t*>(nl_langinfo_l(item, locale));
    UnicodeString out;
    if (text == nullptr) return out;
    for (; *text != L'\0'; ++text)
        utf16::AppendCodePoint(out, static_cast<char32_t>(*text));
    return out;
}

}  // namespace

TFormatSettings UserTimeFormatSettings()
{
    locale_t time_locale = newlocale(LC_TIME_MASK, "", locale_t{});
    if (time_locale == locale_t{}) time_locale = newlocale(LC_TIME_MASK, "C", locale_t{});
    const LocaleHandle locale(time_locale);
    if (locale.get() == locale_t{}) return {};

    TFormatSettings settings;
    settings.TimeSeparator = TimeSeparatorFromPattern(WideItem(_NL_WT_FMT, locale.get()));
    settings.TimeAMString = WideItem(_NL_WAM_STR, locale.get());
    settings.TimePMString = WideItem(_NL_WPM_STR, locale.get());
    return settings;
}

void InitializeFormatSettings()
{
    FormatSettings = UserTimeFormatSettings();
}

}  // namespace rtl
