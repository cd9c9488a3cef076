#pragma once
// The settings-file interface: string values by section and name, and whole numbers on top.

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/rtl/core/ustring.h"

namespace rtl {

class TCustomIniFile {
public:
    explicit TCustomIniFile(UnicodeString file_name) : file_name_(std::move(file_name)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const UnicodeString& FileName() const { return file_name_; }

    // The value of `ident` in `section` (names compared without regard to case), or
    // `default_value` when either is missing.
    virtual UnicodeString ReadString(std::u16string_view section, std::u16string_view ident,
                                     std::u16string_view default_value) const = 0;
    virtual void WriteString(std::u16string_view section, std::u16string_view ident,
                             std::u16string_view value) = 0;

    // Writes the whole file from what is held in memory.
    virtual void UpdateFile() = 0;

    // The value read as a signed 32-bit number in decimal or hexadecimal; `default_value` when
    // it is missing or is not such a number. Never raises for the value's sake.
    std::int32_t ReadInteger(std::u16string_view section, std::u16string_view ident,
                             std::int32_t default_value) const;

    // Stores `value` in decimal.
    void WriteInteger(std::u16string_view section, std::u16string_view ident, std::int32_t value);

private:
    UnicodeString file_name_;
};

}  // namespace rtl
