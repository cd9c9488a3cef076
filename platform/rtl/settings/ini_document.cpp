/*
 * Decodes file bytes and parses the text into sections; writing back renders the sections in the
 * encoding that was read.
 */
#include "platform/rtl/settings/ini_document.h"

namespace rtl::ini {

IniDocument IniDocument::FromBytes(std::string bytes)
{
    DecodedText decoded = DecodeText(bytes);
    std::string().swap(bytes);
    return IniDocument{decoded.encoding, IniSections::Parse(decoded.text)};
}

std::string IniDocument::ToBytes() const
{
    return EncodeText(sections.ToText(), encoding);
}

}  // namespace rtl::ini
