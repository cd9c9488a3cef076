#pragma once

#include "platform/rtl/core/ustring.h"

namespace ui::qt {

// Standard error belongs to the program's report of an unhandled exception: Qt's own
// diagnostics are dropped, except a fatal one, which is written before Qt aborts.
void KeepQtDiagnosticsOffStandardError();

// What Qt lets the program know of a windowing system it cannot work with.
enum class DisplayFailure {
    // A fatal message while Qt starts its platform: it found none it could start, and would
    // abort. Nothing has been built yet that would need finalizing.
    PlatformStart,
    // Any message once the connection to the X server has broken (the server ended, the
    // connection was cut): Qt's X11 platform would only warn, which nobody sees, and exit with
    // status 1. Nothing is saved: the settings file stays as it is.
    X11ConnectionLost,
};

// While one exists, `failure` ends the program with the unhandled-exception report of an
// EDisplayError carrying `message`, and exit status 1. Qt calls its message handler where no
// exception may pass, so the program ends right there.
class DisplayFailureGuard {
public:
    DisplayFailureGuard(DisplayFailure failure, rtl::UnicodeString message);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

private:
    DisplayFailure failure_;
};

}  // namespace ui::qt
