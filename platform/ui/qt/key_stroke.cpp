/*
 * Turns a Qt key event into a KeyStroke, copying its letter and four modifier flags.
 */
#include "platform/ui/qt/key_stroke.h"

#include <QKeyEvent>

namespace ui::qt {

KeyStroke StrokeFor(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyStroke stroke;
    // Only A to Z set a key, as capitals whether or not Shift is held; other keys keep the
    // default.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) stroke.key = U'A' + static_cast<char32_t>(key - Qt::Key_A);
    stroke.control = modifiers.testFlag(Qt::ControlModifier);
    stroke.shift = modifiers.testFlag(Qt::ShiftModifier);
    stroke.alt = modifiers.testFlag(Qt::AltModifier);
    stroke.meta = modifiers.testFlag(Qt::MetaModifier);
    return stroke;
}

}  // namespace ui::qt
