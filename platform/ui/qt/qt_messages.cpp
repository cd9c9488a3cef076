#include "platform/ui/qt/qt_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace ui::qt {

void KeepQtDiagnosticsOffStandardError()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg) return;
        const QByteArray text = message.toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
    });
}

}  // namespace ui::qt
