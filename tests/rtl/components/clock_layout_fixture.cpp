/*
 * Returns the clock form's layout as a layout_writer description, which tests either pass straight
 * to WriteLayout or change first. The order of properties and children is fixed, and the failure
 * tests reach into it by position. Label1, Label2 and Timer1 are children 0, 1 and 2, and the
 * form's property 8 is OnCreate.
 */
#include "tests/rtl/components/clock_layout_fixture.h"

namespace test_components {

// Builds a fresh Object on each call, so a test may change its copy without affecting the next
// row.
layout_writer::Object ClockLayout()
{
    using namespace layout_writer;
    // Both labels share this set. Each element goes out as a short string, and a zero byte ends
    // the set.
    const Set label_styled_settings{{"ssFamily", "ssFontColor"}};
    // Each number uses the narrowest tag its value fits. 0 and 8 fit Int8, while 152, 160 and 1366
    // exceed the Int8 maximum of 127 and so go out as Int16.
    return Object{"TForm1",
                  "Form1",
                  {
                      {"Left", Int8{0}},
                      {"Top", Int8{0}},
                      {"Caption", WString{u"\u6642\u8A08"}},
                      {"ClientHeight", Int16{160}},
                      {"ClientWidth", Int16{200}},
                      {"FormFactor.Width", Int16{1366}},
                      {"FormFactor.Height", Int16{768}},
                      {"FormFactor.Devices", Set{{"dkDesktop"}}},
                      {"OnCreate", Ident{"FormCreate"}},
                      {"OnClose", Ident{"FormClose"}},
                      {"OnResize", Ident{"FormResize"}},
                      {"OnShow", Ident{"FormShow"}},
                  },
                  {
                      {"TLabel",
                       "Label1",
                       {
                           {"Align", Ident{"alClient"}},
                           {"Font.Size", Extended{64.0L}},
                           {"StyledSettings", label_styled_settings},
                           {"Height", Extended{160.0L}},
                           {"Text", String{"Label1"}},
                           {"TextAlign", Ident{"taCenter"}},
                           {"Width", Extended{200.0L}},
                           {"WordWrap", false},
                       },
                       {}},
                      {"TLabel",
                       "Label2",
                       {
                           {"AutoSize", true},
                           {"Font.Size", Extended{32.0L}},
                           {"StyledSettings", label_styled_settings},
                           {"Height", Extended{47.0L}},
                           {"Text", String{"Label2"}},
                           {"Width", Extended{96.0L}},
                           {"WordWrap", false},
                       },
                       {}},
                      {"TTimer",
                       "Timer1",
                       {
                           {"Enabled", false},
                           {"OnTimer", Ident{"Timer1Timer"}},
                           {"Left", Int16{152}},
                           {"Top", Int8{8}},
                       },
                       {}},
                  }};
}

}  // namespace test_components
