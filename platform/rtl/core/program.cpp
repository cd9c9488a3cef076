#include "platform/rtl/core/program.h"

#include <string>
#include <vector>

#include "platform/rtl/core/exception_report.h"
#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/format_settings.h"

namespace rtl {
namespace {

std::vector<std::string>& Arguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

int& ExitCodeStorage()
{
    static int code = 0;
    return code;
}

}  // namespace

void SetProgramArguments(int argc, char** argv)
{
    Arguments().assign(argv, argv + argc);
}

UnicodeString ParamStr(int index)
{
    const auto& arguments = Arguments();
    if (index < 0 || static_cast<std::size_t>(index) >= arguments.size()) return {};
    return FromSystemBytes(arguments[static_cast<std::size_t>(index)]);
}

int ExitCode()
{
    return ExitCodeStorage();
}

void SetExitCode(int code)
{
    ExitCodeStorage() = code;
}

int RunProgram(int argc, char** argv, const std::vector<Unit>& units, const std::function<void()>& body)
{
    SetProgramArguments(argc, argv);
    std::size_t initialized = 0;
    int status = 0;
    try {
        // Read once, before any unit starts: the windowing unit switches the process's locale,
        // and a change of the user's locale later on is not meant to reach a running program.
        InitializeFormatSettings();
        for (const Unit& unit : units) {
            if (unit.initialize) unit.initialize();
            ++initialized;
        }
        body();
        status = ExitCode();
    } catch (...) {
        WriteExceptionReport(std::current_exception());
        status = 1;
    }
    while (initialized > 0) {
        const Unit& unit = units[--initialized];
        if (unit.finalize) unit.finalize();
    }
    return status;
}

}  // namespace rtl
