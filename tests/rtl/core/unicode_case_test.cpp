#include "platform/rtl/core/unicode_case.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/core/ustring.h"

namespace {

const char16_t kLoneHigh = 0xD800;
const char16_t kLoneLow = 0xDC00;

TEST(SameText, ComparesWithoutRegardToCaseInEveryScript)
{
    const struct {
        std::u16string a;
        std::u16string b;
        bool same;
    } cases[] = {
        {u"Form", u"FORM", true},
        {u"Form_1-x", u"FORM_1-X", true},
        {u"form", u"Forms", false},
        {u"form", u"farm", false},
        {u"", u"", true},
        {u"", u"x", false},
        {u"X ", u"X", false},
        // Beyond ASCII: Latin-1 and past it, Greek, Cyrillic, full-width letters.
        {u"Ärger", u"äRGER", true},
        {u"\u00FF", u"\u0178", true},  // ÿ upper-cases out of Latin-1
        {u"αβγ", u"ΑΒΓ", true},
        {u"дом", u"ДОМ", true},
        {u"дом", u"ДОН", false},
        {u"ｆｏｒｍ", u"ＦＯＲＭ", true},
        {u"時計", u"時計", true},  // no case at all
        {u"時計", u"時刻", false},
        {u"ı", u"I", true},   // dotless i upper-cases to I
        {u"i", u"İ", false},  // but I with a dot is another letter
        // A surrogate pair is one code point (Deseret); a lone surrogate stands for itself.
        {u"\U00010428x", u"\U00010400X", true},
        {u"\U00010428", u"\U00010401", false},
        {std::u16string{kLoneHigh}, std::u16string{kLoneHigh}, true},
        {std::u16string{kLoneHigh}, std::u16string{kLoneLow}, false},
        {std::u16string{kLoneHigh, u'a'}, std::u16string{kLoneHigh, u'A'}, true},
        {std::u16string{u'a', kLoneLow}, std::u16string{u'A', kLoneLow}, true},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(rtl::SameText(row.a, row.b), row.same) << rtl::ToUtf8(row.a) << " / " << rtl::ToUtf8(row.b);
        EXPECT_EQ(rtl::SameText(row.b, row.a), row.same) << rtl::ToUtf8(row.b) << " / " << rtl::ToUtf8(row.a);
    }
}

}  // namespace
