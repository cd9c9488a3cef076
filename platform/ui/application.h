#pragma once
// The application object: creates the registered forms when it runs, shows the main form,
// runs the event loop and decides what an exception that leaves an event does.

#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "platform/rtl/components/component.h"
#include "platform/ui/backend.h"
#include "platform/ui/form.h"

namespace ui {

class TApplication : public rtl::TComponent {
public:
    explicit TApplication(std::unique_ptr<Backend> backend);
    ~TApplication() override;

    static const rtl::TClassInfo& StaticClass();
    const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

    Backend& GetBackend() { return *backend_; }

    // Nothing to prepare: this program installs no initialization hook.
    void Initialize() {}

    // Before Run, only registers the form class and its reference; Run creates it.
    template <class T>
    void CreateForm(T*& reference);

    // Creates the registered forms, shows the main form and runs the event loop until the
    // application terminates. An exception that ended the loop is raised again from here.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    TCommonCustomForm* MainForm() const { return main_form_; }

    // Shows an exception's message in the message box.
    void HandleException(const std::exception_ptr& exception);
    void ShowException(const UnicodeString& message);

    // Delivery of events from the window system. Exceptions never go back into it:
    // a window notification's exception is shown in the message box and the loop goes on;
    void DeliverNotification(const std::function<void()>& handler) noexcept;
    // a close button whose close fails takes the form's window off the screen, as the user
    // asked, shows the message, then ends the application with exit status 1, since no window
    // would be left to work with;
    void DeliverCloseRequest(TCommonCustomForm& form, const std::function<void()>& handler) noexcept;
    // a timer tick's or default key's exception ends the loop and leaves Run.
    void DeliverUnguarded(const std::function<void()>& handler) noexcept;

    // Ctrl+W closes the form, Ctrl+Q terminates without closing it.
    void HandleDefaultKey(TCommonCustomForm& form, const KeyStroke& key);

private:
    template <class T>
    void CreateFormInstance(T*& reference);
    // Takes ownership of a constructed form, reads its layout and completes its creation;
    // on failure frees it and calls `forget`.
    void AdoptForm(std::unique_ptr<TCommonCustomForm> form, const std::function<void()>& forget);
    bool HandleCaught(const std::function<void()>& handler) noexcept;
    // False once the application is ending: no more events reach the forms.
    bool Delivering() const { return !terminated_ && !ending_; }

    std::unique_ptr<Backend> backend_;
    std::vector<std::function<void()>> registrations_;
    TCommonCustomForm* main_form_ = nullptr;
    bool running_ = false;
    bool terminated_ = false;
    bool ending_ = false;  // a failed close is showing its message before it terminates
    std::exception_ptr fatal_;
};

// The one application object, from InitializeApplication to FinalizeApplication.
extern TApplication* Application;
void InitializeApplication(std::unique_ptr<Backend> backend);
void FinalizeApplication();

// The windowing system the application runs on.
Backend& CurrentBackend();

template <class T>
void TApplication::CreateForm(T*& reference)
{
    auto create = [this, &reference] { CreateFormInstance(reference); };
    if (running_)
        create();
    else
        registrations_.push_back(create);
}

template <class T>
void TApplication::CreateFormInstance(T*& reference)
{
    // The instance is allocated zero-filled and published through `reference` before its
    // constructor runs, so code that reaches the form through it works during creation.
    void* storage = ::operator new(sizeof(T));
    std::memset(storage, 0, sizeof(T));
    reference = static_cast<T*>(storage);
    T* form = nullptr;
    try {
        form = ::new (storage) T();
    } catch (...) {
        ::operator delete(storage);
        reference = nullptr;
        throw;
    }
    AdoptForm(std::unique_ptr<TCommonCustomForm>(form), [&reference] { reference = nullptr; });
}

}  // namespace ui
