#include "platform/rtl/settings/file_errors.h"

#include <cstring>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/file_names.h"

namespace rtl::ini {
namespace {

// The run-time library's messages, placeholders and blanks included.
constexpr char16_t kOpenErrorPattern[] = u"ファイル %s は開けません。 %s ";
constexpr char16_t kCreateErrorPattern[] = u"ファイル \"%s\" を作成できません。%s";
constexpr char16_t kWriteErrorPattern[] = u"ファイル \"%s\" に書き込めません。%s";

UnicodeString Message(std::u16string_view pattern, const UnicodeString& path, int error_number)
{
    return FormatMessage(pattern, {ExpandFileName(path), ErrorDescription(error_number)});
}

}  // namespace

UnicodeString ErrorDescription(int error_number)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    const char* description = strerror_r(error_number, buffer, sizeof buffer);
    return FromUtf8(description);
}

void RaiseOpenError(const UnicodeString& path, int error_number)
{
    Raise<EFOpenError>(Message(kOpenErrorPattern, path, error_number));
}

void RaiseCreateError(const UnicodeString& path, int error_number)
{
    Raise<EFCreateError>(Message(kCreateErrorPattern, path, error_number));
}

void RaiseWriteError(const UnicodeString& path, int error_number)
{
    Raise<EWriteError>(Message(kWriteErrorPattern, path, error_number));
}

}  // namespace rtl::ini
