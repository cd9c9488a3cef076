// The clock's time text, from the system clock through TimeDisp into the real form's labels.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/format_settings.h"
#include "platform/ui/application.h"
#include "src/Unit1.h"
#include "tests/rtl/core/time_test_support.h"
#include "tests/app/clock_fixture.h"
#include "tests/support/scripted_backend.h"

namespace {

using time_test_support::FakeSystemClock;
using time_test_support::ScopedEnvironmentVariable;
using time_test_support::ScopedTimeZone;
using time_test_support::UtcSeconds;
using ui::Application;
using ui::UnicodeString;

// Notes which texts Label2 fits itself to, and what Label1 showed at that moment.
class MeasuringBackend : public testing_support::ScriptedBackend {
public:
    // Pairs each measured text with Label1's text at that moment, which shows the order in which
    // the labels are set.
    struct Measurement {
        UnicodeString text;
        UnicodeString label1_then;
    };
    std::vector<Measurement> measurements;

    ui::SizeF MeasureText(const UnicodeString& text, const ui::FontRequest& font) override
    {
        // Calls made while Form1 or Label1 is still null are passed on without being recorded.
        if (Form1 != nullptr && Form1->Label1 != nullptr)
            measurements.push_back({text, Form1->Label1->Text()});
        return ScriptedBackend::MeasureText(text, font);
    }
};

using Display = std::pair<UnicodeString, UnicodeString>;

const std::time_t kDay = UtcSeconds(2026, 3, 14, 0, 0, 0);

// Seconds past kDay. Under the UTC zone set below, At(21, 7, 8) is kDay plus 76028.
std::time_t At(int hour, int minute, int second)
{
    return kDay + (hour * 60 + minute) * 60 + second;
}

struct TimeDisp : clock_test::ClockTest {
    ScopedTimeZone zone{"UTC"};
    // 21:07:08 shows as PM and 09:07:08, the first display the tests check.
    FakeSystemClock clock{At(21, 7, 8), 0};
    MeasuringBackend* measuring = nullptr;

