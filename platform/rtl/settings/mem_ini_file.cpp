#include "platform/rtl/settings/mem_ini_file.h"

#include <malloc.h>

#include <utility>

#include "platform/rtl/settings/settings_file_io.h"

namespace rtl {
namespace {

// From this size of file on, freeing the object hands the memory it took back to the system.
constexpr std::size_t kLargeFileBytes = std::size_t{1} << 20;

}  // namespace

TMemIniFile::TMemIniFile(UnicodeString file_name) : TCustomIniFile(std::move(file_name))
{
    if (auto bytes = ini::ReadSettingsFile(FileName())) {
        loaded_bytes_ = bytes->size();
        document_ = ini::IniDocument::FromBytes(std::move(*bytes));
    }
}

TMemIniFile::~TMemIniFile()
{
    Clear();
}

void TMemIniFile::Clear()
{
    document_ = {};
    // A large file leaves many small blocks behind, which the allocator keeps for the process
    // to reuse, scattered so that its heap cannot shrink on its own: the clock would carry
    // several times the file's size for the rest of its run. A trim returns the free pages.
    if (loaded_bytes_ >= kLargeFileBytes) malloc_trim(0);
    loaded_bytes_ = 0;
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
