#pragma once
// A label: a text control that can fit its size to its text.

#include "platform/ui/text_control.h"

namespace ui {

class TLabel : public TTextControl {
public:
    TLabel();

    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    bool AutoSize() const { return auto_size_; }
    // Switching it on fits the label to its text (and, outside loading, turns word wrap off).
    void SetAutoSize(bool auto_size);

    // A different text refits an auto-sized label; a change of font alone does not.
    void SetText(const UnicodeString& text) override;

    void Loaded() override;

private:
    // Width and height become the text's one-line extent, each rounded and plus 4.
    void FitToText();

    bool auto_size_ = false;
};

}  // namespace ui
