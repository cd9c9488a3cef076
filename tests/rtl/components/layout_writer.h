#pragma once
// Builds stored layouts ("TPF0" component streams) for tests from a readable description,
// so a fixture says what it stores rather than spelling out bytes.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace layout_writer {

struct Int8 {
    std::int8_t value;
};
struct Int16 {
    std::int16_t value;
};
struct Int32 {
    std::int32_t value;
};
struct Extended {
    long double value;  // finite values only
};
struct String {
    std::string bytes;  // 8-bit characters, stored as they are
};
struct Ident {
    std::string name;
};
struct Set {
    std::vector<std::string> elements;
};
struct WString {
    std::u16string text;
};
struct Raw {
    std::vector<std::uint8_t> bytes;  // tag and payload verbatim, for broken values
};

using Value = std::variant<Int8, Int16, Int32, Extended, String, Ident, bool, Set, WString, Raw>;

struct Property {
    std::string name;
    Value value;
};

struct Object {
    std::string class_name;
    std::string name;
    std::vector<Property> properties;
    std::vector<Object> children;
};

// "TPF0" followed by `root`.
std::vector<std::uint8_t> WriteLayout(const Object& root);

// The 10 little-endian bytes of the x86 extended format for a finite value.
std::vector<std::uint8_t> EncodeExtended(long double value);

}  // namespace layout_writer
