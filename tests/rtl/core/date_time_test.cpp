#include "platform/rtl/core/date_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/core/exceptions.h"
#include "tests/rtl/core/time_test_support.h"

namespace {

using time_test_support::FakeSystemClock;
using time_test_support::ScopedEnvironmentVariable;
using time_test_support::ScopedTimeZone;
using time_test_support::UtcSeconds;

std::string Text(const rtl::TimeParts& parts)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", parts.hour, parts.minute, parts.second,
                  parts.millisecond);
    return text;
}

TEST(EncodeTime, EveryMillisecondBoundaryDecodesToTheSameParts)
{
    // A time of day is a binary fraction; decoding must not land a millisecond or a second off.
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (int second = 0; second < 60; ++second) {
                for (int millisecond : {0, 1, 500, 998, 999}) {
                    const auto parts =
                        rtl::DecodeTimeParts(rtl::EncodeTime(hour, minute, second, millisecond));
                    ASSERT_EQ(parts.hour, hour);
                    ASSERT_EQ(parts.minute, minute);
                    ASSERT_EQ(parts.second, second);
                    ASSERT_EQ(parts.millisecond, millisecond);
                }
            }
        }
    }
}

TEST(EncodeTime, RefusesPartsOutOfRange)
{
    struct Case {
        int hour, minute, second, millisecond;
    };
    const Case cases[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {23, 59, 60, 999}};
    for (const Case& c : cases) {
        try {
            rtl::EncodeTime(c.hour, c.minute, c.second, c.millisecond);
            ADD_FAILURE() << "no exception for " << c.hour << ':' << c.minute << ':' << c.second << '.'
                          << c.millisecond;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), u"時刻に変換できない値が渡されました");
        }
    }
    EXPECT_DOUBLE_EQ(rtl::EncodeTime(23, 59, 59, 999), (86'400'000.0 - 1) / 86'400'000.0);
    EXPECT_EQ(rtl::EncodeTime(0, 0, 0, 0), 0.0);
}

TEST(GetTime, TheLocalTimeOfDayToTheMillisecond)
{
    struct Case {
        std::string zone;
        std::time_t seconds;
        long microseconds;
        std::string expected;
    };
    const std::time_t summer = UtcSeconds(2024, 7, 1, 21, 30, 15);
    const std::time_t winter = UtcSeconds(2024, 1, 15, 21, 30, 15);
    const Case cases[] = {
        {"UTC", summer, 0, "21:30:15.000"},
        // The microseconds are cut to milliseconds, never rounded into the next second.
        {"UTC", summer, 999'999, "21:30:15.999"},
        {"UTC", summer, 123'456, "21:30:15.123"},
        {"UTC", summer, 999, "21:30:15.000"},
        {"Asia/Tokyo", summer, 500'000, "06:30:15.500"},  // the next day there: only the time counts
        {"Europe/Helsinki", summer, 0, "00:30:15.000"},   // summer time, three hours ahead
        {"Europe/Helsinki", winter, 0, "23:30:15.000"},   // two hours ahead in winter
        {"America/St_Johns", winter, 0, "18:00:15.000"},  // half an hour off the hour
        {"UTC", UtcSeconds(1969, 12, 31, 23, 59, 59), 999'000, "23:59:59.999"},
    };
    for (const Case& c : cases) {
        const ScopedTimeZone zone(c.zone);
        const FakeSystemClock clock(c.seconds, c.microseconds);
        const rtl::TDateTime time = rtl::GetTime();
        EXPECT_GE(time, 0.0);
        EXPECT_LT(time, 1.0);  // a time of day has no date part
        EXPECT_EQ(Text(rtl::DecodeTimeParts(time)), c.expected) << c.zone << " " << c.seconds;
    }
}

TEST(GetTime, EachReadingTakesTheZoneInForceThen)
{
    // The zone changes between two readings with nobody asking the C library to look again.
    const ScopedTimeZone zone("UTC");
    const FakeSystemClock clock(UtcSeconds(2024, 7, 1, 21, 30, 15));
    EXPECT_EQ(Text(rtl::DecodeTimeParts(rtl::GetTime())), "21:30:15.000");
    {
        const ScopedEnvironmentVariable tokyo("TZ", "Asia/Tokyo");
        EXPECT_EQ(Text(rtl::DecodeTimeParts(rtl::GetTime())), "06:30:15.000");
        const ScopedEnvironmentVariable new_york("TZ", "America/New_York");
        EXPECT_EQ(Text(rtl::DecodeTimeParts(rtl::GetTime())), "17:30:15.000");
    }
    EXPECT_EQ(Text(rtl::DecodeTimeParts(rtl::GetTime())), "21:30:15.000");
}

TEST(GetTime, AnInsertedLeapSecondReadsAsSecond59AndTheClockRunsOn)
{
    // Zones under right/ count leap seconds: one was inserted at the end of 2016, and the
    // conversion to local time reports it as 23:59:60.
    const ScopedTimeZone zone("right/UTC");
    const std::time_t last_ordinary_second = UtcSeconds(2016, 12, 31, 23, 59, 59) + 26;
    const std::time_t leap_second = last_ordinary_second + 1;
    std::tm local{};
    ASSERT_NE(localtime_r(&leap_second, &local), nullptr);
    ASSERT_EQ(local.tm_sec, 60) << "the right/ zones are not installed";

    FakeSystemClock clock(last_ordinary_second, 250'000);
    std::vector<std::string> readings;
    for (int step = 0; step < 6; ++step) {
        readings.push_back(Text(rtl::DecodeTimeParts(rtl::GetTime())));
        clock.AdvanceMilliseconds(500);
    }
    EXPECT_EQ(readings, (std::vector<std::string>{"23:59:59.250", "23:59:59.750", "23:59:59.250",
                                                  "23:59:59.750", "00:00:00.250", "00:00:00.750"}));
}

TEST(GetTime, AClockBeyondTheCalendarRaises)
{
    // The conversion to local time fails for a year that does not fit its fields.
    const ScopedTimeZone zone("UTC");
    const FakeSystemClock clock(std::numeric_limits<std::time_t>::max());
    try {
        rtl::GetTime();
        FAIL() << "no exception";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), u"時刻に変換できない値が渡されました");
    }
}

TEST(GetTime, ReadsTheSystemClockWhenNoTestStandsIn)
{
    const ScopedTimeZone zone("UTC");
    // Ten tries keep a second boundary between the two readings from failing the test.
    bool matched = false;
    for (int attempt = 0; attempt < 10 && !matched; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const auto parts = rtl::DecodeTimeParts(rtl::GetTime());
        const std::time_t after = std::time(nullptr);
        if (before != after) continue;
        std::tm utc{};
        gmtime_r(&before, &utc);
        EXPECT_EQ(parts.hour, utc.tm_hour);
        EXPECT_EQ(parts.minute, utc.tm_min);
        EXPECT_EQ(parts.second, utc.tm_sec);
        matched = true;
    }
    EXPECT_TRUE(matched);
}

}  // namespace
