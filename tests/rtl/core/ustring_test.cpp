/*
 * Checks the rtl conversions between UTF-16 and UTF-8. ToUtf8 turns an unpaired surrogate into
 * U+FFFD. FromUtf8Strict returns an empty optional on malformed bytes, while FromUtf8 puts U+FFFD
 * in their place. FromSystemBytes and ToSystemBytes give back the exact bytes of any name,
 * including names that are not UTF-8.
 */
#include "platform/rtl/core/ustring.h"

#include <gtest/gtest.h>

namespace {

using rtl::FromUtf8;
using rtl::FromUtf8Strict;
using rtl::ToUtf8;

TEST(Utf8Conversion, RoundTripsEveryPlane)
{
    // The characters take one, two, three and four UTF-8 bytes, and the last one is a surrogate
    // pair in UTF-16, so every encoded length is covered both ways.
    const std::u16string text = u"A\u00E9\u6642\u8A08\U0001F600";
    EXPECT_EQ(ToUtf8(text), "A\xC3\xA9\xE6\x99\x82\xE8\xA8\x88\xF0\x9F\x98\x80");
    EXPECT_EQ(FromUtf8Strict(ToUtf8(text)), text);
}

TEST(Utf8Conversion, LoneSurrogateBecomesReplacementCharacter)
{
    // A high surrogate with no low surrogate after it is replaced by itself alone: the following
    // "x" still comes out, so the replacement takes only one code unit.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(Utf8Conversion, StrictDecodingRefusesMalformedInput)
{
    const char* const malformed[] = {
        "\x80",              // stray continuation byte
        "\xC0\xAF",          // overlong
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // encoded surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xE6\x99",          // truncated
        "ok\xFF",            // invalid byte at the end
    };
    for (const char* bytes : malformed) {
        EXPECT_FALSE(FromUtf8Strict(bytes).has_value()) << bytes;
        EXPECT_NE(FromUtf8(bytes).find(u'\uFFFD'), std::u16string::npos) << bytes;
    }
}

TEST(SystemBytes, NamesThatAreNotUtf8ConvertBackToTheSameBytes)
{
    const std::string names[] = {
        "plain/Vorrel",
        "\xE6\x99\x82\xE8\xA8\x88/Vorrel",  // UTF-8
        "\x8E\x9E\x8C\x76/Vorrel",          // Shift_JIS bytes
        "latin\xE9\xFF",
        "\xED\xB2\x80",  // an encoded surrogate is not UTF-8 either
    };
    for (const std::string& name : names)
        EXPECT_EQ(rtl::ToSystemBytes(rtl::FromSystemBytes(name)), name) << name;
    EXPECT_EQ(rtl::FromSystemBytes("\xE6\x99\x82"), u"\u6642");
    // A byte that does not decode is kept as the lone surrogate 0xDC00 plus its value, so 0xFF
    // becomes 0xDCFF; the round trip above shows that ToSystemBytes turns it back into the byte.
    EXPECT_EQ(rtl::FromSystemBytes("a\xFF"), std::u16string(u"a") + char16_t(0xDCFF));
}

}  // namespace
