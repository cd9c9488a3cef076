/*
 * Tests rtl::UpperCase and rtl::SameText beyond ASCII. Surrogate pairs are expected to map as one
 * code point, and lone surrogates to pass through without stopping their neighbours from mapping.
 * SameText is expected to match the way upper-cased text would, as the dotless and dotted i rows
 * show.
 */
#include "platform/rtl/core/unicode_case.h"

#include <gtest/gtest.h>

namespace {

// Lone surrogates, used to check that broken UTF-16 is kept as it is.
const char16_t kLoneHigh = 0xD800;
const char16_t kLoneLow = 0xDC00;

TEST(UpperCase, MapsEveryScriptNotOnlyAscii)
{
    // Characters without case, such as 時, and the empty text come back unchanged.
    const struct {
        std::u16string text;
        std::u16string upper;
    } cases[] = {
        {u"form", u"FORM"},
        {u"Form_1-x", u"FORM_1-X"},
        {u"ärger", u"ÄRGER"},
        {u"\u00FF", u"\u0178"},  // ÿ leaves Latin-1
        {u"αβγ", u"ΑΒΓ"},
        {u"дом", u"ДОМ"},
        {u"ｆｏｒｍ", u"ＦＯＲＭ"},      // full-width letters
        {u"時計", u"時計"},              // no case
        {u"\U00010428", u"\U00010400"},  // Deseret: a surrogate pair mapped as one code point
        {std::u16string{kLoneHigh, u'a'}, std::u16string{kLoneHigh, u'A'}},
        {std::u16string{u'a', kLoneLow}, std::u16string{u'A', kLoneLow}},
        {u"", u""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(rtl::UpperCase(row.text), row.upper);
}

TEST(SameText, ComparesWithoutRegardToCase)
{
    // The last row shows that nothing is trimmed: a trailing space makes two texts differ.
    const struct {
        std::u16string a;
        std::u16string b;
        bool same;
    } cases[] = {
        {u"Form", u"FORM", true},
        {u"form", u"Forms", false},
        {u"", u"", true},
        {u"", u"x", false},
        {u"Ärger", u"äRGER", true},
        {u"\U00010428x", u"\U00010400X", true},
        {u"\U00010428", u"\U00010401", false},
        {u"ı", u"I", true},   // dotless i upper-cases to I
        {u"i", u"İ", false},  // but I with a dot is another letter
        {std::u16string{kLoneHigh}, std::u16string{kLoneHigh}, true},
        {std::u16string{kLoneHigh}, std::u16string{kLoneLow}, false},
        {u"X ", u"X", false},
    };
    // Each pair is tried both ways round, so SameText must give the same answer in either order.
    for (const auto& row : cases) {
        EXPECT_EQ(rtl::SameText(row.a, row.b), row.same) << rtl::ToUtf8(row.a) << " / " << rtl::ToUtf8(row.b);
        EXPECT_EQ(rtl::SameText(row.b, row.a), row.same) << rtl::ToUtf8(row.b) << " / " << rtl::ToUtf8(row.a);
    }
}

}  // namespace
