#pragma once
// The run-time library's exception classes. Each knows its class name (the unhandled-exception
// report prints it) and the address of the code that raised it; raise them with Raise<E>(...)
// so that address is recorded.

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/rtl/core/ustring.h"

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(UnicodeString message);

    virtual std::string_view ClassName() const { return "Exception"; }
    const UnicodeString& Message() const { return message_; }

    // Address of the code that raised the exception; null when it was thrown without Raise.
    const void* RaiseAddress() const { return raise_address_; }
    void SetRaiseAddress(const void* address) { raise_address_ = address; }

    const char* what() const noexcept override { return what_.c_str(); }

private:
    UnicodeString message_;
    std::string what_;
    const void* raise_address_ = nullptr;
};

#define RTL_EXCEPTION_CLASS(Name, Base)                               \
    class Name : public Base {                                        \
    public:                                                           \
        using Base::Base;                                             \
        std::string_view ClassName() const override { return #Name; } \
    }

RTL_EXCEPTION_CLASS(EResNotFound, Exception);
RTL_EXCEPTION_CLASS(EConvertError, Exception);
RTL_EXCEPTION_CLASS(EStreamError, Exception);
RTL_EXCEPTION_CLASS(EFileStreamError, EStreamError);
RTL_EXCEPTION_CLASS(EFOpenError, EFileStreamError);
RTL_EXCEPTION_CLASS(EFCreateError, EFileStreamError);
RTL_EXCEPTION_CLASS(EFilerError, EStreamError);
RTL_EXCEPTION_CLASS(EReadError, EFilerError);
RTL_EXCEPTION_CLASS(EWriteError, EFilerError);
RTL_EXCEPTION_CLASS(EClassNotFound, EFilerError);
RTL_EXCEPTION_CLASS(EPropertyError, Exception);
// The windowing system cannot be reached (no display, or none that answers).
RTL_EXCEPTION_CLASS(EDisplayError, Exception);

#undef RTL_EXCEPTION_CLASS

// Throws E(args...) carrying the address of the caller, the code that raised it.
// Kept out of line so that the return address is the raising code's.
template <class E, class... Args>
[[noreturn]] [[gnu::noinline]] void Raise(Args&&... args)
{
    E exception(std::forward<Args>(args)...);
    exception.SetRaiseAddress(__builtin_extract_return_addr(__builtin_return_address(0)));
    throw exception;
}

// Substitutes each "%s" of a message template in turn (the run-time library's messages
// carry their placeholders in this form).
UnicodeString FormatMessage(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

}  // namespace rtl
