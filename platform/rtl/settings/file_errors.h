#pragma once
// The exceptions of the settings file's input and output, each naming the file by its absolute
// path and the operating system's description of the error number.

#include "platform/rtl/core/ustring.h"

namespace rtl::ini {

// The operating system's description of `error_number`.
UnicodeString ErrorDescription(int error_number);

// EFOpenError: the file exists but cannot be opened or read.
[[noreturn]] void RaiseOpenError(const UnicodeString& path, int error_number);

// EFCreateError: the file cannot be created or opened for writing.
[[noreturn]] void RaiseCreateError(const UnicodeString& path, int error_number);

// EWriteError: the file was opened but its new content could not be put in it.
[[noreturn]] void RaiseWriteError(const UnicodeString& path, int error_number);

}  // namespace rtl::ini
