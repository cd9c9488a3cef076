#pragma once
// The settings object: an in-memory settings file that is written back whole when it is freed.
//
// Freeing is explicit, because the write-back can fail and its failure must reach the caller:
// Free() writes the file back and raises what that raises (EFCreateError, EWriteError), then
// releases what the object holds. Destruction alone never touches the file, so an object
// abandoned on the way out of an exception writes nothing behind the caller's back.

#include <utility>

#include "platform/rtl/settings/mem_ini_file.h"

namespace rtl {

class TIniFile : public TMemIniFile {
public:
    explicit TIniFile(UnicodeString file_name) : TMemIniFile(std::move(file_name)) {}
    // Writes the file back, then releases the sections held. The object counts as freed even
    // when the write-back raises, so nothing writes it a second time; a second Free() does
    // nothing.
    void Free();

private:
    bool freed_ = false;
};

}  // namespace rtl
