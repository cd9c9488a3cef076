/*
 * Checks the exception report, a text of two CRLF-ended lines: the first names the exception
 * class, the module and an offset as eight hex digits, and the second holds the message with a
 * full stop appended. The whole text is cut to rtl::kReportBufferLength UTF-16 units without
 * splitting a surrogate pair. Raise records an address inside the test executable, and
 * ExceptionReportBytes gives the same report as UTF-8, using "<unknown>" and 00000000 for
 * exceptions that carry no raise address.
 */
#include "platform/rtl/core/exception_report.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/rtl/core/exceptions.h"

namespace {

using rtl::CodeLocation;
using rtl::FormatExceptionReport;

// The offset 0x0012ABCD shows in the first line as the zero-padded upper-case "0012ABCD".
const CodeLocation kWhere{u"Vorrel", 0x0012ABCD};

TEST(ExceptionReport, TwoCrlfLinesWithClassModuleAndAddress)
{
    EXPECT_EQ(FormatExceptionReport("EFCreateError", kWhere, u"作成できません"),
              u"EFCreateError がモジュール Vorrel の 0012ABCD で発生しました。\r\n作成できません.\r\n");
}

TEST(ExceptionReport, FullStopRule)
{
    struct Case {
        std::u16string message;
        std::u16string second_line;
    };
    // Only a trailing ASCII "." stops the full stop from being appended.
    const Case cases[] = {
        {u"done.", u"done."},         // already ends with "."
        {u"終わり。", u"終わり。."},  // an ideographic full stop is no "."
        {u"why?", u"why?."},
        {u"", u""},  // an empty message leaves the line empty
    };
    for (const Case& c : cases) {
        const std::u16string text = FormatExceptionReport("Exception", kWhere, c.message);
        // Everything after the first CRLF is compared, so the second line's own CRLF is checked as
        // well.
        const auto first_end = text.find(u"\r\n");
        ASSERT_NE(first_end, std::u16string::npos);
        EXPECT_EQ(text.substr(first_end + 2), c.second_line + u"\r\n") << rtl::ToUtf8(c.message);
    }
}

TEST(ExceptionReport, CutToTheBufferLength)
{
    // The cut falls inside the 2000-unit message, so the final CRLF is lost and the text ends on
    // 'x'.
    const std::u16string text = FormatExceptionReport("Exception", kWhere, std::u16string(2000, u'x'));
    EXPECT_EQ(text.size(), rtl::kReportBufferLength);
    EXPECT_EQ(text.back(), u'x');
}

TEST(ExceptionReport, CutNeverSplitsASurrogatePair)
{
    const std::u16string head = FormatExceptionReport("Exception", kWhere, u"");
    const std::size_t header = head.size() - 2;  // first line and its CRLF
    // Put a surrogate pair across the cut.
    std::u16string message(rtl::kReportBufferLength - header - 1, u'x');
    // With header H and buffer length L, the x's fill units H to L-2 and the high surrogate lands
    // on unit L-1 with its low half beyond the cut. Dropping the whole pair leaves L-1 units
    // ending in 'x'.
    message += u"\U0001F600tail";
    const std::u16string text = FormatExceptionReport("Exception", kWhere, message);
    EXPECT_EQ(text.size(), rtl::kReportBufferLength - 1);
    EXPECT_EQ(text.back(), u'x');
}

// Kept out of line so RaiseHere has an address of its own to compare the recorded raise address
// against.
[[gnu::noinline]] void RaiseHere()
{
    rtl::Raise<rtl::EResNotFound>(u"TForm1 リソースが見つかりません");
}

TEST(ExceptionReport, RaiseRecordsAnAddressInsideThisExecutable)
{
    try {
        RaiseHere();
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.ClassName(), "EResNotFound");
        // LocateCode turns an address into its module's name and an offset from that module's
        // start, so both offsets below are in the same module.
        const CodeLocation where = rtl::LocateCode(e.RaiseAddress());
        EXPECT_EQ(where.module_name, u"rtl_core_tests");
        EXPECT_NE(where.offset, 0u);
        const CodeLocation function = rtl::LocateCode(reinterpret_cast<const void*>(&RaiseHere));
        // The raising code lies within RaiseHere, a few bytes after its start.
        EXPECT_GT(where.offset, function.offset);
        EXPECT_LT(where.offset, function.offset + 64);
    }
}

TEST(ExceptionReport, BytesAreUtf8)
{
    try {
        RaiseHere();
    } catch (...) {
        // The offset varies between builds, so only the start and the end of the bytes are
        // checked; rfind at position 0 acts as a starts-with test.
        const std::string bytes = rtl::ExceptionReportBytes(std::current_exception());
        EXPECT_EQ(bytes.rfind(
                      "EResNotFound \xE3\x81\x8C\xE3\x83\xA2\xE3\x82\xB8\xE3\x83\xA5\xE3\x83\xBC\xE3\x83\xAB "
                      "rtl_core_tests \xE3\x81\xAE ",
                      0),
                  0u)
            << bytes;
        EXPECT_TRUE(
            bytes.ends_with("TForm1 "
                            "\xE3\x83\xAA\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9\xE3\x81\x8C\xE8\xA6\x8B\xE3\x81"
                            "\xA4\xE3\x81\x8B\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93.\r\n"));
    }
}

TEST(ExceptionReport, OtherExceptionsGiveTheirReadableClassNameAndAnUnknownPlace)
{
    try {
        throw std::runtime_error("no timer");
    } catch (...) {
        // A std::runtime_error has no raise address: the module is "<unknown>", the offset is
        // 00000000, and the second line is what() plus a full stop.
        EXPECT_EQ(
            rtl::ExceptionReportBytes(std::current_exception()),
            "std::runtime_error \xE3\x81\x8C\xE3\x83\xA2\xE3\x82\xB8\xE3\x83\xA5\xE3\x83\xBC\xE3\x83\xAB "
            "<unknown> \xE3\x81\xAE 00000000 \xE3\x81\xA7\xE7\x99\xBA\xE7\x94\x9F\xE3\x81\x97\xE3\x81\xBE"
            "\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82\r\nno timer.\r\n");
    }
}

}  // namespace
