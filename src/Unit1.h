#pragma once
// The clock's one window.

#include "platform/ui/events.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"

class TForm1 : public ui::TForm {
public:
    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    // Published: the stored layout creates the components into these fields and binds the
    // events to these handlers by name.
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TTimer* Timer1 = nullptr;

    void FormResize(rtl::TObject* Sender);
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void Timer1Timer(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, ui::TCloseAction& Action);

    void TimeDisp();

private:
    void OpenIniFile();
    void SaveIniFile();
};

extern TForm1* Form1;
