#include "src/Unit1.h"

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/core/date_time.h"
#include "platform/rtl/core/format_date_time.h"
#include "platform/rtl/core/format_settings.h"
#include "platform/rtl/core/string_helper.h"

TForm1* Form1 = nullptr;

const rtl::TClassInfo& TForm1::StaticClass()
{
    static const rtl::TClassInfo info{.name = u"TForm1",
                                      .parent = &ui::TForm::StaticClass,
                                      .fields = {rtl::PublishedField(u"Label1", &TForm1::Label1),
                                                 rtl::PublishedField(u"Label2", &TForm1::Label2),
                                                 rtl::PublishedField(u"Timer1", &TForm1::Timer1)},
                                      .methods = {rtl::PublishedMethod(u"FormResize", &TForm1::FormResize),
                                                  rtl::PublishedMethod(u"FormCreate", &TForm1::FormCreate),
                                                  rtl::PublishedMethod(u"FormShow", &TForm1::FormShow),
                                                  rtl::PublishedMethod(u"Timer1Timer", &TForm1::Timer1Timer),
                                                  rtl::PublishedMethod(u"FormClose", &TForm1::FormClose)}};
    return info;
}

void TForm1::FormCreate(rtl::TObject*)
{
    OpenIniFile();
    TimeDisp();
}

void TForm1::FormClose(rtl::TObject*, ui::TCloseAction&)
{
    SaveIniFile();
}

// The handlers below are filled in as the clock's display, timer, font scaling and stored
// geometry are built; until then they leave the window as the layout made it.
void TForm1::FormResize(rtl::TObject*) {}

void TForm1::FormShow(rtl::TObject*) {}

void TForm1::Timer1Timer(rtl::TObject*) {}

// The time goes to Label1 and the marker to Label2, in this order.
void TForm1::TimeDisp()
{
    const rtl::UnicodeString text =
        rtl::FormatDateTime(u"AM/PMhh:nn:ss", rtl::GetTime(), rtl::FormatSettings);
    Label1->SetText(rtl::Substring(text, 2));
    Label2->SetText(rtl::Substring(text, 0, 2));
}

void TForm1::OpenIniFile() {}

void TForm1::SaveIniFile() {}
