#pragma once
// The program's outermost frame: records the process arguments and turns an exception that
// nothing else caught into the unhandled-exception report and exit status 1.

#include <functional>
#include <vector>

#include "platform/rtl/core/ustring.h"

namespace rtl {

// A unit of the program: initialized in order before the body runs, finalized in reverse
// order after it, on every way out.
struct Unit {
    std::function<void()> initialize;
    std::function<void()> finalize;
};

// Records argc/argv, fills FormatSettings from the user's locale, initializes the units and
// runs `body` inside the catch-all, finalizes the units and returns the exit status:
// ExitCode() when the body returned, 1 after the report of an exception that escaped the
// units' initialization or the body.
int RunProgram(int argc, char** argv, const std::vector<Unit>& units, const std::function<void()>& body);

// The status the process ends with when the program ends normally (0 unless set).
int ExitCode();
void SetExitCode(int code);

// Records the process arguments (RunProgram does this; tests may too).
void SetProgramArguments(int argc, char** argv);

// Argument `index` as the process received it (see FromSystemBytes); index 0 is the name the
// program was started under. Empty when there is no such argument.
UnicodeString ParamStr(int index);

}  // namespace rtl
