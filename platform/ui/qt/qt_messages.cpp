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

// Set while the guards of the same names exist.
std::optional<rtl::UnicodeString> platform_start_failure;
std::optional<rtl::UnicodeString> x11_connection_lost;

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
        if (x11_connection_lost && QtX11ConnectionBroken()) EndWithReport(*x11_connection_lost);
        if (type != QtFatalMsg) return;
        if (platform_start_failure) EndWithReport(*platform_start_failure);
        const QByteArray text = message.toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
    });
}

PlatformStartGuard::PlatformStartGuard(rtl::UnicodeString failure_message)
{
    platform_start_failure = std::move(failure_message);
}

PlatformStartGuard::~PlatformStartGuard()
{
    platform_start_failure.reset();
}

X11ConnectionGuard::X11ConnectionGuard(rtl::UnicodeString lost_message)
{
    x11_connection_lost = std::move(lost_message);
}

X11ConnectionGuard::~X11ConnectionGuard()
{
    x11_connection_lost.reset();
}

}  // namespace ui::qt
