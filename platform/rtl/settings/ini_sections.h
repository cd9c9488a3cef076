#pragma once
// The sections of a settings file held in memory, in file order, duplicates included.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/rtl/core/ustring.h"

namespace rtl::ini {

// A line of a section: an entry held as "name=value" (the name ends at the first '='), or a
// bare line without '=' held as read.
struct IniSection {
    UnicodeString name;
    std::vector<UnicodeString> lines;
};

class IniSections {
public:
    // The sections of a decoded text; comments, empty lines and everything before the first
    // header are dropped, names and values are trimmed.
    static IniSections Parse(std::u16string_view text);

    // Each section as its header, its lines and one empty line, every line ended by LF.
    UnicodeString ToText() const;

    // The value of the first entry named `ident` in the first section named `section`
    // (names compared without regard to case); nullopt when there is none.
    std::optional<std::u16string_view> Find(std::u16string_view section, std::u16string_view ident) const;

    // Stores "ident=value": replaces the first entry named `ident` of the first section named
    // `section` where it stands, else appends the line to that section, creating the section
    // after all others if there is none. Names are stored as passed.
    void Store(std::u16string_view section, std::u16string_view ident, std::u16string_view value);

    const std::vector<IniSection>& Sections() const { return sections_; }

private:
    std::vector<IniSection> sections_;
};

}  // namespace rtl::ini
