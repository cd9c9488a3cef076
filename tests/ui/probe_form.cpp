/*
 * Builds the probe form and its test harness. ProbeLayout turns the clock's layout into one named
 * TProbeForm with every On-property removed. ProbeApplication resets the shared Probe script, the
 * exit code and ProbeForm, installs a scripted backend, then registers those layout bytes under
 * TProbeForm. AfterConstruction binds each form event to a log entry made by Describe, followed by
 * whatever hook the test placed in Probe(). The destructor finalizes the application and clears
 * ProbeForm.
 */
#include "tests/ui/probe_form.h"

#include <cstdint>

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/core/program.h"
#include "tests/rtl/components/clock_layout_fixture.h"
#include "tests/rtl/components/layout_writer.h"

// Set by the framework through CreateForm's reference; null before Run, after a failed creation
// and after teardown.
TProbeForm* ProbeForm = nullptr;

namespace {

// Each entry carries the client size the event saw, or "no-form" while ProbeForm is unset.
std::string Describe(const char* event)
{
    std::string entry = event;
    if (ProbeForm != nullptr) {
        entry += " client=" + std::to_string(ProbeForm->ClientWidth()) + "x" +
                 std::to_string(ProbeForm->ClientHeight());
    } else {
        entry += " no-form";
    }
    return entry;
}

// The clock's layout under the probe's names, without its bindings of events to the clock's
// handlers: the probe binds its own.
void RemoveEventBindings(layout_writer::Object& object)
{
    // Removes every property whose name starts with On, at every depth, so the only handlers are
    // the ones AfterConstruction binds.
    std::erase_if(object.properties,
                  [](const layout_writer::Property& property) { return property.name.starts_with("On"); });
    for (layout_writer::Object& child : object.children)
        RemoveEventBindings(child);
}

const std::vector<std::uint8_t>& ProbeLayout()
{
    // Built on the first call only; every later application reuses the same bytes.
    static const std::vector<std::uint8_t> bytes = [] {
        layout_writer::Object layout = test_components::ClockLayout();
        layout.class_name = "TProbeForm";
        layout.name = "ProbeForm";
        RemoveEventBindings(layout);
        return layout_writer::WriteLayout(layout);
    }();
    return bytes;
}

// The entry is logged before the hook runs, so anything the hook triggers lands after it.
void Log(const char* event, const std::function<void()>& then)
{
    Probe().log.push_back(Describe(event));
    if (then) then();
}

}  // namespace

const rtl::TClassInfo& TProbeForm::StaticClass()
{
    static const rtl::TClassInfo info{.name = u"TProbeForm",
                                      .parent = &ui::TForm::StaticClass,
                                      .fields = {rtl::PublishedField(u"Label1", &TProbeForm::Label1),
                                                 rtl::PublishedField(u"Label2", &TProbeForm::Label2),
                                                 rtl::PublishedField(u"Timer1", &TProbeForm::Timer1)}};
    return info;
}

// Where the stored layout would have bound the clock's handlers: once its values are read,
// before the creation events.
void TProbeForm::AfterConstruction()
{
    OnCreate = [this](rtl::TObject*) {
        // Logs plain "create" only when ProbeForm already points at this form.
        Log(ProbeForm == this ? "create" : "create(ProbeForm not yet this form)", Probe().on_create);
    };
    OnResize = [](rtl::TObject*) { Log("resize", Probe().on_resize); };
    OnShow = [](rtl::TObject*) { Log("show", Probe().on_show); };
    OnClose = [](rtl::TObject*, ui::TCloseAction& action) {
        Log("close", [&action] {
            if (Probe().on_close) Probe().on_close(action);
        });
    };
    Timer1->SetOnTimer([](rtl::TObject*) {
        Probe().log.push_back("timer");
        if (Probe().on_timer) Probe().on_timer();
    });
    ui::TForm::AfterConstruction();
}

ProbeScript& Probe()
{
    static ProbeScript script;
    return script;
}

ProbeApplication::ProbeApplication(ui::Margins extents)
{
    // Reset first, so nothing a previous test left in the log or hooks reaches this one.
    Probe() = ProbeScript{};
    rtl::SetExitCode(0);
    ProbeForm = nullptr;
    auto backend = std::make_unique<testing_support::ScriptedBackend>();
    backend->default_extents = extents;
    // A plain pointer kept for Backend(); ownership passes to the application.
    backend_ = backend.get();
    ui::InitializeApplication(std::move(backend));
    const auto& bytes = ProbeLayout();
    layout_ = std::make_unique<rtl::ResourceRegistration>(u"TProbeForm",
                                                          rtl::ResourceBytes(bytes.data(), bytes.size()));
}

ProbeApplication::~ProbeApplication()
{
    ui::FinalizeApplication();
    ProbeForm = nullptr;
}
