/*
 * Implements TTextControl, which registers its text, font, two alignments, word wrap and styled
 * groups for streaming through StaticClass; each setter ignores an unchanged value and otherwise
 * repaints or calls TextLayoutChanged. Paint, SetText and callers outside all get the drawn text
 * from Run, which takes ResolvedTextSettings (StyleTextSettings overlaid with the control's own
 * values, group by group) and maps the alignments to the backend's.
 */
#include "platform/ui/text_control.h"

#include <array>

#include "platform/rtl/components/class_info.h"
#include "platform/ui/form.h"

namespace ui {

namespace {

// Both TextAlign and VertTextAlign stream with these names, so the vertical setting is also
// written as taLeading, taCenter or taTrailing.
const std::array<rtl::EnumName<TTextAlign>, 3> kTextAlignNames{
    {{u"taCenter", taCenter}, {u"taLeading", taLeading}, {u"taTrailing", taTrailing}}};
const std::array<rtl::EnumName<TStyledSetting>, 5> kStyledSettingNames{{{u"ssFamily", ssFamily},
                                                                        {u"ssSize", ssSize},
                                                                        {u"ssStyle", ssStyle},
                                                                        {u"ssFontColor", ssFontColor},
                                                                        {u"ssOther", ssOther}}};

// taLeading, and any value outside the three cases, ends at the Leading return after the switch.
TextAlign ToBackendAlign(TTextAlign align)
{
    switch (align) {
        case taCenter:
            return TextAlign::Center;
        case taTrailing:
            return TextAlign::Trailing;
        case taLeading:
            break;
    }
    return TextAlign::Leading;
}

}  // namespace

TextSettings StyleTextSettings()
{
    // The style's defaults are size 12, neither bold nor italic, leading horizontally, centred
    // vertically and not wrapped.
    return {FontRequest{12, false, false}, taLeading, taCenter, false};
}

const rtl::TClassInfo& TTextControl::StaticClass()
{
    static const rtl::TClassInfo info{
        .name = u"TTextControl",
        .parent = &TControl::StaticClass,
        .properties = {
            rtl::StringProperty(u"Text", &TTextControl::SetText),
            rtl::ObjectProperty(u"Font", static_cast<TFont& (TTextControl::*)()>(&TTextControl::Font)),
            rtl::EnumProperty<TTextControl, TTextAlign>(u"TextAlign", &TTextControl::SetTextAlign,
                                                        kTextAlignNames),
            rtl::EnumProperty<TTextControl, TTextAlign>(u"VertTextAlign", &TTextControl::SetVertTextAlign,
                                                        kTextAlignNames),
            rtl::BooleanProperty(u"WordWrap", &TTextControl::SetWordWrap),
            rtl::SetProperty<TTextControl, TStyledSetting>(
                u"StyledSettings", &TTextControl::SetStyledSettings, kStyledSettingNames)}};
    return info;
}

TTextControl::TTextControl()
{
    // Any change to the font, size or style, goes through TextLayoutChanged, as it can change the
    // text's extent.
    font_.SetOnChanged([this] { TextLayoutChanged(); });
}

void TTextControl::SetText(const UnicodeString& text)
{
    if (text == text_) return;
    // The old run has to be taken before text_ is assigned, as Run reads text_; without a parent
    // nothing is invalidated.
    const TextRun before = Run();
    text_ = text;
    // Only the text changed: the window repaints what differs between the two, a digit or two
    // of a clock, rather than all of it.
    if (Parent() != nullptr) Parent()->InvalidateText(before, Run());
}

void TTextControl::SetTextAlign(TTextAlign align)
{
    if (align == text_align_) return;
    text_align_ = align;
    Repaint();
}

void TTextControl::SetVertTextAlign(TTextAlign align)
{
    if (align == vert_text_align_) return;
    vert_text_align_ = align;
    Repaint();
}

void TTextControl::SetWordWrap(bool word_wrap)
{
    if (word_wrap == word_wrap_) return;
    word_wrap_ = word_wrap;
    TextLayoutChanged();
}

void TTextControl::SetStyledSettings(const std::set<TStyledSetting>& settings)
{
    if (settings == styled_settings_) return;
    styled_settings_ = settings;
    TextLayoutChanged();
}

TextSettings TTextControl::ResolvedTextSettings() const
{
    TextSettings settings = StyleTextSettings();
    // A group counts as the control's own when it is absent from styled_settings_; with the
    // default set of all five groups the result equals StyleTextSettings.
    const auto own = [this](TStyledSetting group) { return !styled_settings_.contains(group); };
    // For example, with StyledSettings of {ssFamily, ssFontColor, ssOther} the size and bold or
    // italic come from font_, while both alignments and word wrap still come from the style.
    if (own(ssSize)) settings.font.size = font_.Size();
    if (own(ssStyle)) {
        settings.font.bold = font_.Style().contains(fsBold);
        settings.font.italic = font_.Style().contains(fsItalic);
    }
    // ssOther covers both alignments and word wrap together.
    if (own(ssOther)) {
        settings.horizontal = text_align_;
        settings.vertical = vert_text_align_;
        settings.word_wrap = word_wrap_;
    }
    return settings;
}

TextRun TTextControl::Run() const
{
    const TextSettings settings = ResolvedTextSettings();
    return {BoundsRect(),
            text_,
            settings.font,
            ToBackendAlign(settings.horizontal),
            ToBackendAlign(settings.vertical),
            settings.word_wrap};
}

void TTextControl::Paint(Painter& painter)
{
    painter.DrawText(Run());
}

}  // namespace ui
