#pragma once
// Event handler types of the UI framework. A handler is a method bound to its receiver.

#include <functional>

#include "platform/rtl/components/component.h"

namespace ui {

using rtl::TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// What becomes of a form after its OnClose handler.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

}  // namespace ui
