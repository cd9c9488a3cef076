/*
 * Derives the settings path by giving argument zero the extension .ini.
 */
#include "platform/rtl/settings/settings_path.h"

#include "platform/rtl/core/file_names.h"
#include "platform/rtl/core/program.h"

namespace rtl {

UnicodeString SettingsPath()
{
    return ChangeFileExt(ParamStr(0), u".ini");
}

}  // namespace rtl
