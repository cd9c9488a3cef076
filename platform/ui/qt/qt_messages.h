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

// While one exists, a Qt message that comes once the connection to the X server has broken
// (the server ended, the connection was cut) ends the program with the unhandled-exception
// report of an EDisplayError carrying `lost_message`, and exit status 1. Qt's X11 platform
// otherwise only warns, which nobody sees, and exits with status 1. Nothing is saved: the
// settings file stays as it is.
class X11ConnectionGuard {
public:
    explicit X11ConnectionGuard(rtl::UnicodeString lost_message);
    ~X11ConnectionGuard();
    X11ConnectionGuard(const X11ConnectionGuard&) = delete;
    X11ConnectionGuard& operator=(const X11ConnectionGuard&) = delete;
};

}  // namespace ui::qt
