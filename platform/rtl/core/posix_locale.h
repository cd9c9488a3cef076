#pragma once
// The user's locale as POSIX names it, and that name in the form ICU knows.

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// The locale the environment names for times: LC_ALL, then LC_TIME, then LANG, the first
// that is set and not empty; empty when none is.
std::string UserTimeLocaleName();

// The ICU locale ID ("language[_Script][_TERRITORY]") of a POSIX locale name
// "language[_territory][.codeset][@modifier]": the codeset is dropped, and a modifier that
// names a script (latin, cyrillic, devanagari) becomes that script. Nothing for the C and
// POSIX locales (also C.UTF-8 and the like), an empty name, and a name of any other form,
// such as a path.
std::optional<std::string> IcuLocaleId(std::string_view posix_name);

}  // namespace rtl