    // Overridden so that measuring points at the very backend the application receives.
    std::unique_ptr<testing_support::ScriptedBackend> MakeBackend() override
    {
        auto owned = std::make_unique<MeasuringBackend>();
        measuring = owned.get();
        return owned;
    }
    void SetUp() override
    {
        ClockTest::SetUp();
        // Every test calls Form1's methods directly, so the form must exist once the start has
        // run.
        Run();
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override
    {
        ClockTest::TearDown();
        // Tests change the separator and the whole FormatSettings, so resetting them keeps those
        // changes out of the next test.
        rtl::FormatSettings = {};
    }

    // What the window shows: marker and time.
    static Display Shown() { return {Form1->Label2->Text(), Form1->Label1->Text()}; }
    int Invalidations() const { return backend->LastWindow()->Invalidations(); }
};

TEST_F(TimeDisp, TheWindowOpensShowingTheTime)
{
    EXPECT_EQ(Shown(), (Display{u"PM", u"09:07:08"}));
}

TEST_F(TimeDisp, LabelsForEveryTimeAndSeparator)
{
    struct Case {
        int hour, minute, second;
        long microseconds;
        UnicodeString marker, colon, full_stop, none;
    };
    // Hour 0 shows as 12 AM, hour 12 as 12 PM and hour 13 as 01. Microseconds are dropped, so
    // 23:59:59.999999 still shows second 59.
    const Case cases[] = {
        {0, 0, 0, 0, u"AM", u"12:00:00", u"12.00.00", u"120000"},
        {0, 59, 59, 0, u"AM", u"12:59:59", u"12.59.59", u"125959"},
        {1, 2, 3, 0, u"AM", u"01:02:03", u"01.02.03", u"010203"},
        {11, 59, 59, 0, u"AM", u"11:59:59", u"11.59.59", u"115959"},
        {12, 0, 0, 0, u"PM", u"12:00:00", u"12.00.00", u"120000"},
        {12, 34, 56, 0, u"PM", u"12:34:56", u"12.34.56", u"123456"},
        {13, 0, 0, 0, u"PM", u"01:00:00", u"01.00.00", u"010000"},
        {23, 59, 59, 0, u"PM", u"11:59:59", u"11.59.59", u"115959"},
        {23, 59, 59, 999'999, u"PM", u"11:59:59", u"11.59.59", u"115959"},
    };
    for (const Case& c : cases) {
        // Each case is checked with ':', with '.' and with no separator ('\0'), and a member
        // pointer picks the column that case expects.
        const std::pair<char16_t, UnicodeString Case::*> separators[] = {
            {u':', &Case::colon}, {u'.', &Case::full_stop}, {u'\0', &Case::none}};
        for (const auto& [separator, expected] : separators) {
            rtl::FormatSettings.TimeSeparator = separator;
            clock.Set(At(c.hour, c.minute, c.second), c.microseconds);
            Form1->TimeDisp();
            EXPECT_EQ(Shown(), (Display{c.marker, c.*expected}))
                << c.hour << ':' << c.minute << ':' << c.second << " separator " << int(separator);
        }
    }
}

TEST_F(TimeDisp, UnderTheUsersLocale)
{
    // With LC_ALL and LC_TIME unset, LANG alone chooses the locale for time formats.
    const ScopedEnvironmentVariable lc_all("LC_ALL", std::nullopt);
    const ScopedEnvironmentVariable lc_time("LC_TIME", std::nullopt);
    struct Case {
        std::string locale;
        int hour;
        UnicodeString marker, time;
    };
    const Case cases[] = {
        {"en_US.UTF-8", 9, u"AM", u"09:05:06"},
        {"en_US.UTF-8", 21, u"PM", u"09:05:06"},
        {"fi_FI.UTF-8", 21, u"PM", u"09.05.06"},
        // The locale names the halves of the day 午前 and 午後; the marker stays AM and PM.
        {"ja_JP.UTF-8", 9, u"AM", u"09:05:06"},
        {"ja_JP.UTF-8", 21, u"PM", u"09:05:06"},
        // A unit word between hour and minute ("HH 'h' mm"): no separator.
        {"fr_CA.UTF-8", 21, u"PM", u"090506"},
    };
    for (const Case& c : cases) {
        const ScopedEnvironmentVariable lang("LANG", c.locale);
        // Rebuilt for each case while that case's LANG is in force.
        rtl::FormatSettings = rtl::UserTimeFormatSettings();
        clock.Set(At(c.hour, 5, 6));
        Form1->TimeDisp();
        EXPECT_EQ(Shown(), (Display{c.marker, c.time})) << c.locale << " " << c.hour;
    }
}

TEST_F(TimeDisp, Label1IsSetBeforeLabel2)
{
    // The first call leaves AM and 11:59:59, so the second call changes both labels. Clearing
    // drops what the first call measured.
    clock.Set(At(11, 59, 59), 800'000);
    Form1->TimeDisp();
    measuring->measurements.clear();

    clock.Set(At(12, 0, 0), 300'000);
    Form1->TimeDisp();
    // Label2 fits itself to "PM" as it takes it; by then Label1 already shows the new time.
    ASSERT_EQ(measuring->measurements.size(), 1u);
    EXPECT_EQ(measuring->measurements[0].text, u"PM");
    EXPECT_EQ(measuring->measurements[0].label1_then, u"12:00:00");
}

TEST_F(TimeDisp, AnUnchangedTextChangesNothing)
{
    // The call at .1 and the one half a second later both fall in second 56. The second call must
    // therefore neither repaint nor refit.
    clock.Set(At(12, 34, 56), 100'000);
    Form1->TimeDisp();
    const int invalidations = Invalidations();
    const auto label2_bounds = Form1->Label2->BoundsRect();
    measuring->measurements.clear();

    // Half a second on, within the same second: no repaint, no refit.
    clock.AdvanceMilliseconds(500);
    Form1->TimeDisp();
    EXPECT_EQ(Shown(), (Display{u"PM", u"12:34:56"}));
    EXPECT_EQ(Invalidations(), invalidations);
    EXPECT_TRUE(measuring->measurements.empty());

    // The next second changes Label1 alone: one repaint, and the marker is left as it is.
    clock.AdvanceMilliseconds(500);
    Form1->TimeDisp();
    EXPECT_EQ(Shown(), (Display{u"PM", u"12:34:57"}));
    EXPECT_EQ(Invalidations(), invalidations + 1);
    EXPECT_TRUE(measuring->measurements.empty());
    EXPECT_EQ(Form1->Label2->BoundsRect(), label2_bounds);
}

TEST_F(TimeDisp, AnInsertedLeapSecondShowsAsSecond59)
{
    const ScopedTimeZone right_zone("right/UTC");
    // In a right/ zone the clock counts the 26 leap seconds inserted before the end of 2016.
    clock.Set(UtcSeconds(2016, 12, 31, 23, 59, 59) + 26, 250'000);
    std::vector<UnicodeString> shown;
    for (int tick = 0; tick < 6; ++tick) {
        ASSERT_NO_THROW(Form1->TimeDisp());
        shown.push_back(Form1->Label2->Text() + Form1->Label1->Text());
        clock.AdvanceMilliseconds(500);
    }
    EXPECT_EQ(shown, (std::vector<UnicodeString>{u"PM11:59:59", u"PM11:59:59", u"PM11:59:59", u"PM11:59:59",
                                                 u"AM12:00:00", u"AM12:00:00"}));
}

TEST_F(TimeDisp, AClockItCannotReadLeavesTheLabelsAsTheyAre)
{
    // The largest time_t lies beyond what the conversion can hold. TimeDisp raises and neither
    // label changes.
    clock.Set(std::numeric_limits<std::time_t>::max());
    EXPECT_THROW(Form1->TimeDisp(), rtl::EConvertError);
    EXPECT_EQ(Shown(), (Display{u"PM", u"09:07:08"}));
}

}  // namespace
