#pragma once
// The clock's own form on the scripted window system: a window manager whose frame adds 4 to
// the width and 26 to the height.

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/application.h"
#include "src/Unit1.h"
#include "tests/support/scripted_backend.h"

struct ClockForm : ::testing::Test {
    static constexpr ui::Margins kExtents{2, 24, 2, 2};

    testing_support::ScriptedBackend* backend = nullptr;
    void SetUp() override
    {
        auto owned = std::make_unique<testing_support::ScriptedBackend>();
        owned->default_extents = kExtents;
        backend = owned.get();
        ui::InitializeApplication(std::move(owned));
    }
    void TearDown() override
    {
        ui::FinalizeApplication();
        Form1 = nullptr;
    }

    // Starts the clock and runs `step` once it is up and its window shown.
    void RunWithClock(std::function<void()> step)
    {
        backend->script = {std::move(step)};
        ui::Application->CreateForm(Form1);
        ui::Application->Run();
    }

    // The user resizes the window so that its client area is width by height.
    void ResizeClientTo(int width, int height)
    {
        const ui::Rect frame = backend->LastWindow()->Frame();
        backend->LastWindow()->ReportFrame({frame.left, frame.top, width + kExtents.left + kExtents.right,
                                            height + kExtents.top + kExtents.bottom});
    }
};
