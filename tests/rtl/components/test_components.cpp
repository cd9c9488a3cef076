/*
 * Implements the test component classes. Each class's TClassInfo is built once as a function-local
 * static and links to its ancestor's StaticClass. A table lists an optional creator, property
 * bindings to setters or sub-objects, published fields, and published methods. Tracked members
 * count live instances for the leak checks. TestControl keeps parent and children lists and
 * journals each Loaded call, while TForm1's handlers journal themselves with their sender.
 */
#include "tests/rtl/components/test_components.h"

#include <algorithm>
#include <array>

namespace test_components {
namespace {

using namespace rtl;

// Raised by each Tracked constructor and lowered by its destructor; tests expect it back at 0 once
// their form is gone.
int live_instances = 0;

// Each UTF-16 unit becomes one char through the ordinary integer conversion; the test names passed
// in are ASCII.
std::string Ascii(const UnicodeString& text)
{
    return std::string(text.begin(), text.end());
}

// A null sender or a non-component sender both yield "?", because dynamic_cast of null gives null.
std::string NameOf(TObject* object)
{
    auto* component = dynamic_cast<TComponent*>(object);
    return component != nullptr ? Ascii(component->Name()) : "?";
}

// Name-to-value tables that EnumProperty and SetProperty use to turn stored identifiers into enum
// values; the tests show they match regardless of case.
constexpr std::array<EnumName<TAlignLayout>, 2> kAlignNames{
    {{u"alNone", TAlignLayout::alNone}, {u"alClient", TAlignLayout::alClient}}};
constexpr std::array<EnumName<TTextAlign>, 2> kTextAlignNames{
    {{u"taLeading", TTextAlign::taLeading}, {u"taCenter", TTextAlign::taCenter}}};
constexpr std::array<EnumName<TStyledSetting>, 5> kStyledSettingNames{
    {{u"ssFamily", TStyledSetting::ssFamily},
     {u"ssSize", TStyledSetting::ssSize},
     {u"ssStyle", TStyledSetting::ssStyle},
     {u"ssFontColor", TStyledSetting::ssFontColor},
     {u"ssOther", TStyledSetting::ssOther}}};
constexpr std::array<EnumName<TDeviceKind>, 3> kDeviceNames{{{u"dkDesktop", TDeviceKind::dkDesktop},
                                                             {u"dkPhone", TDeviceKind::dkPhone},
                                                             {u"dkTablet", TDeviceKind::dkTablet}}};

}  // namespace

// A function-local static, so one journal is shared by every test and lives for the whole program;
// the fixture's SetUp clears it.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

int LiveInstances()
{
    return live_instances;
}

Tracked::Tracked()
{
    ++live_instances;
}

Tracked::~Tracked()
{
    --live_instances;
}

TestControl::~TestControl()
{
    // Owned components go first, while `children` still exists for them to leave.
    DestroyComponents();
    // Leaving the parent's list keeps the parent from holding a pointer to a destroyed child; a
    // parent that is not a TestControl has no list to leave.
    if (auto* control = dynamic_cast<TestControl*>(parent)) std::erase(control->children, this);
}

// Appends in call order, which the tests rely on to see children in stored order; a parent that is
// not a TestControl is recorded but not told.
void TestControl::SetParentComponent(TComponent* new_parent)
{
    parent = new_parent;
    if (auto* control = dynamic_cast<TestControl*>(new_parent)) control->children.push_back(this);
}

void TestControl::Loaded()
{
    // The suffix would show a Loaded call made after loading had ended; the tests expect every
    // line without it.
    Journal().push_back("Loaded " + Ascii(Name()) + (IsLoading() ? "" : " (not loading)"));
    TComponent::Loaded();
}

const TClassInfo& TestControl::StaticClass()
{
    // The creator slot is empty here, as it is for TFont, TFormFactor and TForm; these classes
    // serve as ancestors or sub-objects.
    static const TClassInfo info{u"TTestControl", &TComponent::StaticClass, {}, {}, {}, {}};
    return info;
}

const TClassInfo& TFont::StaticClass()
{
    static const TClassInfo info{
        u"TFont", &TPersistent::StaticClass, {}, {FloatProperty(u"Size", &TFont::SetSize)}, {}, {}};
    return info;
}

const TClassInfo& TLabel::StaticClass()
{
    // The Tag binding accepts int8, int16 and int32 values, and the float bindings also accept
    // integers, as ValuesReachTheirProperties checks.
    static const TClassInfo info{
        u"TLabel",
        &TestControl::StaticClass,
        Creator<TLabel>(),
        {
            EnumProperty(u"Align", &TLabel::SetAlign, kAlignNames),
            ObjectProperty(u"Font", &TLabel::Font),
            SetProperty(u"StyledSettings", &TLabel::SetStyledSettings, kStyledSettingNames),
            FloatProperty(u"Height", &TLabel::SetHeight),
            StringProperty(u"Text", &TLabel::SetText),
            EnumProperty(u"TextAlign", &TLabel::SetTextAlign, kTextAlignNames),
            FloatProperty(u"Width", &TLabel::SetWidth),
            BooleanProperty(u"WordWrap", &TLabel::SetWordWrap),
            BooleanProperty(u"AutoSize", &TLabel::SetAutoSize),
            IntegerProperty(u"Tag", &TLabel::SetTag),
        },
        {},
        {}};
    return info;
}

const TClassInfo& TTimer::StaticClass()
{
    // TTimer publishes no Left or Top, so stored values for them end up in the component's
    // DesignInfo instead.
    static const TClassInfo info{u"TTimer",
                                 &TestControl::StaticClass,
                                 Creator<TTimer>(),
                                 {
                                     BooleanProperty(u"Enabled", &TTimer::SetEnabled),
                                     IntegerProperty(u"Interval", &TTimer::SetInterval),
                                     EventProperty(u"OnTimer", &TTimer::OnTimer),
                                 },
                                 {},
                                 {}};
    return info;
}

const TClassInfo& TButton::StaticClass()
{
    static const TClassInfo info{u"TButton", &TestControl::StaticClass, Creator<TButton>(), {}, {}, {}};
    return info;
}

const TClassInfo& TFormFactor::StaticClass()
{
    static const TClassInfo info{u"TFormFactor",
                                 &TPersistent::StaticClass,
                                 {},
                                 {
                                     IntegerProperty(u"Width", &TFormFactor::SetWidth),
                                     IntegerProperty(u"Height", &TFormFactor::SetHeight),
                                     SetProperty(u"Devices", &TFormFactor::SetDevices, kDeviceNames),
                                 },
                                 {},
                                 {}};
    return info;
}

const TClassInfo& TForm::StaticClass()
{
    // Because TForm publishes Left and Top, a form's DesignInfo stays 0. Each event property binds
    // into a std::function member of the form.
    static const TClassInfo info{u"TForm",
                                 &TestControl::StaticClass,
                                 {},
                                 {
                                     IntegerProperty(u"Left", &TForm::SetLeft),
                                     IntegerProperty(u"Top", &TForm::SetTop),
                                     StringProperty(u"Caption", &TForm::SetCaption),
                                     IntegerProperty(u"ClientHeight", &TForm::SetClientHeight),
                                     IntegerProperty(u"ClientWidth", &TForm::SetClientWidth),
                                     ObjectProperty(u"FormFactor", &TForm::FormFactor),
                                     EventProperty(u"OnCreate", &TForm::OnCreate),
                                     EventProperty(u"OnClose", &TForm::OnClose),
                                     EventProperty(u"OnResize", &TForm::OnResize),
                                     EventProperty(u"OnShow", &TForm::OnShow),
                                 },
                                 {},
                                 {}};
    return info;
}

const TClassInfo& TForm1::StaticClass()
{
    // The published fields let the reader store each created component in Label1, Label2 or Timer1
    // by matching names. The published methods are the targets that event values are bound to.
    static const TClassInfo info{u"TForm1",
                                 &TForm::StaticClass,
                                 Creator<TForm1>(),
                                 {},
                                 {
                                     PublishedField(u"Label1", &TForm1::Label1),
                                     PublishedField(u"Label2", &TForm1::Label2),
                                     PublishedField(u"Timer1", &TForm1::Timer1),
                                 },
                                 {
                                     PublishedMethod(u"FormCreate", &TForm1::FormCreate),
                                     PublishedMethod(u"FormClose", &TForm1::FormClose),
                                     PublishedMethod(u"FormResize", &TForm1::FormResize),
                                     PublishedMethod(u"FormShow", &TForm1::FormShow),
                                     PublishedMethod(u"Timer1Timer", &TForm1::Timer1Timer),
                                     PublishedMethod(u"TakesNoSender", &TForm1::TakesNoSender),
                                 }};
    return info;
}

const TClassInfo& TForm2::StaticClass()
{
    // TForm2 adds no fields or methods, so reading one of its layouts relies on the entries
    // inherited from TForm1's table.
    static const TClassInfo info{u"TForm2", &TForm1::StaticClass, Creator<TForm2>(), {}, {}, {}};
    return info;
}

void TForm1::FormCreate(TObject* sender)
{
    Journal().push_back(Ascii(Name()) + ".FormCreate " + NameOf(sender));
}

void TForm1::FormClose(TObject* sender, TCloseAction& action)
{
    Journal().push_back(Ascii(Name()) + ".FormClose " + NameOf(sender));
    // Writing through the reference is what EventsAreBoundToTheFormsMethods checks for.
    action = TCloseAction::caFree;
}

void TForm1::FormResize(TObject* sender)
{
    Journal().push_back(Ascii(Name()) + ".FormResize " + NameOf(sender));
}
void TForm1::FormShow(TObject* sender)
{
    Journal().push_back(Ascii(Name()) + ".FormShow " + NameOf(sender));
}
void TForm1::Timer1Timer(TObject* sender)
{
    Journal().push_back(Ascii(Name()) + ".Timer1Timer " + NameOf(sender));
}
void TForm1::TakesNoSender()
{
    Journal().push_back(Ascii(Name()) + ".TakesNoSender");
}

}  // namespace test_components
