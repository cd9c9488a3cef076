/*
 * Reads the locale name the environment gives for times and rewrites a POSIX locale name as an ICU
 * locale ID, using ASCII-only letter tests and case mapping that do not depend on the process's
 * locale.
 */
#include "platform/rtl/core/posix_locale.h"

#include <cstdlib>

namespace rtl {
namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool AllOf(std::string_view text, bool (*accept)(char))
{
    for (const char c : text) {
        if (!accept(c)) return false;
    }
    return true;
}

// The script subtag a modifier names, or an empty one for modifiers that name none (euro,
// valencia, ...): those make no difference to how times are written.
std::string_view ScriptOfModifier(std::string_view modifier)
{
    // Only these three modifiers map to a script; the comparison is exact and case-sensitive.
    if (modifier == "latin") return "Latn";
    if (modifier == "cyrillic") return "Cyrl";
    if (modifier == "devanagari") return "Deva";
    return {};
}

}  // namespace

std::string UserTimeLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to the empty string is skipped as if it were unset.
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

std::optional<std::string> IcuLocaleId(std::string_view posix_name)
{
    std::string_view modifier;
    // The modifier is split off first because the codeset comes before it: "sr_RS.UTF-8@latin"
    // yields modifier "latin", then "sr_RS".
    if (const auto at = posix_name.find('@'); at != std::string_view::npos) {
        modifier = posix_name.substr(at + 1);
        posix_name = posix_name.substr(0, at);
    }
    if (const auto dot = posix_name.find('.'); dot != std::string_view::npos) {
        posix_name = posix_name.substr(0, dot);
    }
    std::string_view language = posix_name;
    std::optional<std::string_view> territory;
    if (const auto underscore = posix_name.find('_'); underscore != std::string_view::npos) {
        language = posix_name.substr(0, underscore);
        territory = posix_name.substr(underscore + 1);
    }
    // Two or three letters of language (so not "C" or "POSIX"), two letters or three digits
    // of territory.
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAsciiLetter)) return std::nullopt;
    // A territory that is present but empty, as in "en_", is rejected too.
    if (territory && !(territory->size() == 2 && AllOf(*territory, IsAsciiLetter)) &&
        !(territory->size() == 3 && AllOf(*territory, IsAsciiDigit)))
        return std::nullopt;

    // The language is lower-cased and the territory upper-cased: "sr_rs@latin" becomes
    // "sr_Latn_RS", and "DE_de.UTF-8" becomes "de_DE".
    std::string id;
    for (const char c : language)
        id += Lower(c);
    if (const std::string_view script = ScriptOfModifier(modifier); !script.empty()) {
        id += '_';
        id += script;
    }
    if (territory) {
        id += '_';
        for (const char c : *territory)
            id += Upper(c);
    }
    return id;
}

}  // namespace rtl
