/*
 * Builds the integer accessors on the string ones: a missing entry reads as the empty string,
 * which ParseInteger refuses, so it falls to the default.
 */
#include "platform/rtl/settings/custom_ini_file.h"

#include "platform/rtl/settings/integer_text.h"

namespace rtl {

std::int32_t TCustomIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident,
                                         std::int32_t default_value) const
{
    return ini::ParseInteger(ReadString(section, ident, u"")).value_or(default_value);
}

void TCustomIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident, std::int32_t value)
{
    WriteString(section, ident, ini::IntegerText(value));
}

}  // namespace rtl
