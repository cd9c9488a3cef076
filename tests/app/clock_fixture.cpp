/*
 * Gives each test a fresh application on a scripted backend, with argument zero naming a program
 * in the test's scratch directory. SetUp and StartAgain prepare it the same way. Run creates Form1
 * and enters the loop. TearDown finalizes, clears Form1 and drops the arguments. The backend
 * pointer is only borrowed, because the application owns the backend once it is handed over.
 */
#include "tests/app/clock_fixture.h"

#include "platform/rtl/core/program.h"

namespace clock_test {

void ClockTest::SetUp()
{
    PrepareProgram();
}

void ClockTest::StartAgain()
{
    ui::FinalizeApplication();
    // Reset so that the next CreateForm starts from a null Form1, as at a first start.
    Form1 = nullptr;
    PrepareProgram();
}

void ClockTest::PrepareProgram()
{
    rtl::SetExitCode(0);
    program_ = directory.File("Vorrel");
    // argv_ keeps the null-terminated pointer array alive for as long as the program arguments
    // point into it.
    argv_ = {program_.data(), nullptr};
    rtl::SetProgramArguments(1, argv_.data());
    auto owned = MakeBackend();
    owned->default_extents = kDecoration;
    // Taken before the move so that tests can still script the window system the application now
    // owns.
    backend = owned.get();
    ui::InitializeApplication(std::move(owned));
}

void ClockTest::TearDown()
{
    ui::FinalizeApplication();
    Form1 = nullptr;
    rtl::SetProgramArguments(0, nullptr);
}

std::unique_ptr<testing_support::ScriptedBackend> ClockTest::MakeBackend()
{
    return std::make_unique<testing_support::ScriptedBackend>();
}

void ClockTest::Run()
{
    ui::Application->CreateForm(Form1);
    ui::Application->Run();
}

void ClockTest::RunWithClock(std::function<void()> step)
{
    backend->script = {std::move(step)};
    Run();
}

void ClockTest::ResizeClientTo(int width, int height)
{
    // The frame keeps its position and adds the decoration. For example, a client area of 200 by
    // 100 asks for an outer frame of 204 by 126.
    const ui::Rect frame = Window().Frame();
    Window().ReportFrame({frame.left, frame.top, width + kDecoration.left + kDecoration.right,
                          height + kDecoration.top + kDecoration.bottom});
}

std::string FormSection(int x, int y, int w, int h)
{
    return "\xEF\xBB\xBF[Form]\nX=" + std::to_string(x) + "\nY=" + std::to_string(y) +
           "\nW=" + std::to_string(w) + "\nH=" + std::to_string(h) + "\n\n";
}

}  // namespace clock_test
