#pragma once
// A visual control placed on a form's client area.

#include "platform/rtl/components/component.h"
#include "platform/ui/backend.h"

namespace ui {

class TCommonCustomForm;

enum class TAlignLayout { alNone, alClient };
using enum TAlignLayout;

class TControl : public rtl::TComponent {
public:
    ~TControl() override;

    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    // The stored layout places a control on the form it is stored under.
    void SetParentComponent(rtl::TComponent* parent) override;
    TCommonCustomForm* Parent() const { return parent_; }

    // Bounds within the parent's client area.
    const RectF& BoundsRect() const { return bounds_; }
    void SetBoundsRect(const RectF& bounds);
    float Width() const { return bounds_.width; }
    float Height() const { return bounds_.height; }
    void SetWidth(float width);
    void SetHeight(float height);

    TAlignLayout Align() const { return align_; }
    void SetAlign(TAlignLayout align);

    void Loaded() override;

    // Asks the window to draw the control again.
    void Repaint();
    virtual void Paint(Painter& painter) = 0;

private:
    void Realign();

    TCommonCustomForm* parent_ = nullptr;
    RectF bounds_;
    TAlignLayout align_ = alNone;
};

}  // namespace ui
