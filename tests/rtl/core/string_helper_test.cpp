/*
 * Checks rtl::Substring, which takes a zero-based start and an optional length, both counted in
 * UTF-16 units: a start at or past the end gives an empty result, and a length that runs past the
 * end is cut there.
 */
#include "platform/rtl/core/string_helper.h"

#include <gtest/gtest.h>

namespace {

using rtl::Substring;

TEST(Substring, FromAStartIndexToTheEnd)
{
    struct Case {
        int start;
        std::u16string expected;
    };
    const Case cases[] = {
        {0, u"PM12:34:56"}, {2, u"12:34:56"}, {9, u"6"}, {10, u""}, {11, u""}, {-1, u"PM12:34:56"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Substring(u"PM12:34:56", c.start), c.expected) << c.start;
}

TEST(Substring, AtMostLengthCharacters)
{
    struct Case {
        int start;
        int length;
        std::u16string expected;
    };
    // {-2, 2} gives "PM": a negative start is taken as 0 before the length is applied, and a
    // negative length gives an empty result.
    const Case cases[] = {
        {0, 2, u"PM"}, {2, 3, u"12:"}, {8, 5, u"56"}, {0, 0, u""},    {0, 99, u"PM12:34:56"},
        {10, 1, u""},  {12, 1, u""},   {0, -1, u""},  {-2, 2, u"PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Substring(u"PM12:34:56", c.start, c.length), c.expected) << c.start << ", " << c.length;
    }
}

TEST(Substring, CountsUtf16Units)
{
    EXPECT_EQ(Substring(u"午前12時", 2), u"12時");
    EXPECT_EQ(Substring(u"午前12時", 0, 2), u"午前");
}

}  // namespace
