#include "platform/rtl/components/property_path.h"

namespace rtl {
namespace {

[[noreturn]] void RaiseNoSuchProperty(const TPersistent& object, std::u16string_view path)
{
    Raise<EPropertyError>(FormatMessage(u"%s にプロパティ %s はありません", {object.ClassName(), path}));
}

}  // namespace

void ApplyProperty(TPersistent& object, std::u16string_view path, const StreamValue& value,
                   const ReadContext& context)
{
    TPersistent* target = &object;
    std::u16string_view rest = path;
    for (auto dot = rest.find(u'.'); dot != std::u16string_view::npos; dot = rest.find(u'.')) {
        const PropertyInfo* info = target->ClassType().FindProperty(rest.substr(0, dot));
        if (info == nullptr || !info->object) RaiseNoSuchProperty(object, path);
        target = &info->object(*target);
        rest.remove_prefix(dot + 1);
    }

    if (const PropertyInfo* info = target->ClassType().FindProperty(rest)) {
        // An object-valued property takes no value of its own, only its properties do.
        if (!info->set) RaiseInvalidPropertyValue(path);
        info->set(*target, value, context);
        return;
    }
    // What a component does not publish it may still keep (its design information).
    if (auto* component = dynamic_cast<TComponent*>(target);
        component && component->ReadDefinedProperty(rest, value))
        return;
    RaiseNoSuchProperty(object, path);
}

}  // namespace rtl
