/*
 * Every setter and Loaded funnel into UpdateTimer, which drops any pending system timer and starts
 * a backend one only when the timer is enabled, has a non-zero interval and a handler, and is not
 * loading. Each tick goes through Fire, which checks those conditions again before calling the
 * handler.
 */
#include "platform/ui/timer.h"

#include "platform/rtl/components/class_info.h"
#include "platform/ui/application.h"

namespace ui {

const rtl::TClassInfo& TTimer::StaticClass()
{
    static const rtl::TClassInfo info{
        .name = u"TTimer",
        .parent = &rtl::TComponent::StaticClass,
        .create = rtl::Creator<TTimer>(),
        .properties = {
            rtl::IntegerProperty(u"Interval", &TTimer::SetInterval),
            rtl::BooleanProperty(u"Enabled", &TTimer::SetEnabled),
            {u"OnTimer",
             [](rtl::TPersistent& timer, const rtl::StreamValue& value, const rtl::ReadContext& context) {
                 // The streamed value is a method name, bound to a handler through the read
                 // context.
                 static_cast<TTimer&>(timer).SetOnTimer(context.BindMethod<TNotifyEvent>(value.AsIdent()));
             },
             {}}}};
    return info;
}

TTimer::~TTimer()
{
    // With the handler and flag cleared first, Fire's check fails for any tick that still runs
    // before the system timer is gone.
    on_timer_ = nullptr;
    enabled_ = false;
    system_timer_.reset();
}

void TTimer::SetInterval(std::uint32_t interval)
{
    if (interval == interval_) return;
    interval_ = interval;
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    // With no check for an equal handler, each call restarts the countdown.
    on_timer_ = std::move(handler);
    UpdateTimer();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    // UpdateTimer starts nothing while loading, so the timer starts here once all streamed
    // properties are set.
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Resetting first makes every change restart the full interval, e.g. a 500 ms countdown begins
    // again from zero.
    system_timer_.reset();
    if (enabled_ && interval_ != 0 && on_timer_ && !IsLoading())
        system_timer_ = CurrentBackend().StartTimer(interval_, [this] { Fire(); });
}

void TTimer::Fire()
{
    // Nothing in the framework catches what a tick raises: it ends the program.
    Application->DeliverUnguarded([this] {
        // The state may have changed since the tick was scheduled, so it is checked again.
        if (enabled_ && interval_ != 0 && on_timer_) on_timer_(this);
    });
}

}  // namespace ui
