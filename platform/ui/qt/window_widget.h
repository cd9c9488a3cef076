#pragma once
// The top-level QWidget behind a native window. It only turns Qt's events into calls on its
// owner's listener; the owner decides what reaches the framework.

#include <QTimer>
#include <QWidget>

#include "platform/ui/backend.h"

class QPainter;
class QRegion;

namespace ui::qt {

class WidgetListener {
public:
    virtual void OnCloseRequested() = 0;
    virtual void OnKeyPressed(const KeyStroke& stroke) = 0;
    virtual void OnPaint(QPainter& painter, const QRegion& dirty) = 0;
    virtual void OnGeometryChanged() = 0;
    virtual void OnMapped() = 0;
    virtual void OnDecorationMayChange() = 0;
    virtual void OnRequestOverdue() = 0;
    virtual void RunFrameCheck() = 0;

protected:
    ~WidgetListener() = default;
};

class WindowWidget final : public QWidget {
public:
    explicit WindowWidget(WidgetListener& owner);

    // The owner is going away: from now on events reach nobody.
    void Detach() { owner_ = nullptr; }
    // True while one of this widget's handlers is running, i.e. Qt is delivering to it.
    bool Delivering() const { return delivering_ > 0; }

    // Queues one call of the owner's frame check for when control is back in the event loop.
    void PostFrameCheck();
    // Tells the owner when a placement it asked for is overdue, unless stopped before.
    void StartRequestTimer() { request_timer_.start(); }
    void StopRequestTimer() { request_timer_.stop(); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool nativeEvent(const QByteArray& event_type, void* message, qintptr* result) override;

private:
    template <typename... Params, typename... Args>
    void Forward(void (WidgetListener::*call)(Params...), Args&&... args);

    WidgetListener* owner_;
    int delivering_ = 0;
    QTimer request_timer_;
};

}  // namespace ui::qt
