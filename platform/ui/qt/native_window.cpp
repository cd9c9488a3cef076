#include "platform/ui/qt/native_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <chrono>

#include "platform/ui/qt/frame_geometry.h"
#include "platform/ui/qt/text_font.h"
#include "platform/ui/qt/text_painter.h"
#include "platform/ui/qt/x11_window_info.h"

namespace ui::qt {

// A window manager maps a window within milliseconds; on a loaded machine it may take longer,
// and a start must not hang on one that never does.
constexpr std::chrono::milliseconds kMapTimeout{2000};

// Marks a request of the framework as running: what Qt reports meanwhile is looked at only
// once control is back in the event loop, so no callback happens inside the request.
class QtNativeWindow::RequestScope {
public:
    explicit RequestScope(QtNativeWindow& window) : window_(window) { ++window_.requests_running_; }
    ~RequestScope()
    {
        if (--window_.requests_running_ == 0 && window_.change_during_request_) {
            window_.change_during_request_ = false;
            window_.ScheduleFrameCheck();
        }
    }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

private:
    QtNativeWindow& window_;
};

QtNativeWindow::QtNativeWindow(WindowEvents& events, std::shared_ptr<BackendContext> context)
    : events_(events),
      context_(std::move(context)),
      widget_(std::make_unique<WindowWidget>(static_cast<WidgetListener&>(*this)))
{
    // The platform window exists from the start, hidden, so the window manager can be asked
    // about it before it is shown.
    widget_->winId();
}

QtNativeWindow::~QtNativeWindow()
{
    widget_->Detach();
    if (widget_->Delivering()) {
        // Destroyed from inside one of the widget's own handlers: Qt still holds it.
        widget_->hide();
        widget_.release()->deleteLater();
    }
}

void QtNativeWindow::SetTitle(const UnicodeString& title)
{
    widget_->setWindowTitle(ToQString(title));
}

void QtNativeWindow::SetFrame(Rect frame)
{
    RequestScope request(*this);
    frame_ = frame;
    placed_with_ = FrameExtents();
    Place(ClientGeometry(frame, *placed_with_));
}

Margins QtNativeWindow::FrameExtents() const
{
    const QWindow* window = widget_->windowHandle();
    const Margins qt_margins = window != nullptr ? ToMargins(window->frameMargins()) : Margins{};
    if (!context_->x11) return qt_margins;
    // Qt knows the decoration only once the window manager has framed the window and says
    // none until then.
    if (framed_) {
        context_->last_known_extents = qt_margins;
        return qt_margins;
    }
    if (!asked_window_manager_) {
        asked_window_manager_ = true;
        // The labels' font is needed next, to fit their text: it loads while the window
        // manager answers.
        announced_extents_ = AskWindowManagerForFrameExtents(*widget_, PrepareTextFont);
        if (announced_extents_) context_->last_known_extents = announced_extents_;
    }
    if (announced_extents_) return *announced_extents_;
    if (context_->last_known_extents) return *context_->last_known_extents;
    return qt_margins;
}

void QtNativeWindow::Show()
{
    RequestScope request(*this);
    widget_->show();
    widget_->activateWindow();
    shown_ = true;
    change_during_request_ = true;
    if (!placed_with_) return;
    // The window manager places the window as it maps it, and may give it another frame than
    // asked (keep it on a screen, impose a size). The framework takes the frame it really got
    // as the show returns, so wait for the map, within reason; until the placement shows,
    // what the window system says is its past.
    if (context_->x11 && !WaitUntilMapped(*widget_, kMapTimeout)) {
        AwaitPlacement(ClientGeometry(frame_, *placed_with_));
        return;
    }
    const QRect client = CurrentClientArea();
    frame_ = OuterFrame(client, *placed_with_);
    AwaitPlacement(client);
}

void QtNativeWindow::Hide()
{
    RequestScope request(*this);
    // Nothing the window system does to a window it has closed is news to the framework.
    shown_ = false;
    awaited_client_.reset();
    widget_->StopRequestTimer();
    widget_->hide();
}

std::vector<Rect> QtNativeWindow::ScreenAreas() const
{
    std::vector<Rect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) return areas;
    const auto add = [&areas](const QScreen& screen) {
        // What panels and docks leave free; a window manager that says nothing leaves it all.
        const QRect available = screen.availableGeometry();
        const QRect area = available.isEmpty() ? screen.geometry() : available;
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    };
    add(*primary);
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) add(*screen);
    return areas;
}

