#include "platform/rtl/core/short_time_pattern.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ures.h>

#include <memory>

namespace rtl {
namespace {

// Whether ICU has the locale's own data, or some of its language's: a locale it does not know
// falls back on the default locale, which ICU reports as such.
bool HasOwnData(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, locale.getName(), &status);
    ures_close(bundle);
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

}  // namespace

std::optional<UnicodeString> ShortTimePattern(const std::string& icu_locale_id)
{
    const icu::Locale locale(icu_locale_id.c_str());
    if (locale.isBogus() || !HasOwnData(locale)) return std::nullopt;
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    // Every time instance ICU makes is a SimpleDateFormat, the only kind with a pattern.
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr) return std::nullopt;
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return UnicodeString(pattern.getBuffer(), static_cast<std::size_t>(pattern.length()));
}

}  // namespace rtl
