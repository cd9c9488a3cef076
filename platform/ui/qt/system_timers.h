#pragma once
// Repeating system timers on the main thread's event loop. Precise: Qt's default coarse
// timers may fire 5 % early or late. However late the loop comes back to a timer, it calls
// once and then counts a whole interval from that moment: missed ticks are never made up.
//
// All timers live on one QObject and are cancelled with killTimer: a timer destroyed from
// inside its own callback (the framework's timer disables itself on every tick) must not
// delete the QObject that Qt is delivering to.

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/ui/backend.h"
#include "platform/ui/qt/backend_context.h"

namespace ui::qt {

class TimerHost final : public QObject {
public:
    explicit TimerHost(std::shared_ptr<const BackendContext> context) : context_(std::move(context)) {}

    // The returned object cancels the timer when destroyed; it may outlive the host.
    static std::unique_ptr<SystemTimer> Start(const std::shared_ptr<TimerHost>& host,
                                              std::uint32_t interval_ms, std::function<void()> fired);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    friend class QtSystemTimer;
    void Cancel(int id);

    using Clock = std::chrono::steady_clock;
    struct Entry {
        // Shared so that a callback that cancels its own timer keeps running on a live function.
        std::shared_ptr<std::function<void()>> fired;
        Clock::duration interval;
        Clock::time_point next_due;
    };

    std::shared_ptr<const BackendContext> context_;
    std::unordered_map<int, Entry> timers_;
};

}  // namespace ui::qt
