#pragma once
// The Qt 6 implementation of the windowing interface; the only public door into platform/ui/qt.

#include <memory>

#include "platform/ui/backend.h"

namespace ui::qt {

// Creates the process's one Qt application (its command line is `program_name` and the platform
// chosen by ChoosePlatform, so Qt interprets none of the user's arguments) and the backend over
// it. Everything the backend creates (windows, timers) must be destroyed before the backend.
// Raises EDisplayError when no windowing system can be reached; should Qt still fail to start
// its platform, the program ends with that report. Throws std::logic_error when a Qt
// application already exists.
std::unique_ptr<Backend> CreateBackend(const char* program_name);

}  // namespace ui::qt
