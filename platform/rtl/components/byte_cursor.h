#pragma once
// A read position in a block of bytes. Every read checks the bytes that remain first, so a
// truncated or corrupted stream raises EReadError instead of reading past its end.

#include <cstddef>
#include <cstdint>
#include <span>

namespace rtl {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

    std::uint8_t PeekUInt8() const;  // the next byte, left unread
    std::uint8_t ReadUInt8();
    std::int8_t ReadInt8();
    std::int16_t ReadInt16();    // little-endian
    std::int32_t ReadInt32();    // little-endian
    std::uint32_t ReadUInt32();  // little-endian
    std::span<const std::uint8_t> ReadBytes(std::size_t count);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace rtl
