#pragma once
// Applies one stored property to an object. A dotted name ("Font.Size") walks through the
// object-valued properties named before the last dot.

#include <string_view>

#include "platform/rtl/components/class_info.h"

namespace rtl {

// Raises EPropertyError when the object has no such property, or the value does not fit it.
void ApplyProperty(TPersistent& object, std::u16string_view path, const StreamValue& value,
                   const ReadContext& context);

}  // namespace rtl
