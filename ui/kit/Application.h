#pragma once

#include <QEventLoop>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;

namespace cofferly {

class TForm;

// The program's application object, over the QApplication that must exist beside it: its title,
// its command line, its forms, the event loop and the top-level error box. One at a time.
class TApplication {
public:
    // Shows a configured box modally; replaced in tests to answer the box without a modal loop
    // (a question is answered by clicking one of its buttons, or none for No).
    using TMessagePresenter = std::function<void(QMessageBox&)>;

    // arguments is the command line as the system handed it over, the program's path first.
    TApplication(const QString& title, std::vector<std::string> arguments);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication& Instance();

    const QString& Title() const { return title_; }
    // Empty when the program was started without one.
    std::string FirstArgument() const;

    // Forms are created in order; the first one becomes the main form. The application owns them
    // and destroys them, the last first, when it is destroyed.
    template <class T, class... TArgs> T& CreateForm(TArgs&&... args) {
        auto form = std::make_unique<T>(*this, std::forward<TArgs>(args)...);
        T& created = *form;
        forms_.push_back(std::move(form));
        return created;
    }
    TForm* MainForm() const;
    template <class T> T* FindForm() const {
        for (const auto& form : forms_) {
            if (auto* found = dynamic_cast<T*>(form.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Shows the main form, named by the title in the task bar, and handles events until the
    // application is told to end. Returns the program's exit code.
    int Run();
    // Handles every pending event, and those that arise meanwhile, then returns.
    void ProcessEvents();
    // The program ends once control is back in Run's loop: a handler still running goes on.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The top-level error box: stop icon, one OK button, the title, the message and a full stop.
    void ShowException(const std::exception& error);
    // A question with the title, the text, Yes and No, of which No is the default and the answer
    // to Escape: true only when the user chose Yes.
    bool Ask(const QString& text);
    void SetMessagePresenter(TMessagePresenter presenter);

private:
    QString title_;
    std::vector<std::string> arguments_;
    std::vector<std::unique_ptr<TForm>> forms_;
    QEventLoop* loop_ = nullptr;
    bool terminated_ = false;
    TMessagePresenter messagePresenter_;
};

} // namespace cofferly
