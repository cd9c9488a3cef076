#pragma once
// Text is UTF-16 throughout the run-time library; conversion happens only at the edges
// (file names and bytes on the way to the operating system, standard error).

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

using UnicodeString = std::u16string;

// UTF-16 to UTF-8. A lone surrogate has no UTF-8 form and becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16, refusing anything that is not well-formed UTF-8 (overlong forms,
// surrogates, code points beyond U+10FFFF, truncated sequences).
std::optional<UnicodeString> FromUtf8Strict(std::string_view bytes);

// UTF-8 to UTF-16 for text from the operating system (arguments, error descriptions):
// each byte of a malformed sequence becomes U+FFFD.
UnicodeString FromUtf8(std::string_view bytes);

// Names from the operating system (arguments, file names) are bytes, UTF-8 by convention but
// not always. Bytes that are not UTF-8 are kept as the lone surrogates U+DC80..U+DCFF, so a
// name converts back to the very same bytes and a file is never looked for under another name.
UnicodeString FromSystemBytes(std::string_view bytes);
std::string ToSystemBytes(std::u16string_view text);

// ASCII-only literal helper for messages and names written in code.
UnicodeString FromAscii(std::string_view ascii);

}  // namespace rtl
