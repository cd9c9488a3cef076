/*
 * Tests ReadValue, which reads one tagged value from a ByteCursor into a StreamValue, together
 * with the StreamValue typed accessors. The Read helper also reports how far the cursor advanced,
 * which shows that each value consumes exactly its own bytes. Further tests cover unknown tags,
 * input cut short at every length, and which As* views each kind of value answers.
 */
#include "platform/rtl/components/value_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/rtl/core/exceptions.h"

namespace {

using rtl::ByteCursor;
using rtl::StreamValue;
using rtl::TValueType;
using Bytes = std::vector<std::uint8_t>;

// The cursor position after the read is the number of bytes consumed, since the cursor starts at
// offset 0.
StreamValue Read(const Bytes& bytes, std::size_t* consumed = nullptr)
{
    ByteCursor cursor(bytes);
    StreamValue value = rtl::ReadValue(cursor);
    if (consumed != nullptr) *consumed = cursor.Position();
    return value;
}

TEST(ReadValue, EveryTag)
{
    struct Case {
        const char* what;
        Bytes bytes;
        TValueType type;
        std::function<void(const StreamValue&)> check;
    };
    // Multibyte numbers are little-endian: 0x56, 0x05 is 0x0556, which is 1366. Strings and
    // identifiers carry a one-byte length prefix. A set is a run of length-prefixed names that
    // ends with an empty name. A wide string carries a four-byte count of UTF-16 units.
    const Case cases[] = {
        {"int8", {2, 0x80}, TValueType::vaInt8, [](auto& v) { EXPECT_EQ(v.integer, -128); }},
        {"int16", {3, 0x56, 0x05}, TValueType::vaInt16, [](auto& v) { EXPECT_EQ(v.integer, 1366); }},
        {"negative int16", {3, 0xFE, 0xFF}, TValueType::vaInt16, [](auto& v) { EXPECT_EQ(v.integer, -2); }},
        {"int32",
         {4, 0x00, 0x00, 0x00, 0x80},
         TValueType::vaInt32,
         [](auto& v) { EXPECT_EQ(v.integer, INT32_MIN); }},
        {"extended",
         {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x05, 0x40},
         TValueType::vaExtended,
         [](auto& v) { EXPECT_EQ(v.number, 64.0L); }},
        {"8-bit string as Latin-1",
         {6, 4, 'c', 'a', 'f', 0xE9},
         TValueType::vaString,
         [](auto& v) { EXPECT_EQ(v.text, u"caf\u00E9"); }},
        {"empty string", {6, 0}, TValueType::vaString, [](auto& v) { EXPECT_EQ(v.text, u""); }},
        {"identifier",
         {7, 3, 'a', 'l', 'X'},
         TValueType::vaIdent,
         [](auto& v) { EXPECT_EQ(v.text, u"alX"); }},
        {"false", {8}, TValueType::vaFalse, [](auto& v) { EXPECT_FALSE(v.AsBoolean()); }},
        {"true", {9}, TValueType::vaTrue, [](auto& v) { EXPECT_TRUE(v.AsBoolean()); }},
        {"set",
         {11, 2, 's', 'a', 1, 'b', 0},
         TValueType::vaSet,
         [](auto& v) {
             EXPECT_EQ(v.elements, (std::vector<std::u16string>{u"sa", u"b"}));
         }},
        {"empty set", {11, 0}, TValueType::vaSet, [](auto& v) { EXPECT_TRUE(v.elements.empty()); }},
        {"wide string, lone surrogate kept",
         {18, 3, 0, 0, 0, 0x42, 0x66, 0x08, 0x8A, 0x00, 0xD8},
         TValueType::vaWString,
         [](auto& v) {
             EXPECT_EQ(v.text, (std::u16string{u'\u6642', u'\u8A08', char16_t(0xD800)}));
         }},
        {"empty wide string",
         {18, 0, 0, 0, 0},
         TValueType::vaWString,
         [](auto& v) { EXPECT_EQ(v.text, u""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t consumed = 0;
        const StreamValue value = Read(c.bytes, &consumed);
        EXPECT_EQ(value.type, c.type);
        // Checking the consumed count against the whole input catches reads that stop early or run
        // past the value.
        EXPECT_EQ(consumed, c.bytes.size());
        c.check(value);
    }
}

TEST(ReadValue, UnknownTagsAreRefused)
{
    // Each tag is padded with ten zero bytes, so a refusal cannot come from running out of input.
    // The error message must contain the tag in decimal.
    for (std::uint8_t tag : {0, 1, 10, 12, 13, 17, 19, 20, 255}) {
        try {
            Read({tag, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            ADD_FAILURE() << "tag " << int(tag) << " was accepted";
        } catch (const rtl::EReadError& error) {
            EXPECT_NE(error.Message().find(rtl::FromAscii(std::to_string(tag))), std::u16string::npos);
        }
    }
}

// Every value cut short anywhere raises EReadError, including counts that promise far more
// than there is (a wide string of 2^32-1 units must not be allocated first).
TEST(ReadValue, TruncatedValuesAreRefused)
{
    const Bytes whole[] = {
        {3, 0x56, 0x05},
        {4, 1, 2, 3, 4},
        {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x05, 0x40},
        {6, 3, 'a', 'b', 'c'},
        {7, 2, 'i', 'd'},
        {11, 1, 'a', 2, 'b', 'c', 0},
        {18, 2, 0, 0, 0, 'a', 0, 'b', 0},
    };
    // Every prefix from zero bytes up to one byte short is tried, so truncation is caught both in
    // the tag itself and in each field after it.
    for (const auto& bytes : whole)
        for (std::size_t size = 0; size < bytes.size(); ++size)
            EXPECT_THROW(Read(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))),
                         rtl::EReadError)
                << "tag " << int(bytes[0]) << " cut to " << size << " bytes";
    EXPECT_THROW(Read({18, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}), rtl::EReadError);
}

TEST(StreamValue, TypedViewsRefuseOtherKinds)
{
    // Which views each kind of value answers; every other view raises EReadError.
    enum View { kInteger, kFloat, kString, kIdent, kBoolean, kSet };
    struct Case {
        Bytes bytes;
        std::vector<View> answers;
    };
    // Integers also answer as floats, but an extended value answers only as a float. Both string
    // kinds answer AsString, while an identifier answers only AsIdent.
    const Case cases[] = {
        {{2, 7}, {kInteger, kFloat}},
        {{4, 7, 0, 0, 0}, {kInteger, kFloat}},
        {{5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x05, 0x40}, {kFloat}},
        {{6, 1, 'x'}, {kString}},
        {{18, 1, 0, 0, 0, 'x', 0}, {kString}},
        {{7, 1, 'x'}, {kIdent}},
        {{9}, {kBoolean}},
        {{11, 0}, {kSet}},
    };
    const std::function<void(const StreamValue&)> views[] = {
        [](auto& v) { v.AsInteger(); }, [](auto& v) { v.AsFloat(); },   [](auto& v) { v.AsString(); },
        [](auto& v) { v.AsIdent(); },   [](auto& v) { v.AsBoolean(); }, [](auto& v) { v.AsSet(); },
    };
    for (const auto& c : cases) {
        const StreamValue value = Read(c.bytes);
        for (int view = kInteger; view <= kSet; ++view) {
            const bool answers = std::find(c.answers.begin(), c.answers.end(), view) != c.answers.end();
            if (answers)
                EXPECT_NO_THROW(views[view](value)) << "tag " << int(c.bytes[0]) << " view " << view;
            else
                EXPECT_THROW(views[view](value), rtl::EReadError)
                    << "tag " << int(c.bytes[0]) << " view " << view;
        }
    }
    // The int8 0xF9 is read as signed, giving -7, which AsFloat then widens to -7.0.
    EXPECT_EQ(Read({2, 0xF9}).AsFloat(), -7.0L);
}

}  // namespace
