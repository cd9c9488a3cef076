#pragma once
// Data built into the executable and found by name, such as a form's stored layout.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rtl {

using ResourceBytes = std::span<const std::uint8_t>;

// Registers `bytes` (which must outlive the program) under `name`. Meant for a static object
// in the file that holds the data, so that linking the file is what makes it available.
class ResourceRegistration {
public:
    ResourceRegistration(std::u16string_view name, ResourceBytes bytes);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

private:
    std::u16string_view name_;
};

// The resource registered under `name`, compared without regard to ASCII case.
std::optional<ResourceBytes> FindResource(std::u16string_view name);

}  // namespace rtl
