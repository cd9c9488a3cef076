/*
 * Tests the settings text codec. DecodeText picks the encoding from a leading mark and falls back
 * to UTF-8 when there is none. It returns empty text for malformed UTF-8 anywhere in the input,
 * but lets UTF-16 carry lone surrogates. EncodeText always writes its encoding's mark first, even
 * for empty text.
 */
#include "platform/rtl/settings/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rtl::ini::DecodeText;
using rtl::ini::EncodeText;
using rtl::ini::TextEncoding;

TEST(DecodeText, ChoosesTheEncodingByTheMark)
{
    using namespace std::string_literals;
    // The s suffix keeps embedded NUL bytes in each string; a plain literal would stop at the
    // first one. For the same reason the last row gives its length, 5, explicitly.
    const struct {
        std::string bytes;
        TextEncoding encoding;
        std::u16string text;
    } cases[] = {
        {"\xEF\xBB\xBF[A]"s, TextEncoding::Utf8, u"[A]"},
        {"[A]"s, TextEncoding::Utf8, u"[A]"},
        {""s, TextEncoding::Utf8, u""},
        {"\xFF\xFE[\0A\0"s, TextEncoding::Utf16LittleEndian, u"[A"},
        {"\xFE\xFF\0[\0A"s, TextEncoding::Utf16BigEndian, u"[A"},
        {"\xFF\xFE[\0A"s, TextEncoding::Utf16LittleEndian, u"["},  // a last odd byte is dropped
        {"\xFE\xFF"s, TextEncoding::Utf16BigEndian, u""},
        {"\xFF\xFE\0\xD8\x41\0"s, TextEncoding::Utf16LittleEndian, std::u16string{char16_t(0xD800), u'A'}},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx"s, TextEncoding::Utf8, u"\uFEFFx"},  // only one mark is taken
        {"\xFF\xFE\xFF\xFE"s, TextEncoding::Utf16LittleEndian, u"\uFEFF"},
        {"\xEF\xBB"s, TextEncoding::Utf8, u""},           // half a mark, not UTF-8
        {"[A]\r\nX=\x8E\x9E"s, TextEncoding::Utf8, u""},  // malformed anywhere: nothing
        {"\xEF\xBB\xBF[A]\nX=1\n\xC3"s, TextEncoding::Utf8, u""},
        {"\xFE"s, TextEncoding::Utf8, u""},
        {"x=\xE6\x99\x82\0\xFF"s, TextEncoding::Utf8, u""},  // also after a NUL
        {"x=\xE6\x99\x82\0y"s, TextEncoding::Utf8, std::u16string(u"x=時\0y", 5)},
    };
    for (const auto& row : cases) {
        const auto decoded = DecodeText(row.bytes);
        // Printing the bytes identifies the failing row, since the loop reports no index.
        EXPECT_EQ(decoded.encoding, row.encoding) << testing::PrintToString(row.bytes);
        EXPECT_EQ(decoded.text, row.text) << testing::PrintToString(row.bytes);
    }
}

TEST(EncodeText, PutsTheMarkFirstAlways)
{
    using namespace std::string_literals;
    // Ends in a lone low surrogate, which both UTF-16 encodings are expected to write through
    // unchanged.
    const std::u16string text = std::u16string(u"[時]\n") + char16_t(0xDC00);
    // None still yields the UTF-8 mark, and empty text still gets its mark.
    EXPECT_EQ(EncodeText(u"", TextEncoding::None), "\xEF\xBB\xBF"s);
    EXPECT_EQ(EncodeText(u"", TextEncoding::Utf8), "\xEF\xBB\xBF"s);
    EXPECT_EQ(EncodeText(u"", TextEncoding::Utf16LittleEndian), "\xFF\xFE"s);
    EXPECT_EQ(EncodeText(u"", TextEncoding::Utf16BigEndian), "\xFE\xFF"s);
    // Little-endian puts each unit's low byte first, so the unit of 時 appears as 0x42 then 0x66;
    // big-endian reverses every pair, lone surrogate included.
    EXPECT_EQ(EncodeText(text, TextEncoding::Utf16LittleEndian), "\xFF\xFE[\0\x42\x66]\0\n\0\0\xDC"s);
    EXPECT_EQ(EncodeText(text, TextEncoding::Utf16BigEndian), "\xFE\xFF\0[\x66\x42\0]\0\n\xDC\0"s);
    EXPECT_EQ(EncodeText(u"[時]\n", TextEncoding::Utf8), "\xEF\xBB\xBF[\xE6\x99\x82]\n"s);
}

}  // namespace
