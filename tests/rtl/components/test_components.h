#pragma once
// Small component classes with their own class tables, standing in for a form, its labels
// and its timer, so the stream reader can be tested without the UI framework. They record
// what happens to them in a shared journal.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/components/class_info.h"

namespace test_components {

using rtl::TClassInfo;
using rtl::TComponent;
using rtl::TObject;
using rtl::TPersistent;
using rtl::UnicodeString;

// Loaded() calls, handler calls and the like, in order, e.g. "Loaded Label1".
std::vector<std::string>& Journal();
// Instances of the classes below that exist right now.
int LiveInstances();

class Tracked {
public:
    Tracked();
    ~Tracked();
};

using TNotifyEvent = std::function<void(TObject*)>;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject*, TCloseAction&)>;

// A component that can be the parent of others: records its children in the order given.
class TestControl : public TComponent {
public:
    ~TestControl() override;
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    void SetParentComponent(TComponent* parent) override;
    void Loaded() override;

    TComponent* parent = nullptr;
    std::vector<TComponent*> children;

private:
    Tracked tracked_;
};

class TFont : public TPersistent {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }
    void SetSize(float value) { size = value; }
    float size = 9;
};

enum class TAlignLayout { alNone, alClient };
enum class TTextAlign { taLeading, taCenter };
enum class TStyledSetting { ssFamily, ssSize, ssStyle, ssFontColor, ssOther };

class TLabel : public TestControl {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    TFont& Font() { return font; }
    void SetAlign(TAlignLayout value) { align = value; }
    void SetStyledSettings(const std::set<TStyledSetting>& value) { styled_settings = value; }
    void SetWidth(float value) { width = value; }
    void SetHeight(float value) { height = value; }
    void SetText(const UnicodeString& value) { text = value; }
    void SetTextAlign(TTextAlign value) { text_align = value; }
    void SetWordWrap(bool value) { word_wrap = value; }
    void SetAutoSize(bool value) { auto_size = value; }
    void SetTag(int value) { tag = value; }

    TFont font;
    TAlignLayout align = TAlignLayout::alNone;
    std::set<TStyledSetting> styled_settings{TStyledSetting::ssFamily, TStyledSetting::ssSize};
    float width = 120, height = 17;
    UnicodeString text;
    TTextAlign text_align = TTextAlign::taLeading;
    bool word_wrap = true, auto_size = false;
    int tag = 0;
};

class TTimer : public TestControl {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }
    void SetEnabled(bool value) { enabled = value; }
    void SetInterval(int value) { interval = value; }

    bool enabled = true;
    int interval = 1000;
    TNotifyEvent OnTimer;
};

// A component class the test form has no field for.
class TButton : public TestControl {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }
};

enum class TDeviceKind { dkDesktop, dkPhone, dkTablet };

class TFormFactor : public TPersistent {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }
    void SetWidth(int value) { width = value; }
    void SetHeight(int value) { height = value; }
    void SetDevices(const std::set<TDeviceKind>& value) { devices = value; }

    int width = 0, height = 0;
    std::set<TDeviceKind> devices;
};

class TForm : public TestControl {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    void SetLeft(int value) { left = value; }
    void SetTop(int value) { top = value; }
    void SetCaption(const UnicodeString& value) { caption = value; }
    void SetClientWidth(int value) { client_width = value; }
    void SetClientHeight(int value) { client_height = value; }
    TFormFactor& FormFactor() { return form_factor; }

    int left = -1, top = -1, client_width = 0, client_height = 0;
    UnicodeString caption;
    TFormFactor form_factor;
    TNotifyEvent OnCreate, OnResize, OnShow;
    TCloseEvent OnClose;
};

class TForm1 : public TForm {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TTimer* Timer1 = nullptr;

    void FormCreate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormResize(TObject* sender);
    void FormShow(TObject* sender);
    void Timer1Timer(TObject* sender);
    void TakesNoSender();
};

// A form derived from TForm1 that publishes nothing of its own.
class TForm2 : public TForm1 {
public:
    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace test_components
