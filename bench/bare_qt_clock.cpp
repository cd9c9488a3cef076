// The least a Qt 6 widget clock needs: a window of the same size that draws the time and the
// marker in the same font and refreshes twice a second. The yardstick for Vorrel's own cost.

#include <QApplication>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class Clock final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        const QTime now = QTime::currentTime();
        QPainter painter(this);
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(height() / 10 * 5);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                         now.toString(QStringLiteral("hh:mm:ss")));
        font.setPixelSize(height() / 10 * 5 / 2);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         now.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Clock clock;
    clock.setWindowTitle(QStringLiteral("Clock"));
    clock.resize(200, 160);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &clock, [&clock] { clock.update(); });
    timer.start(500);
    clock.show();
    return QApplication::exec();
}
