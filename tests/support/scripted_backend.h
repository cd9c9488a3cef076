#pragma once
// A windowing system played by the test: it records what the framework asks of it, and the
// test reports moves, resizes, closes and keys, and advances a virtual clock for the timers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/backend.h"

namespace testing_support {

using ui::KeyStroke;
using ui::Margins;
using ui::Rect;
using ui::UnicodeString;

class ScriptedBackend;

class ScriptedWindow : public ui::NativeWindow {
public:
    ScriptedWindow(ScriptedBackend& backend, ui::WindowEvents& events) : backend_(backend), events_(events) {}

    void SetTitle(const UnicodeString& title) override { title_ = title; }
    void SetFrame(Rect frame) override;
    Rect Frame() const override { return frame_; }
    Margins FrameExtents() const override { return extents_; }
    void Show() override;
    void Hide() override { shown_ = false; }
    void Invalidate() override { ++invalidations_; }
    void InvalidateText(const ui::TextRun&, const ui::TextRun&) override { ++invalidations_; }
    std::vector<Rect> ScreenAreas() const override;

    // What the framework did to the window.
    const UnicodeString& Title() const { return title_; }
    // Shown and not hidden since.
    bool Shown() const { return shown_; }
    const std::vector<Rect>& RequestedFrames() const { return requested_frames_; }
    // Called with each frame the framework asks for, before the window takes it; may raise,
    // to play a window system that refuses.
    std::function<void(Rect)> on_set_frame;
    int Invalidations() const { return invalidations_; }

    // The window manager's side.
    void SetFrameExtents(Margins extents) { extents_ = extents; }
    // On the next Show, the window system puts the window at this frame instead.
    void PlaceOnShow(Rect frame)
    {
        place_on_show_ = frame;
        has_place_on_show_ = true;
    }
    void ReportFrame(Rect frame);
    // The decoration turns out to be `extents`, around the same outer frame.
    void ReportFrameExtents(Margins extents);
    void PressCloseButton() { events_.CloseRequested(); }
    void PressKey(const KeyStroke& key) { events_.KeyPressed(key); }
    void Paint(ui::Painter& painter) { events_.Paint(painter); }

private:
    ScriptedBackend& backend_;
    ui::WindowEvents& events_;
    UnicodeString title_;
    Rect frame_;
    Margins extents_;
    Rect place_on_show_;
    bool has_place_on_show_ = false;
    bool shown_ = false;
    std::vector<Rect> requested_frames_;
    int invalidations_ = 0;
};

class ScriptedBackend : public ui::Backend {
public:
    ScriptedBackend();
    ~ScriptedBackend() override;

    std::unique_ptr<ui::NativeWindow> CreateNativeWindow(ui::WindowEvents& events) override;
    std::unique_ptr<ui::SystemTimer> StartTimer(std::uint32_t interval_ms,
                                                std::function<void()> fired) override;
    ui::SizeF MeasureText(const UnicodeString& text, const ui::FontRequest& font) override;
    void ShowMessage(const UnicodeString& message) override;
    void RunEventLoop() override;
    void Quit() override { quit_ = true; }

    // Steps the event loop performs, in order, while the application has not quit.
    std::vector<std::function<void()>> script;
    // Called while a message box is shown (the box is dismissed when it returns).
    std::function<void(const UnicodeString&)> on_message;

    // The attached screens, primary first; none by default (the system does not say).
    std::vector<Rect> screens;

    // Called with every window as it is created, before the framework uses it.
    std::function<void(ScriptedWindow&)> on_window_created;

    // Margins given to every window created from now on.
    Margins default_extents;

    // The most recently created window, and whether the framework still holds it.
    ScriptedWindow* LastWindow() const { return last_window_; }
    int WindowsCreated() const { return windows_created_; }
    bool LoopRan() const { return loop_ran_; }
    const std::vector<UnicodeString>& Messages() const { return messages_; }

    // Virtual time: fires every timer that falls due up to now + milliseconds, in order.
    void Advance(std::uint64_t milliseconds);
    std::uint64_t Now() const { return now_; }
    std::size_t PendingTimers() const;
    // Lets a handler pretend it took some time.
    void Spend(std::uint64_t milliseconds) { now_ += milliseconds; }

    // One-line extent: widths proportional to the size and the number of characters.
    static ui::SizeF TextExtent(const UnicodeString& text, float size);

private:
    friend class ScriptedWindow;
    struct Timer;
    class TimerHandle;

    std::vector<std::shared_ptr<Timer>> timers_;
    std::uint64_t now_ = 0;
    ScriptedWindow* last_window_ = nullptr;
    int windows_created_ = 0;
    bool loop_ran_ = false;
    bool quit_ = false;
    std::vector<UnicodeString> messages_;
};

}  // namespace testing_support
