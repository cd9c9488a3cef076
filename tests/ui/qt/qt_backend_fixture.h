#pragma once
// A fresh Qt backend for every test, and a window's events recorded in order.

#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/backend.h"

namespace ui {
// Readable failure messages.
void PrintTo(const Rect& frame, std::ostream* out);
void PrintTo(const Margins& margins, std::ostream* out);
}  // namespace ui

namespace qt_backend_test {

using namespace std::chrono_literals;

// Everything a native window reported, in order, as text ("frame 1,2 3x4", "close", "key W+ctrl").
class RecordingEvents : public ui::WindowEvents {
public:
    void FrameChanged(ui::Rect frame) override;
    void FrameExtentsChanged() override;
    void CloseRequested() override;
    void KeyPressed(const ui::KeyStroke& key) override;
    void Paint(ui::Painter& painter) override;

    std::vector<std::string> log;
    std::vector<ui::KeyStroke> keys;
    // What Paint does with the painter; fills the background when unset.
    std::function<void(ui::Painter&)> on_paint;
    // Runs after a close request is logged.
    std::function<void()> on_close;
};

std::string Describe(const ui::Rect& frame);

// A run of `text` in the style's font at `size`, aligned as asked within `bounds`.
ui::TextRun MakeRun(ui::UnicodeString text, float size, ui::RectF bounds,
                    ui::TextAlign horizontal = ui::TextAlign::Center,
                    ui::TextAlign vertical = ui::TextAlign::Center, bool word_wrap = false);

// Qt's font of that size, as any Qt text asks for it: a whole pixel size, or the point size
// that makes a fractional one on `device`.
QFont QtFontOfSize(float size, const QPaintDevice& device, bool bold = false, bool italic = false);

class QtBackendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ui::Backend& backend() { return *backend_; }

    // The top-level widget behind the one native window that exists.
    static QWidget& OnlyWindowWidget();
    // Qt's own idea of a top-level window's decoration on this platform, from a bare widget.
    static ui::Margins PlatformFrameMargins();

    // Runs the event loop's pending work, for about `duration`.
    static void Pump(std::chrono::milliseconds duration = 50ms);
    // Runs the event loop until `done` holds, at most `timeout`; returns whether it holds.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s);

private:
    std::unique_ptr<ui::Backend> backend_;
};

}  // namespace qt_backend_test
