#include "tests/ui/probe_form.h"

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/core/program.h"
#include "tests/rtl/components/clock_layout_fixture.h"
#include "tests/rtl/components/layout_writer.h"

TProbeForm* ProbeForm = nullptr;

namespace {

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

// The clock's layout, under the probe's names.
const std::vector<std::uint8_t>& ProbeLayout()
{
    static const std::vector<std::uint8_t> bytes = [] {
        layout_writer::Object layout = test_components::ClockLayout();
        layout.class_name = "TProbeForm";
        layout.name = "ProbeForm";
        return layout_writer::WriteLayout(layout);
    }();
    return bytes;
}

}  // namespace

const rtl::TClassInfo& TProbeForm::StaticClass()
{
    static const rtl::TClassInfo info{
        .name = u"TProbeForm",
        .parent = &ui::TForm::StaticClass,
        .fields = {rtl::PublishedField(u"Label1", &TProbeForm::Label1),
                   rtl::PublishedField(u"Label2", &TProbeForm::Label2),
                   rtl::PublishedField(u"Timer1", &TProbeForm::Timer1)},
        .methods = {rtl::PublishedMethod(u"FormCreate", &TProbeForm::FormCreate),
                    rtl::PublishedMethod(u"FormResize", &TProbeForm::FormResize),
                    rtl::PublishedMethod(u"FormShow", &TProbeForm::FormShow),
                    rtl::PublishedMethod(u"FormClose", &TProbeForm::FormClose),
                    rtl::PublishedMethod(u"Timer1Timer", &TProbeForm::Timer1Timer)}};
    return info;
}

void TProbeForm::FormCreate(rtl::TObject*)
{
    Probe().log.push_back(Describe(ProbeForm == this ? "create" : "create(Form1 not yet this form)"));
    if (Probe().on_create) Probe().on_create();
}

void TProbeForm::FormResize(rtl::TObject*)
{
    Probe().log.push_back(Describe("resize"));
    if (Probe().on_resize) Probe().on_resize();
}

void TProbeForm::FormShow(rtl::TObject*)
{
    Probe().log.push_back(Describe("show"));
    if (Probe().on_show) Probe().on_show();
}

void TProbeForm::FormClose(rtl::TObject*, ui::TCloseAction& Action)
{
    Probe().log.push_back(Describe("close"));
    if (Probe().on_close) Probe().on_close(Action);
}

void TProbeForm::Timer1Timer(rtl::TObject*)
{
    Probe().log.push_back("timer");
    if (Probe().on_timer) Probe().on_timer();
}

ProbeScript& Probe()
{
    static ProbeScript script;
    return script;
}

ProbeApplication::ProbeApplication(ui::Margins extents)
{
    Probe() = ProbeScript{};
    rtl::SetExitCode(0);
    ProbeForm = nullptr;
    auto backend = std::make_unique<testing_support::ScriptedBackend>();
    backend->default_extents = extents;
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
