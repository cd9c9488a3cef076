/*
 * Converts between the library's UTF-16 strings and byte strings. Every decoder goes through
 * DecodeUtf8With, which appends each well-formed sequence DecodeUtf8 finds and hands each byte
 * that starts none to a policy: FromUtf8Strict stops and reports failure, FromUtf8 puts U+FFFD,
 * and FromSystemBytes keeps the byte as a lone surrogate. ToSystemBytes undoes that last policy,
 * turning those surrogates back into their bytes and sending every other run through ToUtf8.
 */
#include "platform/rtl/core/ustring.h"

#include <cstdint>

#include "platform/rtl/core/utf16.h"

namespace rtl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEscapedByteBase = 0xDC00;  // a byte b that is not UTF-8 becomes U+DC00 + b

// Each branch puts the lead bits in the first byte and six bits in each following byte; for
// example, U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at `pos`; returns its length, or 0 when malformed.
std::size_t DecodeUtf8(std::string_view bytes, std::size_t pos, char32_t& cp)
{
    // Bytes are read as unsigned so that the range tests below hold where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(pos);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input is malformed, and its lead byte goes to the
    // caller's policy.
    if (pos + length > bytes.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), surrogates, and values past U+10FFFF
    // such as those a lead F4 followed by 90 would start.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Decodes UTF-8; each byte that starts no well-formed sequence is handed to `invalid_byte`,
// which gives the unit to put in its place, or nothing to stop decoding there.
template <class InvalidByte>
UnicodeString DecodeUtf8With(std::string_view bytes, InvalidByte invalid_byte)
{
    UnicodeString out;
    // Each byte yields at most one UTF-16 unit, and a four-byte sequence gives only two, so this
    // reserve is enough.
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(bytes, pos, cp);
        if (length != 0) {
            utf16::AppendCodePoint(out, cp);
            pos += length;
            continue;
        }
        const std::optional<char16_t> unit = invalid_byte(static_cast<std::uint8_t>(bytes[pos]));
        if (!unit) break;
        out += *unit;
        ++pos;
    }
    return out;
}

}  // namespace

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = utf16::NextCodePoint(text, pos);
        // A paired surrogate arrives here as one code point above U+FFFF and is written as four
        // bytes; only an unpaired one is still a surrogate.
        AppendUtf8(out, utf16::IsSurrogate(cp) ? kReplacement : cp);
    }
    return out;
}

std::optional<UnicodeString> FromUtf8Strict(std::string_view bytes)
{
    bool valid = true;
    UnicodeString text = DecodeUtf8With(bytes, [&valid](std::uint8_t) {
        valid = false;
        return std::optional<char16_t>();
    });
    if (!valid) return std::nullopt;
    return text;
}

UnicodeString FromUtf8(std::string_view bytes)
{
    return DecodeUtf8With(
        bytes, [](std::uint8_t) { return std::optional<char16_t>(static_cast<char16_t>(kReplacement)); });
}

UnicodeString FromSystemBytes(std::string_view bytes)
{
    return DecodeUtf8With(bytes, [](std::uint8_t byte) {
        // Bytes below 0x80 always decode, so only 0x80..0xFF reach here, giving U+DC80..U+DCFF;
        // for example, 0xFF becomes U+DCFF.
        return std::optional<char16_t>(static_cast<char16_t>(kEscapedByteBase + byte));
    });
}

std::string ToSystemBytes(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t run_start = 0;
    // The loop runs one past the end so that the last run of ordinary text is flushed.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // A unit in U+DC80..U+DCFF right after a high surrogate is the low half of a pair, not an
        // escaped byte, so it stays in the run.
        const bool escaped = i < text.size() && text[i] >= kEscapedByteBase + 0x80 &&
                             text[i] <= kEscapedByteBase + 0xFF &&
                             !(i > 0 && utf16::IsHighSurrogate(text[i - 1]));
        if (i == text.size() || escaped) {
            out += ToUtf8(text.substr(run_start, i - run_start));
            if (escaped) out += static_cast<char>(text[i] - kEscapedByteBase);
            run_start = i + 1;
        }
    }
    return out;
}

UnicodeString FromAscii(std::string_view ascii)
{
    // Each char is widened unit for unit with no decoding, so only ASCII input gives the matching
    // text.
    return UnicodeString(ascii.begin(), ascii.end());
}

}  // namespace rtl
