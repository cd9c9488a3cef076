/*
 * Tests ReadRootComponent, which turns a binary layout into a live component tree. Each layout is
 * either an Object value serialized by WriteLayout or the whole clock fixture, and it is read into
 * a TForm1 or TForm2 declared on the test's stack. The checks cover property values, ownership,
 * parenting, published fields, event binding and the order of Loaded calls as recorded in the
 * shared journal. The fixture clears that journal before each test and afterwards checks that no
 * tracked instance is still alive.
 */
#include "platform/rtl/components/stream_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/rtl/components/clock_layout_fixture.h"
#include "tests/rtl/components/test_components.h"

namespace {

using namespace test_components;
using namespace layout_writer;
using Names = std::vector<std::string>;

// Every test declares its form inside the test body, so the form and everything it owns are
// destroyed before TearDown counts live instances.
class StreamReader : public ::testing::Test {
protected:
    // The journal is one static vector shared by every test, so it is emptied here; otherwise
    // earlier tests' Loaded lines would leak into the comparisons.
    void SetUp() override { Journal().clear(); }
    void TearDown() override { EXPECT_EQ(LiveInstances(), 0) << "a component outlived its owner"; }

    // Serializes the layout with WriteLayout and reads it straight into root, which is the usual
    // path for tests that do not need the bytes themselves.
    static void Load(const Object& layout, TComponent& root)
    {
        rtl::ReadRootComponent(WriteLayout(layout), root);
    }
};

TEST_F(StreamReader, ClockLayoutBuildsTheFormAndItsComponents)
{
    const auto bytes = WriteLayout(ClockLayout());
    // The size guards the fixture: if it is edited, the expectations below no longer describe the
    // clock's layout.
    ASSERT_EQ(bytes.size(), 602u) << "the fixture has drifted from the clock's own layout";
    TForm1 form;
    rtl::ReadRootComponent(bytes, form);

    EXPECT_EQ(form.Name(), u"Form1");
    EXPECT_EQ(form.caption, u"\u6642\u8A08");
    EXPECT_EQ(form.left, 0);
    EXPECT_EQ(form.top, 0);
    EXPECT_EQ(form.client_width, 200);
    EXPECT_EQ(form.client_height, 160);
    EXPECT_EQ(form.form_factor.width, 1366);
    EXPECT_EQ(form.form_factor.height, 768);
    EXPECT_EQ(form.form_factor.devices, std::set{TDeviceKind::dkDesktop});

    // Created in stored order, owned by the form, named, parented and held by the fields.
    ASSERT_EQ(form.ComponentCount(), 3u);
    ASSERT_NE(form.Label1, nullptr);
    ASSERT_NE(form.Label2, nullptr);
    ASSERT_NE(form.Timer1, nullptr);
    EXPECT_EQ(form.Components(0), form.Label1);
    EXPECT_EQ(form.Components(1), form.Label2);
    EXPECT_EQ(form.Components(2), form.Timer1);
    // The form's children follow the order of SetParentComponent calls, which match the stored
    // order.
    EXPECT_EQ(form.children, (std::vector<TComponent*>{form.Label1, form.Label2, form.Timer1}));
    for (TestControl* component :
         std::initializer_list<TestControl*>{form.Label1, form.Label2, form.Timer1}) {
        EXPECT_EQ(component->Owner(), &form);
        EXPECT_EQ(component->parent, &form);
        EXPECT_FALSE(component->IsLoading());
    }
    EXPECT_EQ(form.Label1->Name(), u"Label1");
    EXPECT_EQ(form.Label2->Name(), u"Label2");
    EXPECT_EQ(form.Timer1->Name(), u"Timer1");

    const TLabel& label1 = *form.Label1;
    EXPECT_EQ(label1.align, TAlignLayout::alClient);
    EXPECT_EQ(label1.font.size, 64.0f);
    EXPECT_EQ(label1.styled_settings, (std::set{TStyledSetting::ssFamily, TStyledSetting::ssFontColor}));
    EXPECT_EQ(label1.height, 160.0f);
    EXPECT_EQ(label1.width, 200.0f);
    EXPECT_EQ(label1.text, u"Label1");
    EXPECT_EQ(label1.text_align, TTextAlign::taCenter);
    EXPECT_FALSE(label1.word_wrap);
    EXPECT_FALSE(label1.auto_size);

    const TLabel& label2 = *form.Label2;
    EXPECT_TRUE(label2.auto_size);
    EXPECT_EQ(label2.font.size, 32.0f);
    EXPECT_EQ(label2.height, 47.0f);
    EXPECT_EQ(label2.width, 96.0f);
    EXPECT_EQ(label2.text, u"Label2");
    EXPECT_EQ(label2.align, TAlignLayout::alNone);
    EXPECT_EQ(label2.text_align, TTextAlign::taLeading);
    EXPECT_FALSE(label2.word_wrap);

    // The timer publishes no Left or Top: they become the halves of its design information.
    EXPECT_FALSE(form.Timer1->enabled);
    EXPECT_EQ(form.Timer1->interval, 1000);
    // DesignInfo puts Top in the high 16 bits and Left in the low 16 bits, so (8 << 16) | 152
    // means Top 8 and Left 152.
    EXPECT_EQ(form.Timer1->DesignInfo(), (8 << 16) | 152);
    // TForm's class table has its own Left and Top properties, so those values go to left and top
    // and DesignInfo stays 0.
    EXPECT_EQ(form.DesignInfo(), 0) << "the form publishes Left and Top itself";

    // Loaded once each, form first, while still loading; no handler ran.
    EXPECT_EQ(Journal(), (Names{"Loaded Form1", "Loaded Label1", "Loaded Label2", "Loaded Timer1"}));
    EXPECT_FALSE(form.IsLoading());
}

TEST_F(StreamReader, EventsAreBoundToTheFormsMethods)
{
    TForm1 form;
    Load(ClockLayout(), form);
    // The clear drops the Loaded lines, so the comparison below sees only the handler calls.
    Journal().clear();

    ASSERT_TRUE(form.OnCreate && form.OnResize && form.OnShow && form.OnClose && form.Timer1->OnTimer);
    form.OnCreate(&form);
    form.OnResize(&form);
    form.OnShow(&form);
    // The action starts as caHide; it only becomes caFree if FormClose wrote through the reference
    // that the bound handler received.
    TCloseAction action = TCloseAction::caHide;
    form.OnClose(&form, action);
    form.Timer1->OnTimer(form.Timer1);
    EXPECT_EQ(Journal(), (Names{"Form1.FormCreate Form1", "Form1.FormResize Form1", "Form1.FormShow Form1",
                                "Form1.FormClose Form1", "Form1.Timer1Timer Timer1"}));
    EXPECT_EQ(action, TCloseAction::caFree) << "the close action is passed by reference";
}

// Each row stores one property of a label and checks what it became.
TEST_F(StreamReader, ValuesReachTheirProperties)
{
    // Each case holds a label name for the trace, one stored property, and a check on the
    // resulting label.
    struct Case {
        const char* what;
        Property property;
        std::function<void(const TLabel&)> check;
    };
    const Case cases[] = {
        {"int8", {"Tag", Int8{-5}}, [](auto& l) { EXPECT_EQ(l.tag, -5); }},
        {"int16", {"Tag", Int16{-300}}, [](auto& l) { EXPECT_EQ(l.tag, -300); }},
        {"int32", {"Tag", Int32{-100000}}, [](auto& l) { EXPECT_EQ(l.tag, -100000); }},
        {"extended", {"Width", Extended{2.5L}}, [](auto& l) { EXPECT_EQ(l.width, 2.5f); }},
        {"integer for a float", {"Width", Int16{7}}, [](auto& l) { EXPECT_EQ(l.width, 7.0f); }},
        {"string, Latin-1", {"Text", String{"caf\xE9"}}, [](auto& l) { EXPECT_EQ(l.text, u"caf\u00E9"); }},
        {"wide string, lone surrogate",
         {"Text", WString{u"\u6642\xD800"}},
         [](auto& l) {
             // The unpaired high surrogate is kept as one code unit, not replaced or dropped.
             EXPECT_EQ(l.text, (std::u16string{u'\u6642', char16_t(0xD800)}));
         }},
        {"true", {"WordWrap", true}, [](auto& l) { EXPECT_TRUE(l.word_wrap); }},
        {"false", {"WordWrap", false}, [](auto& l) { EXPECT_FALSE(l.word_wrap); }},
        {"identifier, any case",
         {"Align", Ident{"ALCLIENT"}},
         [](auto& l) { EXPECT_EQ(l.align, TAlignLayout::alClient); }},
        {"empty set", {"StyledSettings", Set{}}, [](auto& l) { EXPECT_TRUE(l.styled_settings.empty()); }},
        {"set",
         {"StyledSettings", Set{{"ssOther", "ssStyle"}}},
         [](auto& l) {
             // The stream lists ssOther before ssStyle; std::set compares without order, so only
             // membership is tested.
             EXPECT_EQ(l.styled_settings, (std::set{TStyledSetting::ssStyle, TStyledSetting::ssOther}));
         }},
        {"property name, any case",
         {"fONT.sIZE", Extended{12.0L}},
         [](auto& l) { EXPECT_EQ(l.font.size, 12.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1 form;
        // Each case gets a fresh form whose only child is Label1 carrying just that one property,
        // so the other fields keep their defaults.
        Load(Object{"TForm1", "Form1", {}, {{"TLabel", "Label1", {c.property}, {}}}}, form);
        ASSERT_NE(form.Label1, nullptr);
        c.check(*form.Label1);
    }
}

TEST_F(StreamReader, DesignInfoKeepsLeftAndTopAsSixteenBitHalves)
{
    TForm1 form;
    Load(Object{"TForm1", "Form1", {}, {{"TTimer", "Timer1", {{"Top", Int16{-1}}, {"Left", Int16{-2}}}, {}}}},
         form);
    // Top -1 fills the high half with 0xFFFF and Left -2 fills the low half with 0xFFFE; each is
    // cut to 16 bits and neither sign-extends into the other.
    EXPECT_EQ(static_cast<std::uint32_t>(form.Timer1->DesignInfo()), 0xFFFFFFFEu);
}

TEST_F(StreamReader, NamesAndClassesMatchWithoutRegardToCase)
{
    TForm1 form;
    // The stream names classes in lower case and the component in upper case; the name is kept as
    // written, while the class resolves to TLabel.
    Load(Object{"tform1", "Form1", {}, {{"tlabel", "LABEL1", {}, {}}}}, form);
    ASSERT_NE(form.Label1, nullptr);
    EXPECT_EQ(form.Label1->Name(), u"LABEL1");
    // The class name comes from the class table, not from the stream's spelling.
    EXPECT_EQ(form.Label1->ClassType().name, u"TLabel");
}

TEST_F(StreamReader, RootClassMayBeAnAncestorOfTheRoot)
{
    TForm2 form;
    // The stream names TForm1 as the root class while the object is a TForm2, an accepted
    // descendant.
    Load(Object{"TForm1", "Form2", {{"Caption", String{"x"}}}, {{"TLabel", "Label1", {}, {}}}}, form);
    EXPECT_EQ(form.Name(), u"Form2");
    EXPECT_EQ(form.caption, u"x");
    // TForm2 has no fields of its own: classes and fields come from TForm1's table.
    EXPECT_NE(form.Label1, nullptr);
}

TEST_F(StreamReader, ComponentWithoutAFieldIsStillCreatedAndOwned)
{
    TForm1 form;
    // Label3 matches no published field, and the second label has an empty name, yet both are
    // still created, owned and loaded.
    Load(Object{"TForm1",
                "Form1",
                {},
                {{"TLabel", "Label3", {{"Text", String{"extra"}}}, {}}, {"TLabel", "", {}, {}}}},
         form);
    ASSERT_EQ(form.ComponentCount(), 2u);
    EXPECT_EQ(form.Components(0)->Name(), u"Label3");
    EXPECT_EQ(static_cast<TLabel*>(form.Components(0))->text, u"extra");
    EXPECT_EQ(form.Components(1)->Name(), u"");
    EXPECT_EQ(form.Label1, nullptr);
    // The unnamed component still gets a Loaded call, which journals as "Loaded " with nothing
    // after the space.
    EXPECT_EQ(Journal(), (Names{"Loaded Form1", "Loaded Label3", "Loaded "}));
}

TEST_F(StreamReader, NestedChildrenAreOwnedByTheRootAndParentedToTheirContainer)
{
    TForm1 form;
    Load(Object{"TForm1",
                "Form1",
                {},
                {{"TLabel", "Label1", {}, {{"TLabel", "Inner", {}, {{"TTimer", "Timer1", {}, {}}}}}},
                 {"TLabel", "Label2", {}, {}}}},
         form);
    // Ownership is flat, so the form owns all four components in stored depth-first order: Label1,
    // Inner, Timer1, Label2. Parenting follows the nesting instead.
    ASSERT_EQ(form.ComponentCount(), 4u);
    auto* inner = static_cast<TLabel*>(form.Components(1));
    EXPECT_EQ(inner->Name(), u"Inner");
    EXPECT_EQ(inner->Owner(), &form);
    EXPECT_EQ(inner->parent, form.Label1);
    EXPECT_EQ(form.Label1->children, std::vector<TComponent*>{inner});
    EXPECT_EQ(form.Timer1->parent, inner);
    // The form's children list only its direct children; Inner and Timer1 are recorded under their
    // own containers.
    EXPECT_EQ(form.children, (std::vector<TComponent*>{form.Label1, form.Label2}));
    EXPECT_EQ(Journal(),
              (Names{"Loaded Form1", "Loaded Label1", "Loaded Inner", "Loaded Timer1", "Loaded Label2"}));
}

TEST_F(StreamReader, BytesAfterTheRootObjectAreIgnored)
{
    auto bytes = WriteLayout(ClockLayout());
    // The reader stops after the root object, so these three appended bytes are never parsed.
    bytes.insert(bytes.end(), {0, 0, 0xFF});
    TForm1 form;
    rtl::ReadRootComponent(bytes, form);
    EXPECT_EQ(form.ComponentCount(), 3u);
}

}  // namespace
