/*
 * Holds the single application object and routes window-system events to the forms. CreateForm
 * queues form constructors until Run makes them, shows the first adopted form and enters the
 * backend's loop. Each Deliver method returns at once after termination or while a failed close is
 * ending, and keeps exceptions from the backend by showing them, terminating, or storing them for
 * Run to rethrow.
 */
#include "platform/ui/application.h"

#include <utility>

#include "platform/rtl/components/class_info.h"
#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/core/program.h"

namespace ui {

// Set and cleared only by InitializeApplication and FinalizeApplication; it points at the object
// ApplicationStorage owns.
TApplication* Application = nullptr;

namespace {

std::unique_ptr<TApplication>& ApplicationStorage()
{
    static std::unique_ptr<TApplication> application;
    return application;
}

// Rethrows to learn the type: the framework's own message, a standard exception's what() read as
// UTF-8, anything else an empty message.
UnicodeString MessageOf(const std::exception_ptr& exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const rtl::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return rtl::FromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

}  // namespace

void InitializeApplication(std::unique_ptr<Backend> backend)
{
    ApplicationStorage() = std::make_unique<TApplication>(std::move(backend));
    Application = ApplicationStorage().get();
}

void FinalizeApplication()
{
    ApplicationStorage().reset();
    Application = nullptr;
}

Backend& CurrentBackend()
{
    return Application->GetBackend();
}

const rtl::TClassInfo& TApplication::StaticClass()
{
    static const rtl::TClassInfo info{.name = u"TApplication", .parent = &rtl::TComponent::StaticClass};
    return info;
}

TApplication::TApplication(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

TApplication::~TApplication()
{
    // The forms go while the window system they live in is still there.
    DestroyComponents();
}

void TApplication::AdoptForm(std::unique_ptr<TCommonCustomForm> form, const std::function<void()>& forget)
{
    // The component list owns the form from here, so on failure RemoveComponent frees it after
    // forget clears the caller's reference.
    TCommonCustomForm& adopted = static_cast<TCommonCustomForm&>(InsertComponent(std::move(form)));
    try {
        adopted.LoadLayout();
        adopted.AfterConstruction();
    } catch (...) {
        forget();
        RemoveComponent(adopted);
        throw;
    }
    // The first form adopted becomes the main form.
    if (main_form_ == nullptr) main_form_ = &adopted;
}

void TApplication::Run()
{
    running_ = true;
    try {
        // The registrations are moved out first; a form requested while running_ is set is created
        // at once by CreateForm instead.
        for (const auto& create : std::exchange(registrations_, {}))
            create();
        if (main_form_ != nullptr) main_form_->Show();
    } catch (...) {
        running_ = false;
        throw;
    }
    // A Terminate during form creation skips the loop entirely.
    if (!terminated_) backend_->RunEventLoop();
    running_ = false;
    // An exception stored by DeliverUnguarded surfaces here, after the loop has ended.
    if (fatal_) std::rethrow_exception(std::exchange(fatal_, nullptr));
}

void TApplication::Terminate()
{
    if (terminated_) return;
    terminated_ = true;
    backend_->Quit();
}

void TApplication::HandleException(const std::exception_ptr& exception)
{
    ShowException(MessageOf(exception));
}

void TApplication::ShowException(const UnicodeString& message)
{
    UnicodeString text = message;
    // Appends a period unless the last character is at or below '.' in code order, such as '.',
    // '!' or a space: "Disk full" becomes "Disk full.".
    if (!text.empty() && text.back() > u'.') text += u'.';
    backend_->ShowMessage(text);
}

bool TApplication::HandleCaught(const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        // Exceptions are shown and swallowed; the result tells whether the handler finished.
        HandleException(std::current_exception());
        return false;
    }
}

void TApplication::DeliverNotification(const std::function<void()>& handler) noexcept
{
    if (!Delivering()) return;
    HandleCaught(handler);
}

void TApplication::DeliverCloseRequest(TCommonCustomForm& form, const std::function<void()>& handler) noexcept
{
    if (!Delivering()) return;
    std::exception_ptr failure;
    try {
        handler();
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The window goes first, as the close button asked, and nothing of it runs any more (no
    // tick, no repaint) while the message is up: the message is all that is left.
    ending_ = true;
    form.Hide();
    HandleException(failure);
    rtl::SetExitCode(1);
    Terminate();
}

void TApplication::DeliverUnguarded(const std::function<void()>& handler) noexcept
{
    if (!Delivering()) return;
    try {
        handler();
    } catch (...) {
        // Kept for Run to rethrow; Terminate stops any further delivery.
        fatal_ = std::current_exception();
        Terminate();
    }
}

void TApplication::HandleDefaultKey(TCommonCustomForm& form, const KeyStroke& key)
{
    // Only Control alone counts: any other modifier leaves the key unhandled.
    if (!Delivering() || !key.control || key.alt || key.meta || key.shift) return;
    if (key.key == U'W') {
        // Closing goes through DeliverUnguarded, so its exception ends the loop instead of being
        // shown.
        DeliverUnguarded([&form] { form.Close(); });
    } else if (key.key == U'Q') {
        Terminate();
    }
}

}  // namespace ui
