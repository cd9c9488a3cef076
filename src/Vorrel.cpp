// Vorrel: the start-up block.

#include "platform/rtl/core/program.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/qt_backend.h"
#include "src/Unit1.h"

using ui::Application;

int main(int argc, char* argv[])
{
    const rtl::Unit windowing{[argv] { ui::InitializeApplication(ui::qt::CreateBackend(argv[0])); },
                              ui::FinalizeApplication};
    return rtl::RunProgram(argc, argv, {windowing}, [] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
