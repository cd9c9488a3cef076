/*
 * Keeps a control in step with the form that holds it. A new parent component moves the control
 * from the old form's list to the new one's, and destruction takes it off. Width and height both
 * go through SetBoundsRect, which repaints only on a real change. A new alignment lays the form
 * out again at once, or in Loaded while the stored layout is read.
 */
#include "platform/ui/control.h"

#include <array>

#include "platform/rtl/components/class_info.h"
#include "platform/ui/form.h"

namespace ui {

namespace {
const std::array<rtl::EnumName<TAlignLayout>, 2> kAlignNames{{{u"alNone", alNone}, {u"alClient", alClient}}};
}  // namespace

const rtl::TClassInfo& TControl::StaticClass()
{
    static const rtl::TClassInfo info{
        .name = u"TControl",
        .parent = &rtl::TComponent::StaticClass,
        .properties = {rtl::EnumProperty<TControl, TAlignLayout>(u"Align", &TControl::SetAlign, kAlignNames),
                       rtl::FloatProperty(u"Width", &TControl::SetWidth),
                       rtl::FloatProperty(u"Height", &TControl::SetHeight)}};
    return info;
}

TControl::~TControl()
{
    if (parent_ != nullptr) parent_->RemoveControl(*this);
}

void TControl::SetParentComponent(rtl::TComponent* parent)
{
    // A parent that is not a form, or a null parent, leaves the control on no form.
    auto* form = dynamic_cast<TCommonCustomForm*>(parent);
    // AddControl appends without checking, so this keeps a control from being listed twice.
    if (form == parent_) return;
    if (parent_ != nullptr) parent_->RemoveControl(*this);
    parent_ = form;
    if (parent_ != nullptr) parent_->AddControl(*this);
}

void TControl::SetBoundsRect(const RectF& bounds)
{
    if (bounds == bounds_) return;
    bounds_ = bounds;
    Repaint();
}

void TControl::SetWidth(float width)
{
    SetBoundsRect({bounds_.left, bounds_.top, width, bounds_.height});
}

void TControl::SetHeight(float height)
{
    SetBoundsRect({bounds_.left, bounds_.top, bounds_.width, height});
}

void TControl::SetAlign(TAlignLayout align)
{
    if (align == align_) return;
    align_ = align;
    if (!IsLoading()) Realign();
}

void TControl::Loaded()
{
    TComponent::Loaded();
    Realign();
}

void TControl::Realign()
{
    if (parent_ != nullptr) parent_->Realign();
}

void TControl::Repaint()
{
    if (parent_ != nullptr) parent_->Invalidate();
}

}  // namespace ui
