#pragma once
// The report of an exception that reached the program's catch-all: two CRLF-ended lines on
// standard error, UTF-8, written in one write.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl {

// Where a piece of code lies: the file name (no directory) of the executable or shared
// library that holds it, and its offset from that module's load address.
struct CodeLocation {
    UnicodeString module_name;  // "<unknown>" when it cannot be determined
    std::uint32_t offset = 0;
};
CodeLocation LocateCode(const void* address);

// The report's text, cut to the run-time library's buffer of kReportBufferLength characters.
constexpr std::size_t kReportBufferLength = 1025;
UnicodeString FormatExceptionReport(std::string_view class_name, const CodeLocation& where,
                                    std::u16string_view message);

// The report's bytes for an exception caught by `catch (...)`.
std::string ExceptionReportBytes(const std::exception_ptr& exception);

// Writes the report to standard error.
void WriteExceptionReport(const std::exception_ptr& exception);

}  // namespace rtl
