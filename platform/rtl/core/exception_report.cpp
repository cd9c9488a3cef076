/*
 * Builds the unhandled-exception report. ExceptionReportBytes rethrows the exception to learn its
 * kind, LocateCode turns a raise address into a module file name and offset through the dynamic
 * loader, and FormatExceptionReport assembles the text and cuts it to length.
 */
#include "platform/rtl/core/exception_report.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/rtl/core/exceptions.h"

namespace rtl {
namespace {

const char16_t kReportPattern[] = u"%s がモジュール %s の %s で発生しました。";
const char16_t kUnknownModule[] = u"<unknown>";

std::string BaseName(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Load address of the main executable (the first object the dynamic loader lists).
const void* MainExecutableBase()
{
    const void* base = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            *static_cast<const void**>(data) = reinterpret_cast<const void*>(info->dlpi_addr);
            // Returning nonzero stops the walk after the first object, so base holds only that
            // object's address.
            return 1;
        },
        &base);
    return base;
}

std::string MainExecutableName()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink does not terminate its text, and a result that fills the buffer may be cut short,
    // so that case gives no name.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
    return BaseName(std::string_view(buffer, static_cast<std::size_t>(length)));
}

UnicodeString HexAddress(std::uint32_t value)
{
    char text[9];
    // Eight upper-case hex digits, zero-padded: offset 0x1A2B prints as 00001A2B; the ninth byte
    // holds the terminator.
    std::snprintf(text, sizeof text, "%08X", value);
    return FromAscii(text);
}

// "std::bad_alloc" rather than the compiler's mangled "St9bad_alloc".
std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // The demangled name is allocated with malloc and freed by the unique_ptr; when demangling
    // fails, the mangled name is used as it stands.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

bool EndsWithDot(std::u16string_view message)
{
    return !message.empty() && message.back() == u'.';
}

}  // namespace

CodeLocation LocateCode(const void* address)
{
    CodeLocation where{kUnknownModule, 0};
    Dl_info info{};
    // A null address, one dladdr cannot place, or a missing module base leaves the module unknown
    // with offset zero.
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return where;

    std::string name;
    if (info.dli_fbase == MainExecutableBase()) {
        name = MainExecutableName();
    } else if (info.dli_fname != nullptr) {
        name = BaseName(info.dli_fname);
    }
    // An empty name, as after a failed readlink, keeps "<unknown>", but the offset is still
    // computed: address 0x7f001234 in a module loaded at 0x7f000000 gives 0x1234.
    if (!name.empty()) where.module_name = FromUtf8(name);
    where.offset = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                              reinterpret_cast<std::uintptr_t>(info.dli_fbase));
    return where;
}

UnicodeString FormatExceptionReport(std::string_view class_name, const CodeLocation& where,
                                    std::u16string_view message)
{
    const UnicodeString name = FromAscii(class_name);
    UnicodeString text = FormatMessage(kReportPattern, {name, where.module_name, HexAddress(where.offset)});
    text += u"\r\n";
    text += message;
    // A message without a final dot gets one; an empty message leaves the second line as a bare
    // CRLF.
    if (!message.empty() && !EndsWithDot(message)) text += u'.';
    text += u"\r\n";

    if (text.size() > kReportBufferLength) {
        text.resize(kReportBufferLength);
        // Never leave half a surrogate pair at the cut.
        if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
    }
    return text;
}

std::string ExceptionReportBytes(const std::exception_ptr& exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const Exception& e) {
        return ToUtf8(FormatExceptionReport(e.ClassName(), LocateCode(e.RaiseAddress()), e.Message()));
    } catch (const std::exception& e) {
        return ToUtf8(
            FormatExceptionReport(ReadableTypeName(typeid(e)), LocateCode(nullptr), FromUtf8(e.what())));
    } catch (...) {
        // A thrown value of any other type has no message or location and is reported as class
        // Exception.
        return ToUtf8(FormatExceptionReport("Exception", LocateCode(nullptr), u""));
    }
}

void WriteExceptionReport(const std::exception_ptr& exception)
{
    const std::string bytes = ExceptionReportBytes(exception);
    // The write is repeated only when a signal interrupts it with EINTR.
    while (write(STDERR_FILENO, bytes.data(), bytes.size()) < 0 && errno == EINTR) {
    }
}

}  // namespace rtl
