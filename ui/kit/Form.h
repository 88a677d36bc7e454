#pragma once

#include "ui/kit/Layout.h"

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>

namespace cofferly {

class TApplication;

// A top-level window built from its layout table. Closing the main form tells the application to
// end and leaves the window as it is; closing any other form hides it.
class TForm : public QWidget {
    Q_OBJECT

public:
    TForm(TApplication& application, const TFormLayout& layout);

    // The control of that name, as laid out; throws std::logic_error for a name not in the table.
    template <class T> T& Control(const char* name) const {
        if (auto* control = findChild<T*>(QString::fromLatin1(name))) {
            return *control;
        }
        throw std::logic_error(std::string("no control named ") + name);
    }

    TBorderStyle BorderStyle() const { return borderStyle_; }
    // Changes the frame of a shown form in place: it keeps its place and its outer size.
    void SetBorderStyle(TBorderStyle style);
    // Makes the form visible, brings it to the front and makes it the active window.
    void ShowInFront();

    // Runs when the form is being closed, before it is hidden or the application told to end.
    std::function<void()> OnClose;

protected:
    TApplication& Application() const { return application_; }
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ApplyFrame();
    void SetClientSize(QSize size);
    // From now on the frame is kept at place and, when given, at outerSize.
    void KeepFrame(QPoint place, std::optional<QSize> outerSize);
    void FitFrame();

    TApplication& application_;
    TBorderStyle borderStyle_;
    // The outer top-left corner to keep, moved onto the screen where the window does not fit.
    QPoint place_;
    // The outer size to keep; none when the client size is what is designed.
    std::optional<QSize> outerSize_;
    // The client size the form last gave itself.
    QSize clientSize_;
    std::optional<QMargins> fittedMargins_;
};

} // namespace cofferly
