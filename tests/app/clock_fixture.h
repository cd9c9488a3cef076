#pragma once
// The clock's own form on the scripted window system, started as if from a private directory:
// argument zero names a program there, so its settings file lies there too.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "src/Unit1.h"
#include "tests/rtl/settings/test_files.h"
#include "tests/support/scripted_backend.h"

namespace clock_test {

// A title bar and borders of a plausible window manager: the frame adds 4 to the width and
// 26 to the height.
constexpr ui::Margins kDecoration{2, 24, 2, 2};

class ClockTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Creates the form and runs the application: the start, then the script, as the loop.
    void Run();
    // Ends the program that ran and prepares a new one from the same directory, as a user
    // starting the clock again; the next Run() starts it.
    void StartAgain();
    // Starts the clock and runs `step` once it is up and its window shown.
    void RunWithClock(std::function<void()> step);
    // The user resizes the window so that its client area is width by height.
    void ResizeClientTo(int width, int height);

    std::string SettingsFile() const { return directory.File("Vorrel.ini"); }
    std::string SettingsBytes() const { return settings_test::ReadBytes(SettingsFile()); }
    void WriteSettings(std::string_view bytes) const { settings_test::WriteBytes(SettingsFile(), bytes); }
    testing_support::ScriptedWindow& Window() const { return *backend->LastWindow(); }
    // The form's four bounds.
    static ui::Rect Bounds() { return {Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()}; }

    settings_test::ScratchDirectory directory;
    testing_support::ScriptedBackend* backend = nullptr;

protected:
    // The window system the test plays; a test may watch more of it.
    virtual std::unique_ptr<testing_support::ScriptedBackend> MakeBackend();

private:
    void PrepareProgram();

    std::string program_;
    std::vector<char*> argv_;
};

// The file a close at these bounds leaves when it starts from nothing.
std::string FormSection(int x, int y, int w, int h);

}  // namespace clock_test

using ClockForm = clock_test::ClockTest;
