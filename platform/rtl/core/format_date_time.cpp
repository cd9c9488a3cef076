/*
 * Formats a time of day in one scan of the pattern: AM/PM is matched first, then the hour, minute
 * and second letters, and every other character is copied, with ':' replaced by the separator.
 */
#include "platform/rtl/core/format_date_time.h"

#include <cstddef>

namespace rtl {
namespace {

constexpr std::u16string_view kMarkerField = u"AM/PM";

char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::size_t pos, std::u16string_view field)
{
    // pos is always inside text here, so the subtraction cannot wrap.
    if (text.size() - pos < field.size()) return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (AsciiUpper(text[pos + i]) != field[i]) return false;
    }
    return true;
}

void AppendNumber(UnicodeString& out, int value, bool two_digits)
{
    // Values of ten or more, or doubled fields, get a tens digit: 7 gives "7" or "07", and 42
    // gives "42".
    if (two_digits || value >= 10) out += static_cast<char16_t>(u'0' + value / 10 % 10);
    out += static_cast<char16_t>(u'0' + value % 10);
}

int TwelveHourClock(int hour)
{
    const int half_day_hour = hour % 12;
    // Hours 0 and 12 read 12; 13 reads 1.
    return half_day_hour == 0 ? 12 : half_day_hour;
}

}  // namespace

UnicodeString FormatDateTime(std::u16string_view Format, TDateTime DateTime, const TFormatSettings& settings)
{
    const TimeParts time = DecodeTimeParts(DateTime);
    UnicodeString out;
    bool twelve_hour_clock = false;
    std::size_t pos = 0;
    while (pos < Format.size()) {
        if (StartsWithIgnoringCase(Format, pos, kMarkerField)) {
            // The pattern's own letters, "AM" (or "am") first, "PM" after the slash.
            out += Format.substr(time.hour < 12 ? pos : pos + 3, 2);
            twelve_hour_clock = true;
            pos += kMarkerField.size();
            continue;
        }
        const char16_t field = AsciiUpper(Format[pos]);
        if (field == u'H' || field == u'N' || field == u'S') {
            // A doubled field consumes both letters, so "hhh" reads as "hh" followed by "h".
            const bool doubled = pos + 1 < Format.size() && AsciiUpper(Format[pos + 1]) == field;
            const int hour = twelve_hour_clock ? TwelveHourClock(time.hour) : time.hour;
            AppendNumber(out, field == u'H' ? hour : field == u'N' ? time.minute : time.second, doubled);
            pos += doubled ? 2 : 1;
            continue;
        }
        if (Format[pos] != u':')
            out += Format[pos];
        else if (settings.TimeSeparator != u'\0')
            out += settings.TimeSeparator;
        ++pos;
    }
    return out;
}

}  // namespace rtl
