#pragma once
// Run-time class information: each class that a stored layout can name publishes a small
// table of its properties, fields (for the form) and methods (the event handlers), looked up
// by name when a layout is read. Names compare without regard to ASCII case.

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/rtl/components/component.h"
#include "platform/rtl/components/stream_value.h"
#include "platform/rtl/core/exceptions.h"

namespace rtl {

bool SameAsciiName(std::u16string_view a, std::u16string_view b);

// What a property setter may ask of the reader applying it.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    // The root's published method `name` bound to the root, as an event handler of type
    // Event; raises EReadError when there is no such method or it has another signature.
    template <class Event>
    Event BindMethod(std::u16string_view name) const
    {
        std::any bound = FindMethod(name);
        if (auto* event = std::any_cast<Event>(&bound)) return *event;
        RaiseInvalidMethod(name);
    }

protected:
    // Empty when the root publishes no method of that name.
    virtual std::any FindMethod(std::u16string_view name) const = 0;

private:
    [[noreturn]] static void RaiseInvalidMethod(std::u16string_view name);
};

struct PropertyInfo {
    std::u16string_view name;
    // Applies a stored value; raises when the value does not fit the property.
    std::function<void(TPersistent&, const StreamValue&, const ReadContext&)> set;
    // For a property that holds an object (a label's Font), so "Font.Size" can reach it.
    std::function<TPersistent&(TPersistent&)> object;
};

struct FieldInfo {
    std::u16string_view name;
    const TClassInfo& (*field_class)();
    std::function<void(TObject& self, TComponent* component)> assign;
};

struct MethodInfo {
    std::u16string_view name;
    std::function<std::any(TObject& self)> bind;
};

struct TClassInfo {
    std::u16string_view name = {};
    const TClassInfo& (*parent)() = nullptr;                   // null for TObject
    std::function<std::unique_ptr<TComponent>()> create = {};  // empty when a layout cannot create it
    std::vector<PropertyInfo> properties = {};
    std::vector<FieldInfo> fields = {};
    std::vector<MethodInfo> methods = {};

    const TClassInfo* Parent() const { return parent ? &parent() : nullptr; }
    bool InheritsFrom(const TClassInfo& ancestor) const;
    // Lookups walk from this class to its ancestors.
    const PropertyInfo* FindProperty(std::u16string_view property) const;
    const FieldInfo* FindField(std::u16string_view field) const;
    const MethodInfo* FindMethod(std::u16string_view method) const;
};

// ---- Building the tables ----------------------------------------------------------------

template <class E>
struct EnumName {
    std::u16string_view name;
    E value;
};

[[noreturn]] void RaiseInvalidPropertyValue(std::u16string_view property);

template <class E>
E EnumFromName(std::span<const EnumName<E>> names, std::u16string_view property, std::u16string_view ident)
{
    for (const auto& entry : names)
        if (SameAsciiName(entry.name, ident)) return entry.value;
    RaiseInvalidPropertyValue(property);
}

template <class T, class V>
PropertyInfo IntegerProperty(std::u16string_view name, void (T::*setter)(V))
{
    return {name,
            [setter](TPersistent& object, const StreamValue& value, const ReadContext&) {
                (static_cast<T&>(object).*setter)(static_cast<V>(value.AsInteger()));
            },
            {}};
}

template <class T, class V>
PropertyInfo FloatProperty(std::u16string_view name, void (T::*setter)(V))
{
    return {name,
            [setter, name](TPersistent& object, const StreamValue& value, const ReadContext&) {
                const long double number = value.AsFloat();
                // No size or position is infinite or NaN, and converting a number beyond the
                // range of V is undefined behaviour.
                if (!std::isfinite(number) ||
                    std::fabs(number) > std::numeric_limits<std::remove_cvref_t<V>>::max())
                    RaiseInvalidPropertyValue(name);
                (static_cast<T&>(object).*setter)(static_cast<V>(number));
            },
            {}};
}

template <class T>
PropertyInfo StringProperty(std::u16string_view name, void (T::*setter)(const UnicodeString&))
{
    return {name,
            [setter](TPersistent& object, const StreamValue& value, const ReadContext&) {
                (static_cast<T&>(object).*setter)(value.AsString());
            },
            {}};
}

template <class T>
PropertyInfo BooleanProperty(std::u16string_view name, void (T::*setter)(bool))
{
    return {name,
            [setter](TPersistent& object, const StreamValue& value, const ReadContext&) {
                (static_cast<T&>(object).*setter)(value.AsBoolean());
            },
            {}};
}

template <class T, class E>
PropertyInfo EnumProperty(std::u16string_view name, void (T::*setter)(E),
                          std::type_identity_t<std::span<const EnumName<E>>> names)
{
    return {name,
            [setter, names, name](TPersistent& object, const StreamValue& value, const ReadContext&) {
                (static_cast<T&>(object).*setter)(EnumFromName(names, name, value.AsIdent()));
            },
            {}};
}

template <class T, class E>
PropertyInfo SetProperty(std::u16string_view name, void (T::*setter)(const std::set<E>&),
                         std::type_identity_t<std::span<const EnumName<E>>> names)
{
    return {name,
            [setter, names, name](TPersistent& object, const StreamValue& value, const ReadContext&) {
                std::set<E> elements;
                for (const auto& element : value.AsSet())
                    elements.insert(EnumFromName(names, name, element));
                (static_cast<T&>(object).*setter)(elements);
            },
            {}};
}

template <class T, class Event>
PropertyInfo EventProperty(std::u16string_view name, Event T::*event)
{
    return {name,
            [event](TPersistent& object, const StreamValue& value, const ReadContext& context) {
                static_cast<T&>(object).*event = context.BindMethod<Event>(value.AsIdent());
            },
            {}};
}

template <class T, class O>
PropertyInfo ObjectProperty(std::u16string_view name, O& (T::*getter)())
{
    return {name, {}, [getter](TPersistent& object) -> TPersistent& {
                return (static_cast<T&>(object).*getter)();
            }};
}

template <class T, class C>
FieldInfo PublishedField(std::u16string_view name, C* T::*field)
{
    return {name, &C::StaticClass, [field](TObject& self, TComponent* component) {
                static_cast<T&>(self).*field = static_cast<C*>(component);
            }};
}

template <class T, class... Args>
MethodInfo PublishedMethod(std::u16string_view name, void (T::*method)(Args...))
{
    return {name, [method](TObject& self) {
                auto* receiver = &static_cast<T&>(self);
                return std::any(std::function<void(Args...)>(
                    [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); }));
            }};
}

template <class T>
std::function<std::unique_ptr<TComponent>()> Creator()
{
    return [] { return std::make_unique<T>(); };
}

}  // namespace rtl
