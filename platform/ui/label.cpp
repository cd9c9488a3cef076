#include "platform/ui/label.h"

#include <cmath>

#include "platform/rtl/components/class_info.h"
#include "platform/ui/application.h"

namespace ui {

namespace {
constexpr float kAutoSizePadding = 4;
}  // namespace

const rtl::TClassInfo& TLabel::StaticClass()
{
    static const rtl::TClassInfo info{
        .name = u"TLabel",
        .parent = &TTextControl::StaticClass,
        .create = rtl::Creator<TLabel>(),
        .properties = {rtl::BooleanProperty(u"AutoSize", &TLabel::SetAutoSize)}};
    return info;
}

// A new label wraps its text until told otherwise.
TLabel::TLabel()
{
    SetWordWrap(true);
}

void TLabel::SetAutoSize(bool auto_size)
{
    if (auto_size == auto_size_) return;
    auto_size_ = auto_size;
    if (!auto_size_) return;
    if (!IsLoading()) SetWordWrap(false);
    FitToText();
}

void TLabel::Loaded()
{
    TTextControl::Loaded();
    // Applying the style at the end of loading fits an auto-sized label to what it now shows.
    if (auto_size_) FitToText();
}

void TLabel::SetText(const UnicodeString& text)
{
    if (text == Text()) return;
    TTextControl::SetText(text);
    if (auto_size_) FitToText();
}

void TLabel::FitToText()
{
    if (Text().empty()) return;
    const SizeF extent = CurrentBackend().MeasureText(Text(), ResolvedTextSettings().font);
    const RectF& bounds = BoundsRect();
    SetBoundsRect({bounds.left, bounds.top, std::nearbyint(extent.width) + kAutoSizePadding,
                   std::nearbyint(extent.height) + kAutoSizePadding});
}

}  // namespace ui
