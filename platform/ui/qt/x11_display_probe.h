#pragma once

#include <string>

namespace ui::qt {

// Whether an X server accepts a connection to `display` (a DISPLAY value such as ":0").
bool X11DisplayAnswers(const std::string& display);

}  // namespace ui::qt
