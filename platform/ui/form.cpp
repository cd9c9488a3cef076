#include "platform/ui/form.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/components/stream_reader.h"
#include "platform/ui/application.h"
#include "platform/ui/control.h"

namespace ui {

const rtl::TClassInfo& TCommonCustomForm::StaticClass()
{
    using F = TCommonCustomForm;
    static const rtl::TClassInfo info{
        .name = u"TCommonCustomForm",
        .parent = &rtl::TComponent::StaticClass,
        .properties = {
            rtl::IntegerProperty(u"Left", &F::SetLeft), rtl::IntegerProperty(u"Top", &F::SetTop),
            rtl::IntegerProperty(u"Width", &F::SetWidth), rtl::IntegerProperty(u"Height", &F::SetHeight),
            rtl::IntegerProperty(u"ClientWidth", &F::SetClientWidth),
            rtl::IntegerProperty(u"ClientHeight", &F::SetClientHeight),
            rtl::StringProperty(u"Caption", &F::SetCaption),
            rtl::ObjectProperty(u"FormFactor", &F::FormFactor), rtl::EventProperty(u"OnCreate", &F::OnCreate),
            rtl::EventProperty(u"OnClose", &F::OnClose), rtl::EventProperty(u"OnResize", &F::OnResize),
            rtl::EventProperty(u"OnShow", &F::OnShow)}};
    return info;
}

const rtl::TClassInfo& TCustomForm::StaticClass()
{
    static const rtl::TClassInfo info{.name = u"TCustomForm", .parent = &TCommonCustomForm::StaticClass};
    return info;
}

const rtl::TClassInfo& TForm::StaticClass()
{
    static const rtl::TClassInfo info{.name = u"TForm", .parent = &TCustomForm::StaticClass};
    return info;
}

TCommonCustomForm::TCommonCustomForm() : window_(CurrentBackend().CreateNativeWindow(*this))
{
    window_->SetFrame({left_, top_, width_, height_});
}

TCommonCustomForm::~TCommonCustomForm()
{
    // The controls leave this form while it is still whole.
    DestroyComponents();
}

void TCommonCustomForm::LoadLayout()
{
    rtl::ReadComponentResource(*this, TCommonCustomForm::StaticClass());
}

void TCommonCustomForm::AfterConstruction()
{
    Realign();
    Fire(OnCreate);
    Fire(OnResize);
}

void TCommonCustomForm::SetBounds(int left, int top, int width, int height)
{
    const Rect bounds{left, top, width, height};
    const Rect old{left_, top_, width_, height_};
    if (bounds == old) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (window_->Frame() != bounds) window_->SetFrame(bounds);
    if (width != old.width || height != old.height) {
        Realign();
        Fire(OnResize);
    }
}

// Bounds too small for the decoration leave the window with the smallest client area the
// system allows, never a negative one; the window system's next report brings the bounds to
// the frame it really made.
int TCommonCustomForm::ClientWidth() const
{
    const Margins frame = window_->FrameExtents();
    return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{width_} - frame.left - frame.right));
}

int TCommonCustomForm::ClientHeight() const
{
    const Margins frame = window_->FrameExtents();
    return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{height_} - frame.top - frame.bottom));
}

void TCommonCustomForm::SetClientWidth(int width)
{
    const Margins frame = window_->FrameExtents();
    SetBounds(left_, top_, width + frame.left + frame.right, height_);
}

void TCommonCustomForm::SetClientHeight(int height)
{
    const Margins frame = window_->FrameExtents();
    SetBounds(left_, top_, width_, height + frame.top + frame.bottom);
}

void TCommonCustomForm::SetCaption(const UnicodeString& caption)
{
    caption_ = caption;
    window_->SetTitle(caption_);
}

void TCommonCustomForm::Show()
{
    if (visible_) return;
    visible_ = true;
    const std::vector<Rect> screens = window_->ScreenAreas();
    if (!screens.empty()) {
        BringOntoAScreen(screens);
        FitOntoItsScreen(screens);
    }
    window_->Show();
    const Rect frame = window_->Frame();
    SetBounds(frame.left, frame.top, frame.width, frame.height);
    Fire(OnShow);
}

