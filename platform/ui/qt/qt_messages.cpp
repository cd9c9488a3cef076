#include "platform/ui/qt/qt_messages.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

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

std::optional<rtl::UnicodeString>& X11ConnectionLost()
{
    static std::optional<rtl::UnicodeString> message;
    return message;
}

// Asked whenever Qt has something to say, rather than recognising its words: Qt notices a
// broken connection in several places and says so in English that may change.
bool X11ConnectionBroken()
{
    if (qGuiApp == nullptr) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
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
        if (const auto& lost = X11ConnectionLost(); lost && X11ConnectionBroken()) EndWithReport(*lost);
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

X11ConnectionGuard::X11ConnectionGuard(rtl::UnicodeString lost_message)
{
    X11ConnectionLost() = std::move(lost_message);
}

X11ConnectionGuard::~X11ConnectionGuard()
{
    X11ConnectionLost().reset();
}

}  // namespace ui::qt
