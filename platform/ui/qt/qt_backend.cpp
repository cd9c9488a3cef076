#include "platform/ui/qt/qt_backend.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMessageBox>

#include <malloc.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/core/exceptions.h"
#include "platform/ui/qt/backend_context.h"
#include "platform/ui/qt/native_window.h"
#include "platform/ui/qt/platform_choice.h"
#include "platform/ui/qt/qt_messages.h"
#include "platform/ui/qt/system_timers.h"
#include "platform/ui/qt/text_font.h"
#include "platform/ui/qt/x11_display_probe.h"

namespace ui::qt {
namespace {

constexpr const char* kApplicationName = "Vorrel";
constexpr const char* kFallbackProgramName = "vorrel";
// glibc's default mmap threshold, which it would otherwise raise as large buffers are freed.
constexpr int kLargestHeapAllocation = 128 * 1024;

// The command line Qt sees: the program name and, when we chose one, the platform; none of
// the user's arguments.
std::vector<std::string> QtArguments(const char* program_name, const std::string& platform)
{
    std::vector<std::string> arguments{
        program_name != nullptr && *program_name != '\0' ? program_name : kFallbackProgramName};
    if (!platform.empty()) arguments.insert(arguments.end(), {"-platform", platform});
    return arguments;
}

std::vector<char*> ArgvOf(std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

// Whichever platform Qt ends up failing on, the program ends with the report, not an abort.
QApplication StartQt(int& argc, char** argv, const WindowingEnvironment& environment)
{
    DisplayFailureGuard guard(DisplayFailure::PlatformStart, DescribePlatformStartFailure(environment));
    return QApplication(argc, argv);
}

class QtBackend final : public Backend {
public:
    QtBackend(const char* program_name, const std::string& platform, const WindowingEnvironment& environment)
        : arguments_(QtArguments(program_name, platform)),
          argv_(ArgvOf(arguments_)),
          application_(StartQt(argc_, argv_.data(), environment))
    {
        QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
        // Closing windows is the framework's business; a message box closing while the main
        // window is hidden must not end the loop behind its back.
        QApplication::setQuitOnLastWindowClosed(false);
        context_->x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        if (context_->x11)
            lost_display_guard_.emplace(DisplayFailure::X11ConnectionLost,
                                        DescribeLostDisplay(environment.x11_display));
    }

    ~QtBackend() override
    {
        timers_.reset();
        // Windows destroyed from inside their own handlers were handed to deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<NativeWindow> CreateNativeWindow(WindowEvents& events) override
    {
        return std::make_unique<QtNativeWindow>(events, context_);
    }

    std::unique_ptr<SystemTimer> StartTimer(std::uint32_t interval_ms, std::function<void()> fired) override
    {
        return TimerHost::Start(timers_, interval_ms, std::move(fired));
    }

    SizeF MeasureText(const UnicodeString& text, const FontRequest& font) override
    {
        const ScaledFont scaled = FontFor(font, nullptr);
        const QSizeF extent =
            QFontMetricsF(scaled.font).size(Qt::TextSingleLine, ToQString(text)) * scaled.scale;
        return {static_cast<float>(extent.width()), static_cast<float>(extent.height())};
    }

    void ShowMessage(const UnicodeString& message) override
    {
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationName), QString(),
                        QMessageBox::Ok);
        // The message is shown as it stands, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(ToQString(message));
        box.exec();
    }

    void RunEventLoop() override
    {
        if (context_->quitting) return;
        QApplication::exec();
    }

    void Quit() override
    {
        context_->quitting = true;
        QCoreApplication::exit(0);
    }

private:
    // QApplication keeps references to the count and the vector: they live as long as it does.
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_ = static_cast<int>(arguments_.size());
    QApplication application_;
    std::optional<DisplayFailureGuard> lost_display_guard_;
    std::shared_ptr<BackendContext> context_ = std::make_shared<BackendContext>();
    std::shared_ptr<TimerHost> timers_ = std::make_shared<TimerHost>(context_);
};

}  // namespace

std::unique_ptr<Backend> CreateBackend(const char* program_name)
{
    if (QCoreApplication::instance() != nullptr) throw std::logic_error("a Qt application exists already");
    KeepQtDiagnosticsOffStandardError();
    // A shared-memory backing store waits for the X server after each paint: one more wake-up
    // of two threads a second. Through the socket, a small repaint costs little.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    // Every resize frees a window-sized backing store; left to itself, glibc then raises its
    // mmap threshold past such sizes and keeps what later ones free in the heap, megabytes
    // that a window returned to its size never gives back. A fixed threshold keeps pixel
    // buffers mapped, so freeing them returns them.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapAllocation);
    const WindowingEnvironment environment = ReadWindowingEnvironment();
    const PlatformChoice choice = ChoosePlatform(environment, X11DisplayAnswers);
    if (choice.failure) rtl::Raise<rtl::EDisplayError>(*choice.failure);
    return std::make_unique<QtBackend>(program_name, choice.platform, environment);
}

}  // namespace ui::qt
