/*
 * Checks IcuLocaleId, which maps a POSIX locale name to an ICU id: it drops the codeset, fixes the
 * case, turns a script modifier into a script subtag and drops any other modifier. It gives no id
 * for the C and POSIX locales, for paths, or for malformed names. Also checks UserTimeLocaleName,
 * which reads the locale name used for times from the environment.
 */
#include "platform/rtl/core/posix_locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/rtl/core/time_test_support.h"

namespace {

using time_test_support::ScopedEnvironmentVariable;

TEST(IcuLocaleId, OfAPosixLocaleName)
{
    struct Case {
        std::string posix_name;
        std::optional<std::string> id;
    };
    // As these cases show, a territory may be two letters or three digits ("es_419") but not three
    // letters, and the language takes letters only.
    const Case cases[] = {
        {"da_DK.UTF-8", "da_DK"},
        {"da_DK", "da_DK"},
        {"da", "da"},
        {"ast_ES.UTF-8", "ast_ES"},
        {"es_419.UTF-8", "es_419"},
        {"de_DE@euro", "de_DE"},
        {"de_DE.ISO-8859-15@euro", "de_DE"},
        // Case as ICU writes it.
        {"DA_dk.utf8", "da_DK"},
        // A modifier that names a script.
        {"sr_RS@latin", "sr_Latn_RS"},
        {"sr_RS.UTF-8@latin", "sr_Latn_RS"},
        {"uz_UZ.UTF-8@cyrillic", "uz_Cyrl_UZ"},
        {"ks_IN@devanagari", "ks_Deva_IN"},
        {"sr@latin", "sr_Latn"},
        {"ca_ES.UTF-8@valencia", "ca_ES"},
        // Not a language and territory: the C locale, paths, other forms.
        {"", std::nullopt},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"/usr/lib/locale/da_DK.utf8", std::nullopt},
        {"./da_DK", std::nullopt},
        {"da_", std::nullopt},
        {"_DK", std::nullopt},
        {"da_DK_X", std::nullopt},
        {"da_DNK", std::nullopt},
        {"da-DK", std::nullopt},
        {"dansk", std::nullopt},
        {"d1_DK", std::nullopt},
    };
    // Comparing optionals tells no id apart from an empty id, so the rejected names must give
    // nullopt.
    for (const Case& c : cases)
        EXPECT_EQ(rtl::IcuLocaleId(c.posix_name), c.id) << c.posix_name;
}

TEST(UserTimeLocaleName, TheFirstOfLcAllLcTimeAndLangThatIsNotEmpty)
{
    using Variable = std::optional<std::string>;
    struct Case {
        Variable lc_all, lc_time, lang;
        std::string name;
    };
    // An empty variable counts as unset, and with all three unset or empty the result is the empty
    // string.
    const Case cases[] = {
        {"fr_CA", "da_DK", "en_US", "fr_CA"},
        {{}, "da_DK", "en_US", "da_DK"},
        {"", "da_DK", "en_US", "da_DK"},
        {{}, {}, "en_US", "en_US"},
        {"", "", "en_US", "en_US"},
        {{}, {}, {}, ""},
        {"", "", "", ""},
    };
    // LC_MESSAGES and LANGUAGE are for messages, not for times.
    const ScopedEnvironmentVariable messages("LC_MESSAGES", "ja_JP");
    // Both are set to a name that would otherwise win, so a result of "ja_JP" in any case would
    // show one of them being read.
    const ScopedEnvironmentVariable language("LANGUAGE", "ja_JP");
    for (const Case& c : cases) {
        // nullopt removes the variable while "" sets it empty, and each is restored at the end of
        // every iteration.
        const ScopedEnvironmentVariable all("LC_ALL", c.lc_all);
        const ScopedEnvironmentVariable time("LC_TIME", c.lc_time);
        const ScopedEnvironmentVariable lang("LANG", c.lang);
        EXPECT_EQ(rtl::UserTimeLocaleName(), c.name);
    }
}

}  // namespace
