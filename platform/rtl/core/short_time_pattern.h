#pragma once
// A locale's short time pattern from the Unicode CLDR data, through ICU.

#include <optional>
#include <string>

#include "platform/rtl/core/ustring.h"

namespace rtl {

// The short time pattern (CLDR pattern syntax, "HH:mm", "h:mm a", ...) of the ICU locale
// `icu_locale_id`. Nothing when ICU has no data for the locale's language at all: it would
// otherwise answer with the process's default locale, which is not the one asked for.
std::optional<UnicodeString> ShortTimePattern(const std::string& icu_locale_id);

}  // namespace rtl
