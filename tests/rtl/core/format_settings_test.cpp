#include "platform/rtl/core/format_settings.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <clocale>
#include <optional>
#include <string>

#include "platform/rtl/core/program.h"
#include "tests/rtl/core/time_test_support.h"

namespace {

using time_test_support::ScopedEnvironmentVariable;
using Variable = std::optional<std::string>;

// Every test starts from an environment that names no locale.
struct UserLocale : ::testing::Test {
    ScopedEnvironmentVariable lc_all{"LC_ALL", std::nullopt};
    ScopedEnvironmentVariable lc_time{"LC_TIME", std::nullopt};
    ScopedEnvironmentVariable lang{"LANG", std::nullopt};

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        rtl::FormatSettings = {};
    }
};

TEST_F(UserLocale, SeparatorOfTheLocaleTheEnvironmentNames)
{
    struct Case {
        Variable lc_all, lc_time, lang;
        char16_t separator;
    };
    const Case cases[] = {
        // Short time patterns: H:mm, HH:mm, a h:mm; HH.mm, H.mm; HH:mm, h:mm a.
        {{}, {}, "ja_JP.UTF-8", u':'},
        {{}, {}, "zh_CN.UTF-8", u':'},
        {{}, {}, "ko_KR.UTF-8", u':'},
        {{}, {}, "da_DK.UTF-8", u'.'},
        {{}, {}, "fi_FI.UTF-8", u'.'},
        {{}, {}, "nb_NO.UTF-8", u':'},
        {{}, {}, "de_DE.UTF-8", u':'},
        {{}, {}, "en_US.UTF-8", u':'},
        {{}, {}, "en_DK.UTF-8", u'.'},
        // HH 'h' mm: a word between the fields, no separator.
        {{}, {}, "fr_CA.UTF-8", u'\0'},
        // Other forms of a name: no codeset, another codeset, a modifier, the language alone,
        // a territory of the language's that the data has no entry of its own for.
        {{}, {}, "da_DK", u'.'},
        {{}, {}, "da_DK.ISO-8859-1", u'.'},
        {{}, {}, "da_DK@euro", u'.'},
        {{}, {}, "da", u'.'},
        {{}, {}, "da_US.UTF-8", u'.'},
        {{}, {}, "fr_CA.utf8@euro", u'\0'},
        // LC_ALL, then LC_TIME, then LANG; an empty one counts as unset.
        {"fr_CA.UTF-8", "da_DK.UTF-8", "en_US.UTF-8", u'\0'},
        {"", "da_DK.UTF-8", "en_US.UTF-8", u'.'},
        // No locale named, the C locale, or one that is not known: the colon. A name that
        // is not known is not passed over for the next variable's.
        {{}, {}, {}, u':'},
        {{}, {}, "C", u':'},
        {{}, {}, "POSIX", u':'},
        {{}, {}, "C.UTF-8", u':'},
        {"C", {}, "da_DK.UTF-8", u':'},
        {{}, "xx_XX.UTF-8", "da_DK.UTF-8", u':'},
        {{}, {}, "/usr/lib/locale/da_DK.utf8", u':'},
        {{}, {}, "da_DK_X", u':'},
    };
    for (const Case& c : cases) {
        const ScopedEnvironmentVariable all("LC_ALL", c.lc_all);
        const ScopedEnvironmentVariable time("LC_TIME", c.lc_time);
        const ScopedEnvironmentVariable language("LANG", c.lang);
        EXPECT_EQ(rtl::UserTimeFormatSettings().TimeSeparator, c.separator)
            << "LC_ALL=" << c.lc_all.value_or("(unset)") << " LC_TIME=" << c.lc_time.value_or("(unset)")
            << " LANG=" << c.lang.value_or("(unset)");
    }
}

TEST_F(UserLocale, ALocaleWithoutDataIsNotTakenForTheDefaultOne)
{
    // Asked for a locale it has no data for, ICU answers with its default locale, which it
    // took from the environment as well: the Danish full stop would stand for the unknown one.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale previous = icu::Locale::getDefault();
    icu::Locale::setDefault(icu::Locale("da_DK"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (const char* unknown : {"xx_XX.UTF-8", "ber_MA.UTF-8"}) {
        const ScopedEnvironmentVariable language("LANG", unknown);
        EXPECT_EQ(rtl::UserTimeFormatSettings().TimeSeparator, u':') << unknown;
    }
    icu::Locale::setDefault(previous, status);
}

TEST_F(UserLocale, TheProgramReadsItOnceBeforeItsUnitsStart)
{
    const ScopedEnvironmentVariable language("LANG", "da_DK.UTF-8");
    char16_t seen_by_first_unit = u'?';
    char16_t seen_after_locale_change = u'?';
    const rtl::Unit first{[&] { seen_by_first_unit = rtl::FormatSettings.TimeSeparator; }, {}};
    char program_name[] = "clock";
    char* argv[] = {program_name, nullptr};
    const int status = rtl::RunProgram(1, argv, {first}, [&] {
        // The user switches locale while the program runs, and the process follows.
        const ScopedEnvironmentVariable changed("LANG", "en_US.UTF-8");
        std::setlocale(LC_ALL, "");
        seen_after_locale_change = rtl::FormatSettings.TimeSeparator;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen_by_first_unit, u'.');
    EXPECT_EQ(seen_after_locale_change, u'.');
}

}  // namespace
