#include "platform/rtl/settings/mem_ini_file.h"

#include <utility>

#include "platform/rtl/settings/settings_file_io.h"

namespace rtl {

TMemIniFile::TMemIniFile(UnicodeString file_name) : TCustomIniFile(std::move(file_name))
{
    if (const auto bytes = ini::ReadSettingsFile(FileName())) document_ = ini::IniDocument::FromBytes(*bytes);
}

UnicodeString TMemIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                      std::u16string_view default_value) const
{
    return UnicodeString(document_.sections.Find(section, ident).value_or(default_value));
}

void TMemIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                              std::u16string_view value)
{
    document_.sections.Store(section, ident, value);
}

void TMemIniFile::UpdateFile()
{
    ini::WriteSettingsFile(FileName(), document_.ToBytes());
}

}  // namespace rtl
