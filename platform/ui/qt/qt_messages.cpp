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

namespace ui::qt {
namespace {

std::optional<rtl::UnicodeString>& PlatformStartFailure()
{
    static std::optional<rtl::UnicodeString> message;
    return message;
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
        if (type != QtFatalMsg) return;
        if (const auto& failure = PlatformStartFailure()) EndWithReport(*failure);
        const QByteArray text = message.toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
    });
}

PlatformStartGuard::PlatformStartGuard(rtl::UnicodeString failure_message)
{
    PlatformStartFailure() = std::move(failure_message);
}

PlatformStartGuard::~PlatformStartGuard()
{
    PlatformStartFailure().reset();
}

}  // namespace ui::qt
