#pragma once
// Where the program keeps its settings: beside the name it was started under.

#include "platform/rtl/core/ustring.h"

namespace rtl {

// Argument zero of the process, exactly as received (a relative name stays relative and is
// resolved against the working directory of each access), with its extension replaced by
// ".ini", or ".ini" appended when it has none.
UnicodeString SettingsPath();

}  // namespace rtl
