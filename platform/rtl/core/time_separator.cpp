#include "platform/rtl/core/time_separator.h"

#include <cstddef>

#include "platform/rtl/core/ustring.h"

namespace rtl {
namespace {

constexpr char16_t kNoSeparator = u'\0';

bool IsPatternLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsAsciiPunctuation(char16_t c)
{
    return (c >= u'!' && c <= u'/') || (c >= u':' && c <= u'@') || (c >= u'[' && c <= u'`') ||
           (c >= u'{' && c <= u'~');
}

bool IsHourField(char16_t letter)
{
    return letter == u'H' || letter == u'h' || letter == u'k' || letter == u'K';
}

// A pattern read piece by piece: a field (a run of one letter) or the literal text up to the
// next field, with quotes taken away ('' is one quote, inside quotes or out).
class PatternReader {
public:
    explicit PatternReader(std::u16string_view pattern) : pattern_(pattern) {}

    bool AtEnd() const { return pos_ >= pattern_.size(); }
    bool AtField() const { return !AtEnd() && IsPatternLetter(pattern_[pos_]); }

    // The letter of the field here; moves past the field.
    char16_t ReadField()
    {
        const char16_t letter = pattern_[pos_];
        while (pos_ < pattern_.size() && pattern_[pos_] == letter)
            ++pos_;
        return letter;
    }

    // The literal text here, up to the next field or the end; moves past it.
    UnicodeString ReadLiteral()
    {
        UnicodeString text;
        bool quoted = false;
        while (pos_ < pattern_.size()) {
            const char16_t c = pattern_[pos_];
            if (c == u'\'') {
                if (pos_ + 1 < pattern_.size() && pattern_[pos_ + 1] == u'\'') {
                    text += u'\'';
                    pos_ += 2;
                } else {
                    quoted = !quoted;
                    ++pos_;
                }
                continue;
            }
            if (!quoted && IsPatternLetter(c)) break;
            text += c;
            ++pos_;
        }
        return text;
    }

private:
    std::u16string_view pattern_;
    std::size_t pos_ = 0;
};

}  // namespace

char16_t TimeSeparatorFromPattern(std::u16string_view pattern)
{
    PatternReader reader(pattern);
    while (!reader.AtEnd()) {
        if (!reader.AtField()) {
            reader.ReadLiteral();
            continue;
        }
        if (!IsHourField(reader.ReadField())) continue;
        const UnicodeString between = reader.ReadLiteral();
        if (between.size() != 1 || !IsAsciiPunctuation(between[0])) return kNoSeparator;
        return reader.AtField() && reader.ReadField() == u'm' ? between[0] : kNoSeparator;
    }
    return kNoSeparator;
}

}  // namespace rtl
