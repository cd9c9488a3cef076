/*
 * Gives TObject, TPersistent and TComponent their class records and implements ownership. Each
 * StaticClass returns one function-local static TClassInfo whose parent points at the parent
 * class's StaticClass, so the records chain up to TObject. A component owns its children through
 * unique_ptrs, sets itself as their owner, and frees them last-inserted first when it is
 * destroyed.
 */
#include "platform/rtl/components/component.h"

#include <algorithm>

#include "platform/rtl/components/class_info.h"

namespace rtl {

const TClassInfo& TObject::StaticClass()
{
    static const TClassInfo info{.name = u"TObject", .parent = nullptr};
    return info;
}

UnicodeString TObject::ClassName() const
{
    return UnicodeString(ClassType().name);
}

bool TObject::InheritsFrom(const TClassInfo& ancestor) const
{
    return ClassType().InheritsFrom(ancestor);
}

const TClassInfo& TPersistent::StaticClass()
{
    static const TClassInfo info{.name = u"TPersistent", .parent = &TObject::StaticClass};
    return info;
}

const TClassInfo& TComponent::StaticClass()
{
    static const TClassInfo info{.name = u"TComponent", .parent = &TPersistent::StaticClass};
    return info;
}

TComponent::~TComponent()
{
    DestroyComponents();
}

TComponent& TComponent::InsertComponent(std::unique_ptr<TComponent> component)
{
    component->owner_ = this;
    components_.push_back(std::move(component));
    return *components_.back();
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component)
{
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const auto& owned) { return owned.get() == &component; });
    // Returns null when the component is not owned here; otherwise ownership goes back to the
    // caller with owner_ cleared.
    if (found == components_.end()) return nullptr;
    std::unique_ptr<TComponent> removed = std::move(*found);
    components_.erase(found);
    removed->owner_ = nullptr;
    return removed;
}

void TComponent::DestroyComponents()
{
    // One at a time from the back, so a component being freed never sees a dangling sibling.
    while (!components_.empty()) {
        // The component leaves components_ before it is reset, so while its destructor runs this
        // owner no longer lists it.
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
}

void TComponent::SetParentComponent(TComponent*) {}

bool TComponent::ReadDefinedProperty(std::u16string_view name, const StreamValue& value)
{
    const auto halves = static_cast<std::uint32_t>(design_info_);
    if (SameAsciiName(name, u"Left")) {
        // Left fills the low 16 bits and Top the high 16. Starting from 0, Left 10 then Top 20
        // gives 0x0014000A. A negative Left is masked, so -1 becomes 0xFFFF.
        design_info_ = static_cast<std::int32_t>((halves & 0xFFFF0000u) |
                                                 (static_cast<std::uint32_t>(value.AsInteger()) & 0xFFFFu));
        return true;
    }
    if (SameAsciiName(name, u"Top")) {
        design_info_ = static_cast<std::int32_t>((halves & 0x0000FFFFu) |
                                                 (static_cast<std::uint32_t>(value.AsInteger()) << 16));
        return true;
    }
    return false;
}

}  // namespace rtl
