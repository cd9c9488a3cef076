#include "platform/ui/qt/qt_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <utility>

#include "platform/rtl/core/exception_report.h"
#include "platform/rtl/core/exceptions.h"
#include "platform/ui/qt/x11_window_info.h"

namespace ui::qt {
namespace {

// The report for each failure, set while its guard exists.
std::optional<rtl::UnicodeString> reports[2];

std::optional<rtl::UnicodeString>& ReportFor(DisplayFailure failure)
{
    return reports[static_cast<int>(failure)];
}

[[noreturn]] void EndWithReport(const rtl::UnicodeString& message)
{
    try {
        rtl::Raise<rtl::EDisplayError>(message);
    } catch (...) {
        rtl::WriteExceptionReport(std::current_exception());
    }
    std::_Exit(1);
}

}  // namespace

void KeepQtDiagnosticsOffStandardError()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Checked whenever Qt speaks, not by its words: Qt notices a broken connection in
        // several places and says so in English that may change.
        const auto& lost = ReportFor(DisplayFailure::X11ConnectionLost);
        if (lost && QtX11ConnectionBroken()) EndWithReport(*lost);
        if (type != QtFatalMsg) return;
        if (const auto& failure = ReportFor(DisplayFailure::PlatformStart)) EndWithReport(*failure);
        const QByteArray text = message.toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
    });
}

DisplayFailureGuard::DisplayFailureGuard(DisplayFailure failure, rtl::UnicodeString message)
    : failure_(failure)
{
    ReportFor(failure_) = std::move(message);
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    ReportFor(failure_).reset();
}

}  // namespace ui::qt
