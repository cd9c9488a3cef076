#include "platform/ui/qt/system_timers.h"

#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <climits>
#include <stdexcept>

namespace ui::qt {

class QtSystemTimer final : public SystemTimer {
public:
    QtSystemTimer(std::weak_ptr<TimerHost> host, int id) : host_(std::move(host)), id_(id) {}
    ~QtSystemTimer() override
    {
        if (const auto host = host_.lock()) host->Cancel(id_);
    }

    QtSystemTimer(const QtSystemTimer&) = delete;
    QtSystemTimer& operator=(const QtSystemTimer&) = delete;

private:
    std::weak_ptr<TimerHost> host_;
    int id_;
};

std::unique_ptr<SystemTimer> TimerHost::Start(const std::shared_ptr<TimerHost>& host,
                                              std::uint32_t interval_ms, std::function<void()> fired)
{
    // Qt counts timer intervals in an int.
    const std::chrono::milliseconds interval(std::min<std::uint32_t>(interval_ms, INT_MAX));
    const int id = host->startTimer(interval, Qt::PreciseTimer);
    if (id == 0) throw std::runtime_error("the event loop refused a timer");
    host->timers_.emplace(id, Entry{std::make_shared<std::function<void()>>(std::move(fired)), interval,
                                    Clock::now() + interval});
    return std::make_unique<QtSystemTimer>(host, id);
}

void TimerHost::Cancel(int id)
{
    killTimer(id);
    timers_.erase(id);
}

void TimerHost::timerEvent(QTimerEvent* event)
{
    const auto found = timers_.find(event->timerId());
    if (found == timers_.end() || context_->quitting) return;
    Entry& timer = found->second;
    // Whatever the event dispatcher does with an overdue timer, only one of the events it
    // sends for it counts: one arriving well before the next due time is the rest of a pile.
    const Clock::time_point now = Clock::now();
    if (now < timer.next_due - timer.interval / 2) return;
    timer.next_due += timer.interval;
    if (timer.next_due <= now) timer.next_due = now + timer.interval;
    const std::shared_ptr<std::function<void()>> fired = timer.fired;
    Deliver(*fired);
}

}  // namespace ui::qt
