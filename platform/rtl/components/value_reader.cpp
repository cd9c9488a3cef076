/*
 * Turns the bytes at the cursor into one StreamValue: a tag byte, then a payload chosen by the
 * tag. Short strings carry a one-byte length, wide strings a 32-bit count of little-endian UTF-16
 * units, sets a run of short strings ended by an empty one, and extended floats ten bytes for
 * DecodeExtended. Tags with no case here raise EReadError.
 */
#include "platform/rtl/components/value_reader.h"

#include <string>

#include "platform/rtl/components/extended_float.h"
#include "platform/rtl/core/exceptions.h"

namespace rtl {
namespace {

UnicodeString ReadWideString(ByteCursor& cursor)
{
    // The count comes from the stream; taking the bytes first checks it against what
    // remains, before anything is allocated.
    static_assert(sizeof(std::size_t) > sizeof(std::uint32_t), "twice a 32-bit count must fit");
    const std::uint32_t units = cursor.ReadUInt32();
    const auto bytes = cursor.ReadBytes(std::size_t{units} * 2);
    UnicodeString text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return text;
}

std::vector<UnicodeString> ReadSetElements(ByteCursor& cursor)
{
    std::vector<UnicodeString> elements;
    // The empty name ends the set, so an element is never empty.
    for (UnicodeString name = ReadShortString(cursor); !name.empty(); name = ReadShortString(cursor))
        elements.push_back(std::move(name));
    return elements;
}

[[noreturn]] void RaiseUnknownTag(std::uint8_t tag)
{
    // The tag is shown in decimal, so tag 12 reads as "12".
    const auto number = FromAscii(std::to_string(tag));
    Raise<EReadError>(FormatMessage(u"ストリームの値の種類 %s は読み込めません", {number}));
}

}  // namespace

UnicodeString ReadShortString(ByteCursor& cursor)
{
    const auto bytes = cursor.ReadBytes(cursor.ReadUInt8());
    return UnicodeString(bytes.begin(), bytes.end());
}

StreamValue ReadValue(ByteCursor& cursor)
{
    const std::uint8_t tag = cursor.ReadUInt8();
    StreamValue value;
    // The tag is cast before it is checked; vaNull, vaList and unlisted numbers all fall to the
    // default case.
    value.type = static_cast<TValueType>(tag);
    switch (value.type) {
        case TValueType::vaInt8:
            value.integer = cursor.ReadInt8();
            break;
        case TValueType::vaInt16:
            value.integer = cursor.ReadInt16();
            break;
        case TValueType::vaInt32:
            value.integer = cursor.ReadInt32();
            break;
        case TValueType::vaExtended:
            // first<10> gives the fixed-size span that DecodeExtended takes.
            value.number = DecodeExtended(cursor.ReadBytes(10).first<10>());
            break;
        case TValueType::vaString:
        case TValueType::vaIdent:
            value.text = ReadShortString(cursor);
            break;
        case TValueType::vaFalse:
        case TValueType::vaTrue:
            break;
        case TValueType::vaSet:
            value.elements = ReadSetElements(cursor);
            break;
        case TValueType::vaWString:
            value.text = ReadWideString(cursor);
            break;
        default:
            RaiseUnknownTag(tag);
    }
    return value;
}

}  // namespace rtl