void TCommonCustomForm::Hide()
{
    if (!visible_) return;
    visible_ = false;
    window_->Hide();
}

namespace {

// The part of `screen` that `frame` covers, in square units. An empty frame still occupies a
// point: the window system gives it its smallest size.
std::int64_t Overlap(const Rect& frame, const Rect& screen)
{
    const auto covered = [](std::int64_t start, std::int64_t length, std::int64_t screen_start,
                            std::int64_t screen_length) {
        const std::int64_t end = start + std::max<std::int64_t>(length, 1);
        return std::max<std::int64_t>(
            0, std::min(end, screen_start + screen_length) - std::max(start, screen_start));
    };
    return covered(frame.left, frame.width, screen.left, screen.width) *
           covered(frame.top, frame.height, screen.top, screen.height);
}

}  // namespace

// A frame saved on a screen that has since gone would open the window where nobody can see
// it: such a frame moves to the primary screen's top left corner, keeping its size. A frame
// that lies at least partly on a screen stays where it is.
void TCommonCustomForm::BringOntoAScreen(const std::vector<Rect>& screens)
{
    const Rect frame{left_, top_, width_, height_};
    if (std::any_of(screens.begin(), screens.end(),
                    [&](const Rect& screen) { return Overlap(frame, screen) > 0; }))
        return;
    SetBounds(screens.front().left, screens.front().top, width_, height_);
}

// A size from a damaged or foreign settings file can be far larger than any desktop; the
// window system would then make the largest window it can, gigabytes of pixels that nobody
// sees. The frame is made no wider and no taller than the area windows may use on the screen
// it lies on most (the earlier one, the primary first, where two are covered alike), since
// that is the screen the user looks for it on. Its position stays, as the user left it.
void TCommonCustomForm::FitOntoItsScreen(const std::vector<Rect>& screens)
{
    const Rect frame{left_, top_, width_, height_};
    const auto screen = std::max_element(screens.begin(), screens.end(), [&](const Rect& a, const Rect& b) {
        return Overlap(frame, a) < Overlap(frame, b);
    });
    SetBounds(left_, top_, std::min(width_, screen->width), std::min(height_, screen->height));
}

void TCommonCustomForm::Close()
{
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    // Closing the main form ends the application; this program has no other form.
    if (Application->MainForm() == this && action != caMinimize) Application->Terminate();
}

void TCommonCustomForm::AddControl(TControl& control)
{
    controls_.push_back(&control);
}

void TCommonCustomForm::RemoveControl(TControl& control)
{
    std::erase(controls_, &control);
}

void TCommonCustomForm::Realign()
{
    const RectF client{0, 0, static_cast<float>(ClientWidth()), static_cast<float>(ClientHeight())};
    laid_out_client_ = client;
    for (TControl* control : controls_)
        if (control->Align() == alClient) control->SetBoundsRect(client);
}

void TCommonCustomForm::Invalidate()
{
    window_->Invalidate();
}

void TCommonCustomForm::InvalidateText(const TextRun& before, const TextRun& after)
{
    window_->InvalidateText(before, after);
}

void TCommonCustomForm::FrameChanged(Rect frame)
{
    Application->DeliverNotification([&] { SetBounds(frame.left, frame.top, frame.width, frame.height); });
}

void TCommonCustomForm::FrameExtentsChanged()
{
    // The bounds stay, the client area changes: the same as a resize to whoever lays out or
    // scales the contents.
    Application->DeliverNotification([this] {
        const RectF client{0, 0, static_cast<float>(ClientWidth()), static_cast<float>(ClientHeight())};
        if (client == laid_out_client_) return;
        Realign();
        Fire(OnResize);
    });
}

void TCommonCustomForm::CloseRequested()
{
    Application->DeliverCloseRequest(*this, [this] { Close(); });
}

void TCommonCustomForm::KeyPressed(const KeyStroke& key)
{
    // The default keys are the application's, before the form sees them; the form binds no key.
    Application->HandleDefaultKey(*this, key);
}

void TCommonCustomForm::Paint(Painter& painter)
{
    Application->DeliverNotification([&] {
        painter.FillBackground();
        for (TControl* control : controls_)
            control->Paint(painter);
    });
}

}  // namespace ui
