#pragma once
// The settings file's three encodings, told apart by the byte-order mark at its start.

#include <string>
#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl::ini {

enum class TextEncoding {
    None,  // no file was read; written as UTF-8
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
};

struct DecodedText {
    TextEncoding encoding = TextEncoding::Utf8;
    UnicodeString text;
};

// Picks the encoding by the mark (UTF-8, then UTF-16 LE, then UTF-16 BE; none means UTF-8)
// and decodes the bytes after it. UTF-16 is taken two bytes to a unit without validation and
// a last odd byte is dropped. UTF-8 that is malformed anywhere gives an empty text, with the
// encoding still UTF-8: a file in some legacy code page must not be half read.
DecodedText DecodeText(std::string_view bytes);

// The mark of `encoding` (UTF-8's for None) followed by `text` in that encoding. UTF-16 units
// are written exactly as held, lone surrogates included.
std::string EncodeText(std::u16string_view text, TextEncoding encoding);

}  // namespace rtl::ini
