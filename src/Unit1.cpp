#include "src/Unit1.h"

#include <cstdint>
#include <memory>

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/core/date_time.h"
#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/format_date_time.h"
#include "platform/rtl/core/float_math.h"
#include "platform/rtl/core/format_settings.h"
#include "platform/rtl/core/string_helper.h"
#include "platform/rtl/settings/ini_file.h"
#include "platform/rtl/settings/settings_path.h"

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

namespace {
constexpr float kHeightPerStep = 10;
constexpr float kPointsPerStep = 5;
constexpr float kTimeToMarker = 2;
constexpr std::uint32_t kRefreshInterval = 500;
}  // namespace

// The digits grow by 5 points for every 10 of client height, the marker at half that; the
// width plays no part, so a narrow window still gets digits as tall as it allows.
void TForm1::FormResize(rtl::TObject*)
{
    const float height = static_cast<float>(Form1->ClientHeight());
    const float time_size =
        static_cast<float>(rtl::Int(static_cast<long double>(height) / kHeightPerStep) * kPointsPerStep);
    Label1->Font().SetSize(time_size);
    Label2->Font().SetSize(time_size / kTimeToMarker);
    // Switching it off and on again refits the marker to its text at the new size.
    Label2->SetAutoSize(false);
    Label2->SetAutoSize(true);
}

void TForm1::FormShow(rtl::TObject*)
{
    // The interval first, while the timer is still off, so no longer countdown ever starts.
    Timer1->SetInterval(kRefreshInterval);
    Timer1->SetEnabled(true);
}

// Stopping and starting again counts the next refresh from the end of this one, so ticks
// never pile up behind a slow refresh.
void TForm1::Timer1Timer(rtl::TObject*)
{
    Timer1->SetEnabled(false);
    TimeDisp();
    Timer1->SetInterval(kRefreshInterval);
    Timer1->SetEnabled(true);
}

// The time goes to Label1 and the marker to Label2, in this order.
void TForm1::TimeDisp()
{
    const rtl::UnicodeString text =
        rtl::FormatDateTime(u"AM/PMhh:nn:ss", rtl::GetTime(), rtl::FormatSettings);
    Label1->SetText(rtl::Substring(text, 2));
    Label2->SetText(rtl::Substring(text, 0, 2));
}

// The clock needs nothing from its settings file to run, so a file it cannot read or write
// back (no permission, a lock held elsewhere, a directory in its place, an install directory
// the user cannot write) does not stop the start: what could be read is used, the defaults
// stand for a file that could not be read, and the failure is not reported. The close still
// reports a failed save.
void TForm1::OpenIniFile()
{
    std::unique_ptr<rtl::TIniFile> ini;
    try {
        ini = std::make_unique<rtl::TIniFile>(rtl::SettingsPath());
    } catch (const rtl::EFOpenError&) {
    }
    // Each value is read just before its own assignment.
    const auto read = [&ini](const char16_t* key, int default_value) {
        return ini ? ini->ReadInteger(u"Form", key, default_value) : default_value;
    };
    try {
        Form1->SetLeft(read(u"X", 0));
        Form1->SetTop(read(u"Y", 0));
        Form1->SetWidth(read(u"W", 200));
        Form1->SetHeight(read(u"H", 160));
    } catch (...) {
        // A failed read or assignment only skips the rest; the file is written back all the same.
    }
    if (!ini) return;
    try {
        ini->Free();
    } catch (const rtl::EFCreateError&) {
    } catch (const rtl::EWriteError&) {
    }
}

void TForm1::SaveIniFile()
{
    rtl::TIniFile ini(rtl::SettingsPath());
    try {
        ini.WriteInteger(u"Form", u"X", Form1->Left());
        ini.WriteInteger(u"Form", u"Y", Form1->Top());
        ini.WriteInteger(u"Form", u"W", Form1->Width());
        ini.WriteInteger(u"Form", u"H", Form1->Height());
    } catch (...) {
        // A failed write only skips the rest; what was stored is still saved.
    }
    ini.Free();
}
