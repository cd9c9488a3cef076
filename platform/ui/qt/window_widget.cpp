#include "platform/ui/qt/window_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <xcb/xproto.h>

#include <chrono>

namespace ui::qt {
namespace {

// A window manager carries out a placement within milliseconds; one that takes longer has
// declined it or is busy with the user.
constexpr std::chrono::milliseconds kPlacementTimeout{500};

enum class X11News { None, Mapped, DecorationMayChange };

// The X11 events that matter to the frame: the window manager has mapped the window (so it
// has framed it), or the decoration may have changed without Qt sending a move or resize
// (a window manager that keeps the client in place while it frames it, for instance).
X11News Classify(const QByteArray& event_type, const void* message, WId window)
{
    if (event_type != "xcb_generic_event_t") return X11News::None;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window ? X11News::Mapped
                                                                                            : X11News::None;
        case XCB_PROPERTY_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
            return X11News::DecorationMayChange;
        default:
            return X11News::None;
    }
}

}  // namespace

WindowWidget::WindowWidget(WidgetListener& owner) : owner_(&owner)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers all it repaints: no fill by Qt before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    request_timer_.setSingleShot(true);
    request_timer_.setInterval(kPlacementTimeout);
    QObject::connect(&request_timer_, &QTimer::timeout,
                     [this] { Forward([](WidgetListener& owner) { owner.OnRequestOverdue(); }); });
}

template <typename Call>
void WindowWidget::Forward(Call&& call)
{
    if (owner_ == nullptr) return;
    ++delivering_;
    call(*owner_);
    --delivering_;
}

void WindowWidget::PostFrameCheck()
{
    // The widget is the context: a check still queued when it is deleted is dropped.
    QTimer::singleShot(0, this, [this] { Forward([](WidgetListener& owner) { owner.RunFrameCheck(); }); });
}

void WindowWidget::StartRequestTimer()
{
    request_timer_.start();
}

void WindowWidget::StopRequestTimer()
{
    request_timer_.stop();
}

bool WindowWidget::event(QEvent* event)
{
    // Claiming every key before shortcuts are matched: the framework's default keys
    // (Ctrl+W, Ctrl+Q) belong to the form, not to whatever shortcut Qt might know.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The framework decides whether and how the window closes.
    event->ignore();
    Forward([](WidgetListener& owner) { owner.OnCloseRequested(); });
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    Forward([event](WidgetListener& owner) { owner.OnKeyPressed(*event); });
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (owner_ == nullptr) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    Forward([&painter, event](WidgetListener& owner) { owner.OnPaint(painter, event->region()); });
}

void WindowWidget::moveEvent(QMoveEvent*)
{
    Forward([](WidgetListener& owner) { owner.OnGeometryChanged(); });
}

void WindowWidget::resizeEvent(QResizeEvent*)
{
    Forward([](WidgetListener& owner) { owner.OnGeometryChanged(); });
}

bool WindowWidget::nativeEvent(const QByteArray& event_type, void* message, qintptr*)
{
    // Qt handles the event after this returns; the owner looks at the frame once it has.
    switch (Classify(event_type, message, internalWinId())) {
        case X11News::Mapped:
            Forward([](WidgetListener& owner) { owner.OnMapped(); });
            break;
        case X11News::DecorationMayChange:
            Forward([](WidgetListener& owner) { owner.OnDecorationMayChange(); });
            break;
        case X11News::None:
            break;
    }
    return false;
}

}  // namespace ui::qt
