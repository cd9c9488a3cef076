#include "platform/rtl/core/time_separator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/core/ustring.h"

namespace {

TEST(TimeSeparatorFromPattern, TakesTheCharacterBetweenHourAndMinute)
{
    struct Case {
        std::u16string pattern;
        char16_t separator;
    };
    const Case cases[] = {
        // Forms that time patterns of real locales take.
        {u"%H:%M:%S", u':'},
        {u"%H.%M.%S", u'.'},
        {u"%I:%M:%S %p %Z", u':'},
        {u"%Z %I:%M:%S %p", u':'},
        {u"%l:%M:%S %p", u':'},
        {u"%k:%M:%S", u':'},
        {u"%p%I.%M.%S %Z", u'.'},
        {u"kl. %H.%M %z", u'.'},  // the full stop of "kl." is no separator; the one after %H is
        {u"%OH:%OM:%OS", u':'},
        {u"%-H-%M", u'-'},
        {u"%_2H'%M", u'\''},
        // The colon forms.
        {u"%T", u':'},
        {u"%R", u':'},
        {u"%r", u':'},
        {u"%p %r", u':'},
        // Letters, ideographs and blanks between the fields are words, not separators.
        {u"%H時%M分%S秒", u'\0'},
        {u"%H시 %M분 %S초", u'\0'},
        {u"ཆུ་ཚོད%Hཀསར་མ%Mཀསར་ཆ%S", u'\0'},
        {u"%Hh%M", u'\0'},
        {u"%H %M", u'\0'},
        {u"%H%M%S", u'\0'},
        // A punctuation character that is not followed by the minute field.
        {u"%H:%S", u'\0'},
        {u"%H::%M", u'\0'},
        {u"%H.", u'\0'},
        {u"%H:%", u'\0'},
        // No hour field at all, or only a literal "%H".
        {u"", u'\0'},
        {u"%M:%S", u'\0'},
        {u"%%H:%M", u'\0'},
        {u"%", u'\0'},
        {u"%O", u'\0'},
        // The first hour field decides, even when a later one would give a separator.
        {u"%H %I:%M", u'\0'},
        {u"%H.%M %I:%M", u'.'},
        // "%%" before the hour field is a literal percent sign and is read past.
        {u"100%% %H:%M", u':'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::TimeSeparatorFromPattern(c.pattern), c.separator) << rtl::ToUtf8(c.pattern);
    }
}

}  // namespace
