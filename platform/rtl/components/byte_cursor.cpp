/*
 * Bounds-checked reads over a borrowed span of bytes. ReadBytes checks against Remaining before it
 * moves the position, so a short stream raises EReadError and leaves the cursor where it was.
 * Every fixed-width read goes through ReadBytes.
 */
#include "platform/rtl/components/byte_cursor.h"

#include "platform/rtl/core/exceptions.h"

namespace rtl {
namespace {

[[noreturn]] void RaiseTruncated()
{
    Raise<EReadError>(u"ストリームが途中で終わっています");
}

}  // namespace

std::span<const std::uint8_t> ByteCursor::ReadBytes(std::size_t count)
{
    // Comparing with Remaining, not position_ + count with the size, cannot overflow for a huge
    // count.
    if (count > Remaining()) RaiseTruncated();
    const auto taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
}

std::uint8_t ByteCursor::PeekUInt8() const
{
    if (Remaining() == 0) RaiseTruncated();
    return bytes_[position_];
}

std::uint8_t ByteCursor::ReadUInt8()
{
    return ReadBytes(1)[0];
}

std::int8_t ByteCursor::ReadInt8()
{
    return static_cast<std::int8_t>(ReadUInt8());
}

std::uint32_t ByteCursor::ReadUInt32()
{
    const auto b = ReadBytes(4);
    // The first byte is the least significant: 01 02 00 00 reads as 0x0201, or 513.
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::int16_t ByteCursor::ReadInt16()
{
    const auto b = ReadBytes(2);
    // Going through uint16_t makes the top bit the sign: FF FF gives 0xFFFF, which is -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

std::int32_t ByteCursor::ReadInt32()
{
    return static_cast<std::int32_t>(ReadUInt32());
}

}  // namespace rtl
