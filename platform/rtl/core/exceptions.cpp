/*
 * Builds exception messages: the base class keeps a UTF-8 copy for what(), and FormatMessage fills
 * message templates.
 */
#include "platform/rtl/core/exceptions.h"

namespace rtl {

Exception::Exception(UnicodeString message) : message_(std::move(message)), what_(ToUtf8(message_)) {}

UnicodeString FormatMessage(std::u16string_view pattern, std::initializer_list<std::u16string_view> args)
{
    UnicodeString out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "%s" with no argument left stays as written; extra arguments are dropped.
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's' && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace rtl
