#include "platform/rtl/core/format_date_time.h"

#include <gtest/gtest.h>

namespace {

using rtl::EncodeTime;
using rtl::FormatDateTime;
using rtl::TFormatSettings;

constexpr std::u16string_view kClockPattern = u"AM/PMhh:nn:ss";

TFormatSettings WithSeparator(char16_t separator)
{
    TFormatSettings settings;
    settings.TimeSeparator = separator;
    return settings;
}

struct ClockCase {
    int hour, minute, second, millisecond;
    std::u16string colon, full_stop, none;
};

TEST(FormatDateTime, TheClockPatternOnTheTwelveHourClock)
{
    const ClockCase cases[] = {
        {0, 0, 0, 0, u"AM12:00:00", u"AM12.00.00", u"AM120000"},
        {0, 59, 59, 0, u"AM12:59:59", u"AM12.59.59", u"AM125959"},
        {1, 2, 3, 0, u"AM01:02:03", u"AM01.02.03", u"AM010203"},
        {11, 59, 59, 0, u"AM11:59:59", u"AM11.59.59", u"AM115959"},
        {12, 0, 0, 0, u"PM12:00:00", u"PM12.00.00", u"PM120000"},
        {12, 34, 56, 0, u"PM12:34:56", u"PM12.34.56", u"PM123456"},
        {13, 0, 0, 0, u"PM01:00:00", u"PM01.00.00", u"PM010000"},
        {23, 59, 59, 0, u"PM11:59:59", u"PM11.59.59", u"PM115959"},
        // The milliseconds never round the second up.
        {23, 59, 59, 999, u"PM11:59:59", u"PM11.59.59", u"PM115959"},
        {12, 34, 56, 999, u"PM12:34:56", u"PM12.34.56", u"PM123456"},
        {11, 59, 59, 999, u"AM11:59:59", u"AM11.59.59", u"AM115959"},
        {10, 9, 8, 500, u"AM10:09:08", u"AM10.09.08", u"AM100908"},
    };
    for (const ClockCase& c : cases) {
        const auto time = EncodeTime(c.hour, c.minute, c.second, c.millisecond);
        SCOPED_TRACE(testing::Message()
                     << c.hour << ':' << c.minute << ':' << c.second << '.' << c.millisecond);
        EXPECT_EQ(FormatDateTime(kClockPattern, time, WithSeparator(u':')), c.colon);
        EXPECT_EQ(FormatDateTime(kClockPattern, time, WithSeparator(u'.')), c.full_stop);
        EXPECT_EQ(FormatDateTime(kClockPattern, time, WithSeparator(u'\0')), c.none);
    }
}

TEST(FormatDateTime, Fields)
{
    struct Case {
        std::u16string pattern;
        int hour, minute, second;
        std::u16string expected;
    };
    const Case cases[] = {
        // The marker keeps the case it is written in.
        {u"am/pmhh", 0, 0, 0, u"am12"},
        {u"am/pmhh", 15, 0, 0, u"pm03"},
        {u"Am/pM", 15, 0, 0, u"pM"},
        // Hour fields before the marker stay on the 24-hour clock; those after it do not.
        {u"hh AM/PM hh", 15, 0, 0, u"15 PM 03"},
        {u"hh:nn", 0, 5, 0, u"00:05"},
        {u"hh:nn", 23, 5, 0, u"23:05"},
        // Single letters give as few digits as needed; fields match in either case.
        {u"h:n:s", 7, 8, 9, u"7:8:9"},
        {u"h:n:s", 17, 18, 19, u"17:18:19"},
        {u"AM/PMh", 0, 0, 0, u"AM12"},
        {u"HH:NN:SS", 7, 8, 9, u"07:08:09"},
        // A third letter starts a field of its own.
        {u"hhh", 7, 0, 0, u"077"},
        // Everything else is copied as it stands.
        {u"[hh]-nn+ss 時", 7, 8, 9, u"[07]-08+09 時"},
        {u"AM/P", 15, 0, 0, u"AM/P"},
        {u"", 15, 0, 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, EncodeTime(c.hour, c.minute, c.second, 0), WithSeparator(u':')),
                  c.expected)
            << rtl::ToUtf8(c.pattern);
    }
}

TEST(FormatDateTime, UsesTheTimeOfDayOfAFullDateTime)
{
    const TFormatSettings settings;
    const double time = EncodeTime(13, 14, 15, 999);
    EXPECT_EQ(FormatDateTime(kClockPattern, 45000 + time, settings), u"PM01:14:15");
    // Before the epoch date, the time of day counts from midnight all the same.
    EXPECT_EQ(FormatDateTime(kClockPattern, -3 - time, settings), u"PM01:14:15");
}

}  // namespace
