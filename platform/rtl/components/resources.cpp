#include "platform/rtl/components/resources.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/core/ustring.h"

namespace rtl {
namespace {

struct Registered {
    const ResourceRegistration* registration;
    UnicodeString name;
    ResourceBytes bytes;
};

struct Registry {
    std::mutex mutex;
    std::vector<Registered> entries;  // in order of registration
};

// Built on first use, so registrations from static objects in any file find it ready, and
// it outlives every registration made before it was built.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

ResourceRegistration::ResourceRegistration(std::u16string_view name, ResourceBytes bytes) : name_(name)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.entries.push_back({this, UnicodeString(name_), bytes});
}

ResourceRegistration::~ResourceRegistration()
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    std::erase_if(registry.entries, [this](const Registered& entry) { return entry.registration == this; });
}

std::optional<ResourceBytes> FindResource(std::u16string_view name)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    // The latest registration of a name hides earlier ones until it is withdrawn.
    const auto found =
        std::find_if(registry.entries.rbegin(), registry.entries.rend(),
                     [name](const Registered& entry) { return SameAsciiName(entry.name, name); });
    if (found == registry.entries.rend()) return std::nullopt;
    return found->bytes;
}

}  // namespace rtl
