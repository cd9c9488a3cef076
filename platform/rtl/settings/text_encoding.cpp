/*
 * Converts between the settings file's bytes and its UTF-16 text, choosing the encoding by the
 * leading byte-order mark. DecodeText strips a UTF-8 mark, returns early for either UTF-16 mark,
 * and otherwise decodes strictly as UTF-8; EncodeText always writes a mark, so a decoded file
 * encodes back in the same encoding.
 */
#include "platform/rtl/settings/text_encoding.h"

namespace rtl::ini {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

UnicodeString DecodeUtf16(std::string_view bytes, bool big_endian)
{
    // Halving the byte count drops a trailing odd byte, so the loop only ever reads whole pairs.
    UnicodeString text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // Big-endian puts the first byte high: bytes 0x12 0x34 give U+1234, little-endian gives
        // U+3412.
        text[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

void AppendUtf16(std::string& bytes, std::u16string_view text, bool big_endian)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + 2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto high = static_cast<char>(text[i] >> 8);
        const auto low = static_cast<char>(text[i] & 0xFF);
        bytes[start + 2 * i] = big_endian ? high : low;
        bytes[start + 2 * i + 1] = big_endian ? low : high;
    }
}

}  // namespace

DecodedText DecodeText(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
    } else if (bytes.starts_with(kUtf16LittleEndianMark)) {
        return {TextEncoding::Utf16LittleEndian,
                DecodeUtf16(bytes.substr(kUtf16LittleEndianMark.size()), false)};
    } else if (bytes.starts_with(kUtf16BigEndianMark)) {
        return {TextEncoding::Utf16BigEndian, DecodeUtf16(bytes.substr(kUtf16BigEndianMark.size()), true)};
    }
    // A malformed sequence anywhere yields an empty text rather than a partial one; bytes without
    // any mark land here too.
    return {TextEncoding::Utf8, FromUtf8Strict(bytes).value_or(UnicodeString())};
}

std::string EncodeText(std::u16string_view text, TextEncoding encoding)
{
    std::string bytes;
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian:
            bytes.reserve(kUtf16LittleEndianMark.size() + 2 * text.size());
            bytes = kUtf16LittleEndianMark;
            AppendUtf16(bytes, text, false);
            return bytes;
        case TextEncoding::Utf16BigEndian:
            bytes.reserve(kUtf16BigEndianMark.size() + 2 * text.size());
            bytes = kUtf16BigEndianMark;
            AppendUtf16(bytes, text, true);
            return bytes;
        case TextEncoding::None:
        case TextEncoding::Utf8:
            break;
    }
    // None and Utf8 both end here: the UTF-8 mark, then the text converted to UTF-8.
    bytes = kUtf8Mark;
    bytes += ToUtf8(text);
    return bytes;
}

}  // namespace rtl::ini
