#pragma once
// A form built from the clock's stored layout whose events, instead of running the clock's
// handlers, write what the form looks like into a log and do what the test asks (move the
// window, raise). Its layout is registered under its own name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/components/resources.h"
#include "platform/ui/application.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"
#include "tests/support/scripted_backend.h"

class TProbeForm : public ui::TForm {
public:
    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    // Where the stored layout puts its components.
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TTimer* Timer1 = nullptr;

    void AfterConstruction() override;
};

extern TProbeForm* ProbeForm;

// What the events saw, one entry per event, and what they are to do besides.
struct ProbeScript {
    std::vector<std::string> log;
    std::function<void()> on_create;
    std::function<void()> on_resize;
    std::function<void()> on_show;
    std::function<void(ui::TCloseAction&)> on_close;
    std::function<void()> on_timer;
};
ProbeScript& Probe();

// The application on a scripted backend, the probe form's layout registered, and both
// torn down again at the end of a test.
class ProbeApplication {
public:
    explicit ProbeApplication(ui::Margins extents = {});
    ~ProbeApplication();

    testing_support::ScriptedBackend& Backend() { return *backend_; }
    testing_support::ScriptedWindow& Window() { return *backend_->LastWindow(); }

private:
    testing_support::ScriptedBackend* backend_;
    std::unique_ptr<rtl::ResourceRegistration> layout_;
};
