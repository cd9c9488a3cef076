#pragma once
// Whole numbers as the settings file writes and reads them.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl::ini {

// Reads a signed 32-bit number: an optional '+' or '-', then either decimal digits within
// the signed range, or a hexadecimal prefix ("$", "x", "0x", either case) and at most eight
// significant hexadecimal digits taken as a two's-complement bit pattern ("$FFFFFFFF" is -1).
// Anything else, blanks included, gives nullopt.
std::optional<std::int32_t> ParseInteger(std::u16string_view text);

// Decimal digits with a leading '-' for a negative value; no '+', no leading zeros.
UnicodeString IntegerText(std::int32_t value);

}  // namespace rtl::ini
