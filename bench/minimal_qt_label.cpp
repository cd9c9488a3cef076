// The smallest Qt Widgets clock there is: a label whose text a 500 ms timer sets to the time,
// so that it changes once a second. What ticking costs in Qt at all.
//
// Usage: minimal_qt_label [PIXELS] [-geometry WxH+X+Y]
// PIXELS gives the digits that pixel size in Helvetica, the face Vorrel draws with, so the
// two can be compared at the same size; without it the label keeps Qt's default font.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Qt takes its own options (-geometry) out of argv here.
    QApplication application(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Label clock"));
    label.setAlignment(Qt::AlignCenter);
    if (argc > 1) {
        QFont font(QStringLiteral("Helvetica"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(std::max(1, std::atoi(argv[1])));
        label.setFont(font);
    }
    label.resize(200, 160);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label,
                     [&label] { label.setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); });
    timer.start(500);
    label.show();
    return QApplication::exec();
}
