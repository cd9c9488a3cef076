#pragma once
// The one narrow interface between the UI framework and a windowing system. The framework
// keeps every rule (event order, bounds, fonts, timers); a backend only carries out requests
// and reports what the windowing system did. Backends call back on the main thread, never
// from inside one of the request methods below, and the callbacks never throw.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/core/ustring.h"

namespace ui {

using rtl::UnicodeString;

// A window's outer frame (title bar and border included) in screen units, origin at the top
// left of the desktop, y growing downwards.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The decoration between a window's outer frame and its client area.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Margins&, const Margins&) = default;
};

struct RectF {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

struct SizeF {
    float width = 0;
    float height = 0;
};

enum class TextAlign { Leading, Center, Trailing };

// Font family and text colour are the style's (the backend's); the rest is the control's.
struct FontRequest {
    float size = 12;  // logical (device-independent) pixels, already at least 1
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct TextRun {
    RectF bounds;  // in client coordinates
    UnicodeString text;
    FontRequest font;
    TextAlign horizontal = TextAlign::Leading;
    TextAlign vertical = TextAlign::Center;
    bool word_wrap = false;  // never shortened or trimmed either way
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void FillBackground() = 0;  // the style's window background over the client area
    virtual void DrawText(const TextRun& run) = 0;
};

struct KeyStroke {
    char32_t key = 0;  // upper-case letter for letter keys, 0 for keys this layer ignores
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

// What a native window reports, implemented by the form.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void FrameChanged(Rect frame) = 0;  // moved or resized by the user or the system
    // The decoration around the client area turned out other than assumed; the outer frame
    // stayed, so the client area changed.
    virtual void FrameExtentsChanged() = 0;
    virtual void CloseRequested() = 0;  // the close button
    virtual void KeyPressed(const KeyStroke& key) = 0;
    virtual void Paint(Painter& painter) = 0;
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual void SetTitle(const UnicodeString& title) = 0;
    // Moves and resizes the window so that its outer frame is `frame`.
    virtual void SetFrame(Rect frame) = 0;
    virtual Rect Frame() const = 0;
    // Best knowledge of the decoration; before the window is framed, the window manager's
    // answer to a request or a previous window's, else none.
    virtual Margins FrameExtents() const = 0;
    virtual void Show() = 0;
    // Takes the window off the screen (the window system closes it); it reports nothing more.
    virtual void Hide() = 0;
    virtual void Invalidate() = 0;  // repaint at the next opportunity
    // A run drawn as `before` is now drawn as `after`, which differs from it in its text alone:
    // repaint, at the next opportunity, what that changes.
    virtual void InvalidateText(const TextRun& before, const TextRun& after) = 0;
    // The areas of the attached screens that windows may use (less panels and docks), on the
    // desktop, the primary screen first; empty when the window system does not say.
    virtual std::vector<Rect> ScreenAreas() const = 0;
};

// A running system timer; destroying it cancels it.
class SystemTimer {
public:
    virtual ~SystemTimer() = default;
};

// Windows and timers are destroyed before the backend that made them.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<NativeWindow> CreateNativeWindow(WindowEvents& events) = 0;
    // Calls `fired` every `interval_ms` milliseconds, counted from now, until destroyed.
    virtual std::unique_ptr<SystemTimer> StartTimer(std::uint32_t interval_ms,
                                                    std::function<void()> fired) = 0;
    // Extent of `text` laid out on one line in `font`.
    virtual SizeF MeasureText(const UnicodeString& text, const FontRequest& font) = 0;
    // A modal message box with one OK button; returns when it is dismissed.
    virtual void ShowMessage(const UnicodeString& message) = 0;
    // Runs the event loop until Quit().
    virtual void RunEventLoop() = 0;
    virtual void Quit() = 0;
};

}  // namespace ui
