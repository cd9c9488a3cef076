/*
 * Holds a font's size and style for the stored layout and reports each real change through the
 * on-changed callback; setting a value equal to the current one does nothing.
 */
#include "platform/ui/font.h"

#include <array>

#include "platform/rtl/components/class_info.h"

namespace ui {

namespace {
constexpr float kMinimumSize = 1;
const std::array<rtl::EnumName<TFontStyle>, 4> kStyleNames{{{u"fsBold", fsBold},
                                                            {u"fsItalic", fsItalic},
                                                            {u"fsUnderline", fsUnderline},
                                                            {u"fsStrikeOut", fsStrikeOut}}};
}  // namespace

const rtl::TClassInfo& TFont::StaticClass()
{
    static const rtl::TClassInfo info{
        .name = u"TFont",
        .parent = &rtl::TPersistent::StaticClass,
        .properties = {rtl::FloatProperty(u"Size", &TFont::SetSize),
                       rtl::SetProperty<TFont, TFontStyle>(u"Style", &TFont::SetStyle, kStyleNames)}};
    return info;
}

void TFont::SetSize(float size)
{
    // Clamping comes before the comparison: with the size already 1, a request for 0.5 becomes 1
    // and notifies nobody.
    if (size < kMinimumSize) size = kMinimumSize;
    if (size == size_) return;
    size_ = size;
    Changed();
}

void TFont::SetStyle(const std::set<TFontStyle>& style)
{
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TFont::Changed()
{
    // With no callback set, a change is only stored.
    if (on_changed_) on_changed_();
}

}  // namespace ui
