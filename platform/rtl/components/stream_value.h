#pragma once
// One property value as a component stream stores it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/rtl/core/ustring.h"

namespace rtl {

// The value tags of the component stream form (only those a reader meets are listed).
enum class TValueType : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaSet = 11,
    vaWString = 18,
};

struct StreamValue {
    TValueType type = TValueType::vaNull;
    std::int64_t integer = 0;             // vaInt8, vaInt16, vaInt32
    long double number = 0;               // vaExtended
    UnicodeString text;                   // vaString, vaWString, vaIdent
    std::vector<UnicodeString> elements;  // vaSet

    // Typed views; each raises EReadError when the stored value is of another kind.
    std::int32_t AsInteger() const;                   // vaInt8, vaInt16, vaInt32
    long double AsFloat() const;                      // vaExtended, or any integer
    const UnicodeString& AsString() const;            // vaString, vaWString
    const UnicodeString& AsIdent() const;             // vaIdent
    bool AsBoolean() const;                           // vaFalse, vaTrue
    const std::vector<UnicodeString>& AsSet() const;  // vaSet
};

}  // namespace rtl
