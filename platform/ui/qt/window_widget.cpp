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

using News = void (WidgetListener::*)();

// The X11 events that matter to the frame: the window manager has mapped the window (so it
// has framed it), or the decoration may have changed without Qt sending a move or resize
// (a window manager that keeps the client in place while it frames it, for instance).
News Classify(const QByteArray& event_type, const void* message, WId window)
{
    if (event_type != "xcb_generic_event_t") return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window
                       ? &WidgetListener::OnMapped
                       : nullptr;
        case XCB_PROPERTY_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
            return &WidgetListener::OnDecorationMayChange;
        default:
            return nullptr;
    }
}

// Letter keys become their upper-case letter, whatever Shift says; other keys become 0.
KeyStroke StrokeFor(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyStroke stroke;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) stroke.key = U'A' + static_cast<char32_t>(key - Qt::Key_A);
    stroke.control = modifiers.testFlag(Qt::ControlModifier);
    stroke.shift = modifiers.testFlag(Qt::ShiftModifier);
    stroke.alt = modifiers.testFlag(Qt::AltModifier);
    stroke.meta = modifiers.testFlag(Qt::MetaModifier);
    return stroke;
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
                     [this] { Forward(&WidgetListener::OnRequestOverdue); });
}

template <typename... Params, typename... Args>
void WindowWidget::Forward(void (WidgetListener::*call)(Params...), Args&&... args)
{
    if (owner_ == nullptr) return;
    ++delivering_;
    (owner_->*call)(std::forward<Args>(args)...);
    --delivering_;
}

void WindowWidget::PostFrameCheck()
{
    // The widget is the context: a check still queued when it is deleted is dropped.
    QTimer::singleShot(0, this, [this] { Forward(&WidgetListener::RunFrameCheck); });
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
    Forward(&WidgetListener::OnCloseRequested);
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    Forward(&WidgetListener::OnKeyPressed, StrokeFor(*event));
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (owner_ == nullptr) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    Forward(&WidgetListener::OnPaint, painter, event->region());
}

void WindowWidget::moveEvent(QMoveEvent*)
{
    Forward(&WidgetListener::OnGeometryChanged);
}

void WindowWidget::resizeEvent(QResizeEvent*)
{
    Forward(&WidgetListener::OnGeometryChanged);
}

bool WindowWidget::nativeEvent(const QByteArray& event_type, void* message, qintptr*)
{
    // Qt handles the event after this returns; the owner looks at the frame once it has.
    if (const News news = Classify(event_type, message, internalWinId())) Forward(news);
    return false;
}

}  // namespace ui::qt
