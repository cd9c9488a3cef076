#pragma once
// Forms: a native window with a caption, bounds, child controls and the form's events.
//
// The form owns the truth about its bounds (the window's outer frame). SetBounds applies a
// change at once and fires OnResize before it returns; what the window system reports later
// comes back through SetBounds too, where a report equal to the stored bounds changes nothing.

#include <memory>
#include <vector>

#include "platform/rtl/components/component.h"
#include "platform/ui/backend.h"
#include "platform/ui/events.h"
#include "platform/ui/form_factor.h"

namespace ui {

class TControl;

class TCommonCustomForm : public rtl::TComponent, private WindowEvents {
public:
    TCommonCustomForm();
    ~TCommonCustomForm() override;

    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    // Reads the stored layout of the form's class; raises EResNotFound when there is none.
    void LoadLayout();
    // Lays the controls out over the client area, then fires OnCreate and OnResize.
    virtual void AfterConstruction();

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    void SetBounds(int left, int top, int width, int height);

    // The client area is the bounds less the window's decoration, never negative.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    const UnicodeString& Caption() const { return caption_; }
    void SetCaption(const UnicodeString& caption);

    TFormFactor& FormFactor() { return form_factor_; }

    // Shows the window (moved onto the primary screen first if its frame lies on no screen,
    // made no larger than the screen it lies on), takes the frame the window system gave it
    // back through SetBounds, then fires OnShow.
    void Show();
    // Takes the window off the screen; fires nothing.
    void Hide();

    // Asks CloseQuery, fires OnClose with caHide and acts on the action.
    void Close();
    virtual bool CloseQuery() { return true; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnResize;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;

    // Children in stored order, drawn in this order.
    const std::vector<TControl*>& Controls() const { return controls_; }
    void AddControl(TControl& control);
    void RemoveControl(TControl& control);
    // Lays out the controls aligned to the client area.
    void Realign();
    void Invalidate();
    void InvalidateText(const TextRun& before, const TextRun& after);

private:
    // What the native window reports.
    void FrameChanged(Rect frame) override;
    void FrameExtentsChanged() override;
    void CloseRequested() override;
    void KeyPressed(const KeyStroke& key) override;
    void Paint(Painter& painter) override;

    void BringOntoAScreen(const std::vector<Rect>& screens);
    void FitOntoItsScreen(const std::vector<Rect>& screens);
    void Fire(const TNotifyEvent& event)
    {
        if (event) event(this);
    }

    std::unique_ptr<NativeWindow> window_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 640;
    int height_ = 480;
    UnicodeString caption_;
    TFormFactor form_factor_;
    bool visible_ = false;
    std::vector<TControl*> controls_;
    RectF laid_out_client_;  // the client area the controls were last laid out over
};

class TCustomForm : public TCommonCustomForm {
public:
    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TForm : public TCustomForm {
public:
    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace ui
