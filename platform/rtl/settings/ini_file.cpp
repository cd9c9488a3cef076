/*
 * The guard's destructor clears the sections whether UpdateFile returns or raises.
 */
#include "platform/rtl/settings/ini_file.h"

namespace rtl {

void TIniFile::Free()
{
    if (freed_) return;
    freed_ = true;
    struct ReleaseOnExit {
        TIniFile& ini;
        ~ReleaseOnExit() { ini.Clear(); }
    } release{*this};
    UpdateFile();
}

}  // namespace rtl
