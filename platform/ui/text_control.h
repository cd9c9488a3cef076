#pragma once
// A control that shows a text in a font. Which text settings are its own and which come
// from the style is chosen group by group with StyledSettings.

#include <set>

#include "platform/ui/control.h"
#include "platform/ui/font.h"

namespace ui {

enum class TTextAlign { taCenter, taLeading, taTrailing };
using enum TTextAlign;

enum class TStyledSetting { ssFamily, ssSize, ssStyle, ssFontColor, ssOther };
using enum TStyledSetting;

// The settings a text is drawn with once the style's and the control's own are merged.
struct TextSettings {
    FontRequest font;
    TTextAlign horizontal = taLeading;
    TTextAlign vertical = taCenter;
    bool word_wrap = false;
};

// What the style's text element supplies. The family and colour are the backend's own.
TextSettings StyleTextSettings();

class TTextControl : public TControl {
public:
    TTextControl();

    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    const UnicodeString& Text() const { return text_; }
    // An unchanged text changes nothing at all.
    virtual void SetText(const UnicodeString& text);

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    TTextAlign TextAlign() const { return text_align_; }
    void SetTextAlign(TTextAlign align);
    TTextAlign VertTextAlign() const { return vert_text_align_; }
    void SetVertTextAlign(TTextAlign align);
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool word_wrap);
    const std::set<TStyledSetting>& StyledSettings() const { return styled_settings_; }
    void SetStyledSettings(const std::set<TStyledSetting>& settings);

    TextSettings ResolvedTextSettings() const;

    void Paint(Painter& painter) override;
    // The text as Paint draws it.
    TextRun Run() const;

protected:
    // Called when something that decides the text's extent has changed.
    virtual void TextLayoutChanged() { Repaint(); }

private:
    UnicodeString text_;
    TFont font_;
    TTextAlign text_align_ = taLeading;
    TTextAlign vert_text_align_ = taCenter;
    bool word_wrap_ = false;
    std::set<TStyledSetting> styled_settings_{ssFamily, ssSize, ssStyle, ssFontColor, ssOther};
};

}  // namespace ui
