#pragma once
// A control's font: the size (in points) and style it asks for; family and colour are the style's.

#include <functional>
#include <set>

#include "platform/rtl/components/component.h"

namespace ui {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;

class TFont : public rtl::TPersistent {
public:
    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    float Size() const { return size_; }
    // Below 1 point is drawn at 1; an unchanged size changes nothing and notifies nobody.
    void SetSize(float size);

    const std::set<TFontStyle>& Style() const { return style_; }
    void SetStyle(const std::set<TFontStyle>& style);

    // Called after each change; the owning control lays its text out again.
    void SetOnChanged(std::function<void()> on_changed) { on_changed_ = std::move(on_changed); }

private:
    void Changed();

    float size_ = 12;
    std::set<TFontStyle> style_;
    std::function<void()> on_changed_;
};

}  // namespace ui
