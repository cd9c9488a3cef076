#pragma once
// A settings file between its bytes and its sections: what a load makes of the bytes and
// what a write-back makes of the sections. No file system here.

#include <string>
#include <string_view>

#include "platform/rtl/settings/ini_sections.h"
#include "platform/rtl/settings/text_encoding.h"

namespace rtl::ini {

struct IniDocument {
    TextEncoding encoding = TextEncoding::None;
    IniSections sections;

    // The document held in a file's bytes; the bytes are released once decoded, before the
    // text is parsed, so that a large file is not held three times over.
    static IniDocument FromBytes(std::string bytes);

    // The bytes a write-back puts in the file: the mark of the encoding (UTF-8 when none was
    // read), then the sections' text.
    std::string ToBytes() const;
};

}  // namespace rtl::ini
