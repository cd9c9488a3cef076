/*
 * Serialises a layout description into the binary component stream. ByteSink accumulates the
 * bytes, and WriteObject writes each object's class name, name, properties and children
 * recursively. ValueWriter, applied through std::visit, writes each property value as a tag byte
 * plus its payload. EncodeExtended produces the 10-byte float payload and is also called by tests
 * directly.
 */
#include "tests/rtl/components/layout_writer.h"

#include <cmath>
#include <stdexcept>

namespace layout_writer {
namespace {

class ByteSink {
public:
    void Byte(std::uint8_t b) { bytes_.push_back(b); }
    void Bytes(const std::vector<std::uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void LittleEndian(std::uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // The length goes in one leading byte, so 255 is the longest text. Longer text throws before
    // anything is written.
    void ShortString(const std::string& text)
    {
        if (text.size() > 255) throw std::length_error("short string longer than 255 bytes");
        Byte(static_cast<std::uint8_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

enum Tag : std::uint8_t {
    kInt8 = 2,
    kInt16 = 3,
    kInt32 = 4,
    kExtended = 5,
    kString = 6,
    kIdent = 7,
    kFalse = 8,
    kTrue = 9,
    kSet = 11,
    kWString = 18,
};

struct ValueWriter {
    ByteSink& out;
    void operator()(Int8 v)
    {
        out.Byte(kInt8);
        // Values are cast to unsigned first so negatives go out in two's complement: Int8{-1}
        // becomes 0xFF, and Int16{-2} becomes 0xFE 0xFF.
        out.LittleEndian(static_cast<std::uint8_t>(v.value), 1);
    }
    void operator()(Int16 v)
    {
        out.Byte(kInt16);
        out.LittleEndian(static_cast<std::uint16_t>(v.value), 2);
    }
    void operator()(Int32 v)
    {
        out.Byte(kInt32);
        out.LittleEndian(static_cast<std::uint32_t>(v.value), 4);
    }
    void operator()(const Extended& v)
    {
        out.Byte(kExtended);
        out.Bytes(EncodeExtended(v.value));
    }
    void operator()(const String& v)
    {
        out.Byte(kString);
        out.ShortString(v.bytes);
    }
    void operator()(const Ident& v)
    {
        out.Byte(kIdent);
        out.ShortString(v.name);
    }
    void operator()(bool v) { out.Byte(v ? kTrue : kFalse); }
    void operator()(const Set& v)
    {
        out.Byte(kSet);
        for (const auto& element : v.elements)
            out.ShortString(element);
        // A zero byte, the same as an empty short string, ends the element list. An empty set is
        // just the tag and this byte.
        out.Byte(0);
    }
    void operator()(const WString& v)
    {
        out.Byte(kWString);
        // The count is in UTF-16 code units, not bytes, and each unit follows as two little-endian
        // bytes.
        out.LittleEndian(v.text.size(), 4);
        for (char16_t unit : v.text)
            out.LittleEndian(unit, 2);
    }
    // Raw writes no tag of its own, so its bytes must begin with one.
    void operator()(const Raw& v) { out.Bytes(v.bytes); }
};

void WriteObject(ByteSink& out, const Object& object)
{
    out.ShortString(object.class_name);
    out.ShortString(object.name);
    for (const auto& property : object.properties) {
        out.ShortString(property.name);
        std::visit(ValueWriter{out}, property.value);
    }
    // One zero byte ends the property list and another ends the children. An object with neither
    // is its two names followed by 0, 0.
    out.Byte(0);
    for (const auto& child : object.children)
        WriteObject(out, child);
    out.Byte(0);
}

}  // namespace

std::vector<std::uint8_t> WriteLayout(const Object& root)
{
    ByteSink out;
    for (char c : std::string("TPF0"))
        out.Byte(static_cast<std::uint8_t>(c));
    WriteObject(out, root);
    return out.Take();
}

std::vector<std::uint8_t> EncodeExtended(long double value)
{
    if (!std::isfinite(value)) throw std::invalid_argument("only finite values are encoded");
    const bool negative = std::signbit(value);
    std::uint64_t significand = 0;
    int exponent = 0;  // biased
    if (value != 0) {
        int binary_exponent = 0;
        // For 64.0, frexp gives 0.5 and 7, so the biased exponent is 7 - 1 + 16383, which is
        // 0x4005. ldexp(0.5, 64) is 2^63, the set integer bit.
        const long double fraction = std::frexp(std::fabs(value), &binary_exponent);  // [0.5, 1)
        exponent = binary_exponent - 1 + 16383;
        int shift = 64;
        // For 2^-16445 the biased exponent comes out as -62. Shift becomes 64 + (-63), which is 1,
        // so the significand ldexp(0.5, 1) is 1, stored with exponent 0.
        if (exponent <= 0) {  // denormal: the smallest exponent, fewer significant bits
            shift += exponent - 1;
            exponent = 0;
        }
        significand = static_cast<std::uint64_t>(std::ldexp(fraction, shift));
    }
    ByteSink out;
    out.LittleEndian(significand, 8);
    // Zero keeps significand and exponent 0, but signbit still sets the top bit for -0.0.
    out.LittleEndian(static_cast<std::uint64_t>(exponent) | (negative ? 0x8000u : 0u), 2);
    return out.Take();
}

}  // namespace layout_writer
