/*
 * Implements the scripted window system that the UI tests drive. Windows record what the framework
 * asks of them and forward reported moves and extents to the framework's events. The backend keeps
 * a virtual clock. Timers are shared records that Advance fires in due order, while their handles
 * only mark them cancelled. OwnedScriptedWindow clears the backend's last-window pointer when the
 * framework destroys the window it points at.
 */
#include "tests/support/scripted_backend.h"

#include <algorithm>

namespace testing_support {

// due is the absolute virtual time of the next firing. The record is shared by the backend's list
// and the handle, so either one may outlive the other.
struct ScriptedBackend::Timer {
    std::uint64_t due = 0;
    std::uint32_t interval = 0;
    std::function<void()> fired;
    bool cancelled = false;
};

class ScriptedBackend::TimerHandle : public ui::SystemTimer {
public:
    explicit TimerHandle(std::shared_ptr<Timer> timer) : timer_(std::move(timer)) {}
    // Only marks the timer; Advance erases it later, so dropping a handle inside a handler leaves
    // the list that Advance is walking intact.
    ~TimerHandle() override { timer_->cancelled = true; }

private:
    std::shared_ptr<Timer> timer_;
};

namespace {

// Forgets the window when the framework destroys it.
class OwnedScriptedWindow : public ScriptedWindow {
public:
    OwnedScriptedWindow(ScriptedBackend& backend, ui::WindowEvents& events, ScriptedWindow*& last)
        : ScriptedWindow(backend, events), last_(last)
    {
    }
    ~OwnedScriptedWindow() override
    {
        // Cleared only if this is still the latest window, so destroying an older window leaves
        // LastWindow alone.
        if (last_ == this) last_ = nullptr;
    }

private:
    ScriptedWindow*& last_;
};

}  // namespace

void ScriptedWindow::SetFrame(Rect frame)
{
    // Recorded before on_set_frame runs, so a request the callback refuses by raising still
    // appears in RequestedFrames while the frame stays unchanged.
    requested_frames_.push_back(frame);
    if (on_set_frame) on_set_frame(frame);
    frame_ = frame;
}

void ScriptedWindow::Show()
{
    shown_ = true;
    // The placement applies to one Show only.
    if (has_place_on_show_) frame_ = place_on_show_;
    has_place_on_show_ = false;
}

std::vector<Rect> ScriptedWindow::ScreenAreas() const
{
    return backend_.screens;
}

void ScriptedWindow::ReportFrame(Rect frame)
{
    // Updated before the event fires, so handlers that read Frame() see the new value.
    frame_ = frame;
    events_.FrameChanged(frame);
}

void ScriptedWindow::ReportFrameExtents(Margins extents)
{
    extents_ = extents;
    events_.FrameExtentsChanged();
}

ScriptedBackend::ScriptedBackend() = default;
ScriptedBackend::~ScriptedBackend() = default;

std::unique_ptr<ui::NativeWindow> ScriptedBackend::CreateNativeWindow(ui::WindowEvents& events)
{
    auto window = std::make_unique<OwnedScriptedWindow>(*this, events, last_window_);
    // Extents are set before on_window_created runs, so the callback can override them.
    window->SetFrameExtents(default_extents);
    last_window_ = window.get();
    ++windows_created_;
    if (on_window_created) on_window_created(*window);
    return window;
}

std::unique_ptr<ui::SystemTimer> ScriptedBackend::StartTimer(std::uint32_t interval_ms,
                                                             std::function<void()> fired)
{
    // Example: at now 100 with an interval of 50, the first firing is due at 150.
    auto timer = std::make_shared<Timer>(Timer{now_ + interval_ms, interval_ms, std::move(fired), false});
    timers_.push_back(timer);
    return std::make_unique<TimerHandle>(timer);
}

ui::SizeF ScriptedBackend::TextExtent(const UnicodeString& text, float size)
{
    // Example: four characters at size 10 measure 20 wide and 12.5 high.
    return {0.5f * size * static_cast<float>(text.size()), 1.25f * size};
}

ui::SizeF ScriptedBackend::MeasureText(const UnicodeString& text, const ui::FontRequest& font)
{
    return TextExtent(text, font.size);
}

void ScriptedBackend::ShowMessage(const UnicodeString& message)
{
    messages_.push_back(message);
    if (on_message) on_message(message);
}

void ScriptedBackend::RunEventLoop()
{
    loop_ran_ = true;
    // Quit is checked before each step, so a step that calls Quit ends the loop before the next
    // one.
    for (std::size_t step = 0; step < script.size() && !quit_; ++step)
        script[step]();
}

std::size_t ScriptedBackend::PendingTimers() const
{
    // Counts uncancelled timers only, so cancelled ones that Advance has not yet erased are left
    // out.
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return !timer->cancelled; }));
}

void ScriptedBackend::Advance(std::uint64_t milliseconds)
{
    const std::uint64_t until = now_ + milliseconds;
    for (;;) {
        std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
        // The earliest due time comes first; ties go to the timer started earlier, since
        // min_element keeps the first minimum.
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const auto& a, const auto& b) { return a->due < b->due; });
        if (next == timers_.end() || (*next)->due > until || quit_) break;
        std::shared_ptr<Timer> timer = *next;
        // max is used because Spend may already have moved the clock past this timer's due time.
        now_ = std::max(now_, timer->due);
        // A repeating system timer: due again one interval later, unless cancelled. Ticks
        // missed while the loop was blocked are not made up: the next counts from now.
        timer->due += timer->interval;
        // Example: with an interval of 100 and the clock already at 350 when a timer due at 200
        // fires, due becomes 300, which is past, so it is set to 450.
        if (timer->due <= now_) timer->due = now_ + timer->interval;
        timer->fired();
    }
    // Spend calls in handlers may leave the clock beyond until, and the clock never moves back.
    now_ = std::max(now_, until);
}

}  // namespace testing_support
