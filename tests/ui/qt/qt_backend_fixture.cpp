/*
 * Implements the shared Qt test fixture. It gives gtest readable printers for Rect and Margins,
 * and helpers that build text runs and the matching QFont. It also provides a WindowEvents
 * recorder that appends each event to a text log, and a fixture that creates a fresh backend per
 * test and drives the Qt event loop. Describe is shared by the Rect printer and the frame log
 * entries, so failures and logs read alike.
 */
#include "tests/ui/qt/qt_backend_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <sstream>

#include "platform/ui/qt/qt_backend.h"

namespace ui {

// Declared in namespace ui beside Rect, so gtest finds it by argument-dependent lookup.
void PrintTo(const Rect& frame, std::ostream* out)
{
    *out << qt_backend_test::Describe(frame);
}

void PrintTo(const Margins& margins, std::ostream* out)
{
    *out << "margins " << margins.left << ',' << margins.top << ',' << margins.right << ',' << margins.bottom;
}

}  // namespace ui

namespace qt_backend_test {

// Left 1, top 2, width 3, height 4 becomes "1,2 3x4".
std::string Describe(const ui::Rect& frame)
{
    std::ostringstream text;
    text << frame.left << ',' << frame.top << ' ' << frame.width << 'x' << frame.height;
    return text.str();
}

ui::TextRun MakeRun(ui::UnicodeString text, float size, ui::RectF bounds, ui::TextAlign horizontal,
                    ui::TextAlign vertical, bool word_wrap)
{
    ui::TextRun run;
    run.text = std::move(text);
    run.font.size = size;
    run.bounds = bounds;
    run.horizontal = horizontal;
    run.vertical = vertical;
    run.word_wrap = word_wrap;
    return run;
}

QFont QtFontOfSize(float size, const QPaintDevice& device, bool bold, bool italic)
{
    QFont font(QStringLiteral("Helvetica"));
    // Whole sizes become pixel sizes. Fractional ones become the point size giving that many
    // pixels, e.g. 7.5 at 96 dpi gives 7.5 × 72 / 96 = 5.625 points.
    if (size == std::floor(size))
        font.setPixelSize(static_cast<int>(size));
    else
        font.setPointSizeF(size * 72.0 / device.logicalDpiY());
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void RecordingEvents::FrameChanged(ui::Rect frame)
{
    log.push_back("frame " + Describe(frame));
}

void RecordingEvents::FrameExtentsChanged()
{
    log.push_back("extents");
}

void RecordingEvents::CloseRequested()
{
    log.push_back("close");
    // The callback runs after the entry is logged, so it already sees "close" at the end of the
    // log.
    if (on_close) on_close();
}

void RecordingEvents::KeyPressed(const ui::KeyStroke& key)
{
    // The stroke itself is kept here; the log only notes that one arrived.
    keys.push_back(key);
    log.push_back("key");
}

void RecordingEvents::Paint(ui::Painter& painter)
{
    if (on_paint)
        on_paint(painter);
    else
        painter.FillBackground();
}

void QtBackendTest::SetUp()
{
    // Each test gets its own backend, so no window or timer state carries over.
    backend_ = ui::qt::CreateBackend("ui_qt_tests");
}

void QtBackendTest::TearDown()
{
    // Destroys the backend before the next test's SetUp creates another.
    backend_.reset();
}

QWidget& QtBackendTest::OnlyWindowWidget()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Zero or several windows throw, so a test never inspects the wrong widget.
    if (windows.size() != 1) throw std::logic_error("expected exactly one top-level widget");
    return *windows.front();
}

ui::Margins QtBackendTest::PlatformFrameMargins()
{
    QWidget bare;
    // winId creates the native window, without which windowHandle is null and there are no
    // platform margins to read.
    bare.winId();
    const QMargins margins = bare.windowHandle()->frameMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

void QtBackendTest::Pump(std::chrono::milliseconds duration)
{
    // qWait processes events until the duration has passed.
    QTest::qWait(static_cast<int>(duration.count()));
}

bool QtBackendTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    // qWaitFor returns true as soon as done holds, false once the timeout passes first.
    return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
}

}  // namespace qt_backend_test
