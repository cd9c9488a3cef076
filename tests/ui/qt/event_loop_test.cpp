// The event loop, the message box and what happens after Quit.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/ui/qt/qt_backend.h"
#include "tests/ui/qt/qt_backend_fixture.h"

namespace qt_backend_test {
namespace {

using EventLoopTest = QtBackendTest;

// Ends a loop the backend failed to end, so a fault fails the test instead of hanging it.
class Backstop {
public:
    Backstop()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            fired_ = true;
            QCoreApplication::exit(1);
        });
        timer_.start(5000);
    }
    bool Fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// What a message box looked like when a user dismissed it with OK.
struct DismissedBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
};

// Waits for the next modal message box and presses its OK button.
void DismissNextMessageBox(DismissedBox& record)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, &record] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        record = {box->windowTitle(), box->text(), box->textFormat(), box->standardButtons(), true};
        poll->deleteLater();
        box->button(QMessageBox::Ok)->click();
    });
    poll->start(10);
}

// A paint through the X server's shared memory ends in a round trip to the server: one more
// wake-up of two threads at every tick. The backend paints through the socket unless the user
// chose otherwise.
TEST(BackendStart, PaintsReachTheServerThroughTheSocketUnlessTheUserChoseOtherwise)
{
    for (const char* chosen : {static_cast<const char*>(nullptr), "0"}) {
        if (chosen != nullptr)
            setenv("QT_XCB_NO_MITSHM", chosen, 1);
        else
            unsetenv("QT_XCB_NO_MITSHM");
        const std::unique_ptr<ui::Backend> backend = ui::qt::CreateBackend("ui_qt_tests");
        EXPECT_STREQ(std::getenv("QT_XCB_NO_MITSHM"), chosen != nullptr ? chosen : "1");
    }
    unsetenv("QT_XCB_NO_MITSHM");
}

TEST_F(EventLoopTest, QuitBeforeTheLoopRunsMakesItReturnAtOnce)
{
    Backstop backstop;
    backend().Quit();
    backend().RunEventLoop();
    EXPECT_FALSE(backstop.Fired());
}

TEST_F(EventLoopTest, QuitFromATickEndsTheLoopAndNothingCallsBackAfterwards)
{
    RecordingEvents events;
    int paints = 0;
    events.on_paint = [&](ui::Painter& painter) {
        ++paints;
        painter.FillBackground();
    };
    auto window = backend().CreateNativeWindow(events);
    window->SetFrame({100, 80, 300, 200});
    window->Show();
    QWidget& widget = OnlyWindowWidget();

    int ticks = 0;
    auto timer = backend().StartTimer(5, [&] {
        ++ticks;
        backend().Quit();
    });
    Backstop backstop;
    backend().RunEventLoop();
    ASSERT_FALSE(backstop.Fired());
    EXPECT_EQ(ticks, 1);

    events.log.clear();
    const int paints_before = paints;
    QTest::keyClick(&widget, Qt::Key_W, Qt::ControlModifier);
    widget.windowHandle()->close();
    widget.move(300, 300);
    widget.grab();
    Pump(50ms);

    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(events.log.empty()) << events.log.front();
    EXPECT_EQ(paints, paints_before);
}

TEST_F(EventLoopTest, TheMessageBoxShowsTheTextAsItIsWithOneOkButtonAndReturnsWhenDismissed)
{
    DismissedBox box;
    DismissNextMessageBox(box);
    Backstop backstop;

    backend().ShowMessage(u"<b>Disk full</b> & 時計.");

    ASSERT_TRUE(box.seen);
    EXPECT_FALSE(backstop.Fired());
    EXPECT_EQ(box.text, QString::fromUtf8("<b>Disk full</b> & 時計."));
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.title, QStringLiteral("Vorrel"));
}

TEST_F(EventLoopTest, ClosingAMessageBoxWithNoWindowShownLeavesTheLoopRunning)
{
    // After a failed close the program runs on without a window until it is told to quit.
    DismissedBox box;
    int ticks = 0;
    auto timer = backend().StartTimer(20, [&] {
        if (++ticks == 1) {
            DismissNextMessageBox(box);
            backend().ShowMessage(u"Cannot write the settings file.");
        } else {
            backend().Quit();
        }
    });
    Backstop backstop;
    backend().RunEventLoop();

    EXPECT_TRUE(box.seen);
    EXPECT_FALSE(backstop.Fired());
    EXPECT_EQ(ticks, 2);
}

TEST_F(EventLoopTest, AnExceptionFromACallbackEndsTheProgramRatherThanCrossQt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto timer = backend().StartTimer(1, [] { throw std::runtime_error("from a tick"); });
            try {
                backend().RunEventLoop();
            } catch (...) {
                std::_Exit(3);  // it crossed Qt's event loop
            }
            std::_Exit(4);
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
}  // namespace qt_backend_test
