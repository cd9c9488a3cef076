/*
 * Looks up names in the run-time class tables and raises the errors for bad methods and property
 * values. Each lookup walks from the class through Parent() to the root and returns the first
 * entry whose name matches without regard to ASCII case. A class's entry therefore hides an
 * ancestor's entry of the same name.
 */
#include "platform/rtl/components/class_info.h"

namespace rtl {
namespace {

char16_t AsciiUpper(char16_t c)
{
    // Only a to z are folded; every other code unit, non-ASCII included, must match exactly.
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// The member pointer picks which of the three tables to search. The same walk serves properties,
// fields and methods.
template <class Entry>
const Entry* FindIn(const TClassInfo* info, std::vector<Entry> TClassInfo::*table, std::u16string_view name)
{
    for (; info != nullptr; info = info->Parent())
        for (const Entry& entry : info->*table)
            if (SameAsciiName(entry.name, name)) return &entry;
    return nullptr;
}

}  // namespace

bool SameAsciiName(std::u16string_view a, std::u16string_view b)
{
    // Strings of different lengths never match, so the loop below can index both strings with the
    // same i.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

void ReadContext::RaiseInvalidMethod(std::u16string_view name)
{
    Raise<EReadError>(FormatMessage(u"メソッド %s が見つからないか、イベントの型に合いません", {name}));
}

void RaiseInvalidPropertyValue(std::u16string_view property)
{
    Raise<EPropertyError>(FormatMessage(u"プロパティ %s の値が無効です", {property}));
}

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const
{
    // A class counts as inheriting from itself, because the walk starts at this.
    for (const TClassInfo* info = this; info != nullptr; info = info->Parent())
        if (info == &ancestor) return true;
    return false;
}

const PropertyInfo* TClassInfo::FindProperty(std::u16string_view property) const
{
    return FindIn(this, &TClassInfo::properties, property);
}

const FieldInfo* TClassInfo::FindField(std::u16string_view field) const
{
    return FindIn(this, &TClassInfo::fields, field);
}

const MethodInfo* TClassInfo::FindMethod(std::u16string_view method) const
{
    return FindIn(this, &TClassInfo::methods, method);
}

}  // namespace rtl
