#pragma once
// What the framework learns of a key press.

#include "platform/ui/backend.h"

class QKeyEvent;

namespace ui::qt {

// Letter keys become their upper-case letter, whatever Shift says; other keys become 0.
KeyStroke StrokeFor(const QKeyEvent& event);

}  // namespace ui::qt
