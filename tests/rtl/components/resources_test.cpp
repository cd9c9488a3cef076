/*
 * Tests the resource registry and the inherited-layout loading built on it. A ResourceRegistration
 * makes its bytes findable under a name while it lives. A later registration of the same name
 * takes precedence, and destruction withdraws it. InheritedLayouts registers layouts made with
 * WriteLayout and checks which ones InitInheritedComponent and ReadComponentResource apply to a
 * test form, in what order, and what happens when none is found.
 */
#include "platform/rtl/components/resources.h"

#include <gtest/gtest.h>

#include "platform/rtl/components/stream_reader.h"
#include "tests/rtl/components/layout_writer.h"
#include "tests/rtl/components/test_components.h"

namespace {

using namespace test_components;
using namespace layout_writer;
using Bytes = std::vector<std::uint8_t>;

const Bytes kFirst{1, 2, 3};
const Bytes kSecond{4, 5};

bool Finds(std::u16string_view name, const Bytes& bytes)
{
    // True only when the registry hands back the very buffer registered, with the same address and
    // size, not an equal copy.
    const auto found = rtl::FindResource(name);
    return found && found->data() == bytes.data() && found->size() == bytes.size();
}

TEST(Resources, FoundByNameWithoutRegardToAsciiCase)
{
    const rtl::ResourceRegistration registration(u"TForm1", kFirst);
    EXPECT_TRUE(Finds(u"TForm1", kFirst));
    EXPECT_TRUE(Finds(u"tform1", kFirst));
    EXPECT_TRUE(Finds(u"TFORM1", kFirst));
    // A prefix and a name with a trailing space do not match, so lookup compares whole names.
    EXPECT_FALSE(rtl::FindResource(u"TForm"));
    EXPECT_FALSE(rtl::FindResource(u"TForm1 "));
}

TEST(Resources, OnlyAsciiLettersFold)
{
    const rtl::ResourceRegistration registration(u"TF\u00F6rm", kFirst);
    // The ASCII letters fold, while the non-ASCII code unit must be identical. The same word with
    // a different unit in that place is not found.
    EXPECT_TRUE(Finds(u"tf\u00F6RM", kFirst));
    EXPECT_FALSE(rtl::FindResource(u"TF\u00D6rm"));
}

TEST(Resources, LaterRegistrationHidesAnEarlierOneUntilWithdrawn)
{
    const rtl::ResourceRegistration first(u"TForm1", kFirst);
    {
        // It is registered under a differently cased name, yet it still hides the first, because
        // names compare ignoring ASCII case.
        const rtl::ResourceRegistration second(u"TFORM1", kSecond);
        EXPECT_TRUE(Finds(u"TForm1", kSecond));
    }
    EXPECT_TRUE(Finds(u"TForm1", kFirst));
}

TEST(Resources, WithdrawnWhenTheRegistrationEnds)
{
    {
        const std::u16string name = u"TTemporary";  // the registry keeps its own copy of the name
        const rtl::ResourceRegistration registration(name, kFirst);
        EXPECT_TRUE(Finds(u"TTemporary", kFirst));
    }
    EXPECT_FALSE(rtl::FindResource(u"TTemporary"));
}

class InheritedLayouts : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    // Runs after the test body's locals, including the form, have gone out of scope.
    void TearDown() override { EXPECT_EQ(LiveInstances(), 0); }
};

// TForm2 derives from TForm1 from TForm: with base TForm, the layouts of TForm1 and then
// TForm2 apply; a layout stored for TForm itself does not.
TEST_F(InheritedLayouts, AppliesEachLayoutBelowTheBaseBaseFirst)
{
    const Bytes base_layout = WriteLayout(Object{"TForm", "Base", {{"Caption", String{"from TForm"}}}, {}});
    const Bytes form1_layout = WriteLayout(Object{"TForm1",
                                                  "Form2",
                                                  {{"Caption", String{"from TForm1"}}, {"Left", Int8{1}}},
                                                  {{"TLabel", "Label1", {}, {}}}});
    const Bytes form2_layout = WriteLayout(
        Object{"TForm2", "Form2", {{"Caption", String{"from TForm2"}}}, {{"TLabel", "Label2", {}, {}}}});
    const rtl::ResourceRegistration base(u"TForm", base_layout);
    const rtl::ResourceRegistration form1(u"TForm1", form1_layout);
    // Registered in lower case, so finding it relies on the case folding tested above.
    const rtl::ResourceRegistration form2(u"tform2", form2_layout);

    TForm2 form;
    // Left stays 1 from TForm1's layout because TForm2's layout sets only Caption. As the later of
    // the two, TForm2's layout overwrites Caption.
    EXPECT_TRUE(rtl::InitInheritedComponent(form, TForm::StaticClass()));
    EXPECT_EQ(form.caption, u"from TForm2");
    EXPECT_EQ(form.left, 1);
    ASSERT_EQ(form.ComponentCount(), 2u);
    EXPECT_EQ(form.Components(0), form.Label1);
    EXPECT_EQ(form.Components(1), form.Label2);
}

TEST_F(InheritedLayouts, NoneFoundIsReportedToTheCaller)
{
    const Bytes base_layout = WriteLayout(Object{"TForm", "Base", {}, {}});
    const rtl::ResourceRegistration base(u"TForm", base_layout);
    TForm1 form;
    // Only TForm has a layout, and the base's own layout is never applied, so nothing is found.
    EXPECT_FALSE(rtl::InitInheritedComponent(form, TForm::StaticClass()));
    try {
        rtl::ReadComponentResource(form, TForm::StaticClass());
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EResNotFound& error) {
        EXPECT_EQ(error.Message(),
                  u"TForm1 \u30EA\u30BD\u30FC\u30B9\u304C\u898B\u3064\u304B\u308A\u307E\u305B\u3093");
    }
    EXPECT_EQ(form.ComponentCount(), 0u);
}

TEST_F(InheritedLayouts, ReadComponentResourceAppliesTheFormsLayout)
{
    const Bytes layout = WriteLayout(Object{"TForm1", "Form1", {{"Caption", String{"clock"}}}, {}});
    const rtl::ResourceRegistration registration(u"TForm1", layout);
    TForm1 form;
    rtl::ReadComponentResource(form, TForm::StaticClass());
    // The form's name comes from the object name in the stream.
    EXPECT_EQ(form.Name(), u"Form1");
    EXPECT_EQ(form.caption, u"clock");
}

}  // namespace
