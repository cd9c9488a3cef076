#pragma once

#include "platform/rtl/core/ustring.h"

namespace ui::qt {

// Standard error belongs to the program's report of an unhandled exception: Qt's own
// diagnostics are dropped, except a fatal one, which is written before Qt aborts.
void KeepQtDiagnosticsOffStandardError();

// While one exists, a fatal Qt message (Qt found no platform it could start) ends the program
// with the unhandled-exception report of an EDisplayError carrying `failure_message`, and exit
// status 1, instead of Qt's abort. Qt calls its fatal handler where no exception may pass, so
// the program ends right there; nothing has been built that would need finalizing.
class PlatformStartGuard {
public:
    explicit PlatformStartGuard(rtl::UnicodeString failure_message);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

}  // namespace ui::qt
