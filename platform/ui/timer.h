#pragma once
// A timer component: while enabled, with a non-zero interval and a handler, it fires OnTimer
// every Interval milliseconds on the main thread. Setting a property to the value it already
// has does nothing, so disabling and re-enabling restarts the countdown.

#include <cstdint>
#include <memory>

#include "platform/rtl/components/component.h"
#include "platform/ui/backend.h"
#include "platform/ui/events.h"

namespace ui {

class TTimer : public rtl::TComponent {
public:
    TTimer() = default;
    ~TTimer() override;

    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const TNotifyEvent& OnTimer() const { return on_timer_; }
    void SetOnTimer(TNotifyEvent handler);

    void Loaded() override;

    // True while a system timer is pending.
    bool IsRunning() const { return system_timer_ != nullptr; }

private:
    // Cancels the pending system timer and starts a new one if the timer should run.
    void UpdateTimer();
    void Fire();

    std::uint32_t interval_ = 1000;
    bool enabled_ = true;
    TNotifyEvent on_timer_;
    std::unique_ptr<SystemTimer> system_timer_;
};

}  // namespace ui
