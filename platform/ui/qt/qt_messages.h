#pragma once

namespace ui::qt {

// Standard error belongs to the program's report of an unhandled exception: Qt's own
// diagnostics are dropped, except a fatal one, which is written before Qt aborts.
void KeepQtDiagnosticsOffStandardError();

}  // namespace ui::qt
