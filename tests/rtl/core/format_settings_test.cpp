#include "platform/rtl/core/format_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "platform/rtl/core/program.h"
#include "tests/rtl/core/time_test_support.h"

namespace {

using time_test_support::ScopedEnvironmentVariable;
using time_test_support::TestLocaleDirectory;
using Variable = std::optional<std::string>;

// Every test starts from an environment that names no locale, with the test locales reachable.
struct UserLocale : ::testing::Test {
    ScopedEnvironmentVariable locpath{"LOCPATH", TestLocaleDirectory()};
    ScopedEnvironmentVariable lc_all{"LC_ALL", std::nullopt};
    ScopedEnvironmentVariable lc_time{"LC_TIME", std::nullopt};
    ScopedEnvironmentVariable lang{"LANG", std::nullopt};

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        rtl::FormatSettings = {};
    }
};

TEST_F(UserLocale, SettingsOfTheLocaleTheEnvironmentNames)
{
    struct Case {
        Variable lc_all, lc_time, lang;
        char16_t separator;
        std::u16string am, pm;
    };
    const Case cases[] = {
        // "%H.%M.%S", and no names for the halves of the day.
        {{}, {}, "fi_FI.UTF-8", u'.', u"", u""},
        // "%r", the 12-hour form with colons.
        {{}, {}, "en_US.UTF-8", u':', u"AM", u"PM"},
        // "%H時%M分%S秒": nothing that could stand between the fields of the clock.
        {{}, {}, "ja_JP.UTF-8", u'\0', u"午前", u"午後"},
        // The C library's order: LC_ALL, then LC_TIME, then LANG.
        {{}, "fi_FI.UTF-8", "en_US.UTF-8", u'.', u"", u""},
        {"ja_JP.UTF-8", "fi_FI.UTF-8", "en_US.UTF-8", u'\0', u"午前", u"午後"},
        {"", "fi_FI.UTF-8", "", u'.', u"", u""},
        // No locale named, or one that cannot be loaded: the C locale's.
        {{}, {}, {}, u':', u"AM", u"PM"},
        {{}, {}, "xx_XX.UTF-8", u':', u"AM", u"PM"},
        {{}, "fi_FI.UTF-8", "xx_XX.UTF-8", u'.', u"", u""},
        {{}, {}, "C", u':', u"AM", u"PM"},
    };
    for (const Case& c : cases) {
        const ScopedEnvironmentVariable all("LC_ALL", c.lc_all);
        const ScopedEnvironmentVariable time("LC_TIME", c.lc_time);
        const ScopedEnvironmentVariable language("LANG", c.lang);
        const rtl::TFormatSettings settings = rtl::UserTimeFormatSettings();
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << c.lc_all.value_or("(unset)")
                                        << " LC_TIME=" << c.lc_time.value_or("(unset)")
                                        << " LANG=" << c.lang.value_or("(unset)"));
        EXPECT_EQ(settings.TimeSeparator, c.separator);
        EXPECT_EQ(settings.TimeAMString, c.am);
        EXPECT_EQ(settings.TimePMString, c.pm);
    }
}

TEST_F(UserLocale, TheProcessLocaleDoesNotCount)
{
    // The windowing system sets the process's locale from the environment of its own accord;
    // what is read is the environment's, not whatever the process happens to be set to.
    const ScopedEnvironmentVariable language("LANG", "en_US.UTF-8");
    ASSERT_NE(std::setlocale(LC_ALL, "fi_FI.UTF-8"), nullptr);
    EXPECT_EQ(rtl::UserTimeFormatSettings().TimeSeparator, u':');
}

TEST_F(UserLocale, TheProgramReadsItOnceBeforeItsUnitsStart)
{
    const ScopedEnvironmentVariable language("LANG", "fi_FI.UTF-8");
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
