// Vorrel: the start-up block.

#include "platform/rtl/core/program.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/qt_backend.h"
#include "src/Unit1.h"

using ui::Application;

// Argument zero may be missing when argc is 0, so the backend gets an empty name rather than a
// null pointer.
int main(int argc, char* argv[])
{
    const char* program_name = argc > 0 ? argv[0] : "";
    // Pairs starting the window system, on a backend made for this program's name, with its
    // finalization, and hands the pair to RunProgram as its one unit.
    const rtl::Unit windowing{
        [program_name] { ui::InitializeApplication(ui::qt::CreateBackend(program_name)); },
        ui::FinalizeApplication};
    return rtl::RunProgram(argc, argv, {windowing}, [] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
