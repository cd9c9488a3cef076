// The smallest Qt Widgets clock there is: a label in the default font whose text a 500 ms timer
// sets to the time, so that it changes once a second. What ticking costs in Qt at all.

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Label clock"));
    label.resize(200, 160);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label,
                     [&label] { label.setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); });
    timer.start(500);
    label.show();
    return QApplication::exec();
}
