// The clock's own form, built from its real stored layout on the scripted window system.

#include <gtest/gtest.h>

#include "platform/rtl/components/resources.h"
#include "tests/app/clock_fixture.h"
#include "tests/rtl/components/clock_layout_fixture.h"
#include "tests/rtl/components/layout_writer.h"
#include "tests/support/scripted_backend.h"

namespace {

using ui::Application;

TEST_F(ClockForm, BuiltInLayoutIsTheDescribedOne)
{
    const auto layout = rtl::FindResource(u"tform1");
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->size(), 602u);
    // The byte table says the same as the readable description the other tests load.
    EXPECT_EQ(std::vector<std::uint8_t>(layout->begin(), layout->end()),
              layout_writer::WriteLayout(test_components::ClockLayout()));
}

TEST_F(ClockForm, StartsAsTheLayoutDescribes)
{
    Application->CreateForm(Form1);
    EXPECT_EQ(Form1, nullptr);
    Application->Run();

    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Form1->Name(), u"Form1");
    EXPECT_EQ(Form1->Caption(), u"時計");
    EXPECT_EQ(backend->LastWindow()->Title(), u"時計");
    EXPECT_TRUE(backend->LastWindow()->Shown());
    // Without a settings file the window takes the default bounds, an outer frame of 200 by
    // 160, at once.
    EXPECT_EQ(backend->LastWindow()->Frame(), (ui::Rect{0, 0, 200, 160}));
    EXPECT_EQ(Form1->ClientWidth(), 196);
    EXPECT_EQ(Form1->ClientHeight(), 134);

    ASSERT_NE(Form1->Label1, nullptr);
    ASSERT_NE(Form1->Label2, nullptr);
    ASSERT_NE(Form1->Timer1, nullptr);
    EXPECT_EQ(Form1->Label1->Name(), u"Label1");
    EXPECT_EQ(Form1->Label1->Owner(), Form1);
    EXPECT_EQ(Form1->Label2->Parent(), Form1);
    EXPECT_EQ(Form1->Controls(), (std::vector<ui::TControl*>{Form1->Label1, Form1->Label2}));
    EXPECT_EQ(Form1->Label1->BoundsRect(), (ui::RectF{0, 0, 196, 134}));
    EXPECT_EQ(Form1->Label1->Align(), ui::alClient);
    EXPECT_EQ(Form1->Label2->BoundsRect().left, 0);
    EXPECT_EQ(Form1->Label2->BoundsRect().top, 0);
    EXPECT_EQ(Form1->FormFactor().Width(), 1366);
    EXPECT_EQ(Form1->FormFactor().Height(), 768);
    EXPECT_EQ(Form1->FormFactor().Devices(), (std::set<ui::TDeviceKind>{ui::dkDesktop}));

    // Every event of the layout is bound.
    EXPECT_TRUE(Form1->OnCreate);
    EXPECT_TRUE(Form1->OnResize);
    EXPECT_TRUE(Form1->OnShow);
    EXPECT_TRUE(Form1->OnClose);
    EXPECT_TRUE(Form1->Timer1->OnTimer());
}

TEST_F(ClockForm, CloseButtonEndsTheApplication)
{
    backend->script = {[&] { backend->LastWindow()->PressCloseButton(); }};
    Application->CreateForm(Form1);
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(backend->Messages().empty());
}

}  // namespace
