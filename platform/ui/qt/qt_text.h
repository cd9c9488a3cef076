#pragma once
// UTF-16 text between the run-time library and Qt; both are UTF-16, so nothing is lost,
// lone surrogates included.

#include <QString>

#include "platform/rtl/core/ustring.h"

namespace ui::qt {

inline QString ToQString(const rtl::UnicodeString& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui::qt