void QtNativeWindow::InvalidateText(const TextRun& before, const TextRun& after)
{
    // A hidden window repaints all of itself when shown.
    if (!widget_->isVisible()) return;
    if (const std::optional<QRegion> changed =
            ChangedArea(glyph_placements_, *widget_, widget_->layoutDirection(), before, after))
        widget_->update(*changed);
    else
        widget_->update();
}

QRect QtNativeWindow::CurrentClientArea() const
{
    // On X11, Qt's idea of the position can lag behind a window manager that is still
    // framing or moving the window; the server's is the truth.
    return ServerClientArea(*widget_).value_or(widget_->geometry());
}

void QtNativeWindow::Place(const QRect& client)
{
    widget_->setGeometry(client);
    if (shown_) {
        AwaitPlacement(client);
    } else {
        // A hidden widget keeps its geometry to itself until shown; the platform window takes
        // it now, so the window manager sees it before the window is mapped.
        widget_->windowHandle()->setGeometry(client);
    }
}

void QtNativeWindow::AwaitPlacement(const QRect& client)
{
    awaited_client_ = client;
    widget_->StartRequestTimer();
}

void QtNativeWindow::OnCloseRequested()
{
    if (MayCallBack()) Deliver([this] { events_.CloseRequested(); });
}

void QtNativeWindow::OnKeyPressed(const KeyStroke& stroke)
{
    if (MayCallBack()) Deliver([this, stroke] { events_.KeyPressed(stroke); });
}

void QtNativeWindow::OnPaint(QPainter& painter, const QRegion& dirty)
{
    TextPainter text_painter(painter, widget_->rect(), widget_->palette().color(QPalette::Window), dirty,
                             glyph_placements_);
    if (MayCallBack()) {
        Deliver([this, &text_painter] { events_.Paint(text_painter); });
        return;
    }
    text_painter.FillBackground();
    if (requests_running_ > 0) widget_->update();
}

void QtNativeWindow::OnGeometryChanged()
{
    if (!shown_) return;
    if (requests_running_ > 0) {
        change_during_request_ = true;
        return;
    }
    RunFrameCheck();
}

void QtNativeWindow::OnMapped()
{
    framed_ = true;
    OnDecorationMayChange();
}

void QtNativeWindow::OnDecorationMayChange()
{
    if (shown_) ScheduleFrameCheck();
}

void QtNativeWindow::OnRequestOverdue()
{
    // The window system has declined the placement, or changed it: from now on it is news.
    awaited_client_.reset();
    RunFrameCheck();
}

void QtNativeWindow::ScheduleFrameCheck()
{
    if (check_scheduled_) return;
    check_scheduled_ = true;
    widget_->PostFrameCheck();
}

void QtNativeWindow::RunFrameCheck()
{
    check_scheduled_ = false;
    if (!shown_ || !MayCallBack()) return;
    if (context_->x11 && !framed_) return;
    const Margins margins = FrameExtents();
    if (!placement_checked_) {
        placement_checked_ = true;
        if (CorrectPlacement(margins)) {
            Deliver([this] { events_.FrameExtentsChanged(); });
            return;
        }
    }
    const QRect client = CurrentClientArea();
    if (awaited_client_) {
        if (client != *awaited_client_) return;
        awaited_client_.reset();
        widget_->StopRequestTimer();
    }
    const Rect reported = OuterFrame(client, margins);
    if (reported == frame_) return;
    frame_ = reported;
    Deliver([this, reported] { events_.FrameChanged(reported); });
}

// A window placed before the window manager's decoration was known (it did not answer the
// request in time) stands off by the difference once it is framed. Placing it again with the
// real decoration keeps the requested frame, so a saved frame comes back unchanged instead of
// drifting run after run. Nothing has been reported before the window is framed, so frame_ is
// still the frame last asked for.
bool QtNativeWindow::CorrectPlacement(const Margins& real)
{
    if (!placed_with_ || *placed_with_ == real) return false;
    RequestScope request(*this);
    placed_with_ = real;
    Place(ClientGeometry(frame_, real));
    return true;
}

}  // namespace ui::qt
