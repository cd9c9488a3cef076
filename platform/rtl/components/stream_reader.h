#pragma once
// Reads a stored layout in the component stream form ("TPF0") into components.

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/components/resources.h"

namespace rtl {

// Applies a "TPF0" stream to an existing root component (a form): the root's properties,
// then its child objects, each created from a class among the root's published fields,
// owned by the root, parented to the object it is stored under, named and assigned to the
// root's field of that name; events are bound to the root's published methods. When the
// whole stream has been read, every object read gets Loaded(), the root first and then the
// others in stored order. Raises EReadError, EClassNotFound or EPropertyError on a stream
// it cannot apply; a component whose reading failed is freed first (with whatever was
// stored inside it) and its field cleared, while those read before it stay with the root.
// The root's stored class must be the root's own or an ancestor's; objects with filer
// flags are refused; bytes after the root object are ignored.
void ReadRootComponent(ResourceBytes stream, TComponent& root);

// Applies the layouts stored for `instance`'s class and its ancestors below `base`, base
// first, each found by class name. Returns false when none of them has a layout.
bool InitInheritedComponent(TComponent& instance, const TClassInfo& base);

// InitInheritedComponent for a constructor that needs a layout: raises EResNotFound
// ("%s リソースが見つかりません" with the instance's class name) when none was found.
void ReadComponentResource(TComponent& instance, const TClassInfo& base);

}  // namespace rtl
