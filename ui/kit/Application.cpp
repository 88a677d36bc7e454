#include "ui/kit/Application.h"

#include "ui/kit/Form.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <cassert>

namespace cofferly {

namespace {

TApplication* instance = nullptr;

void ShowModally(QMessageBox& box) {
    box.exec();
}

} // namespace

TApplication::TApplication(const QString& title, std::vector<std::string> arguments)
    : title_(title), arguments_(std::move(arguments)), messagePresenter_(ShowModally) {
    assert(instance == nullptr && QApplication::instance() != nullptr);
    instance = this;
    QApplication::setApplicationName(title_);
    // The program ends when it is told to, never because its last window went away.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    instance = nullptr;
}

TApplication& TApplication::Instance() {
    assert(instance != nullptr);
    return *instance;
}

std::string TApplication::FirstArgument() const {
    return arguments_.size() > 1 ? arguments_[1] : std::string();
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

int TApplication::Run() {
    if (TForm* mainForm = MainForm()) {
        // The task bar names the program by its title, while the title bar shows the caption.
        mainForm->setWindowIconText(title_);
        mainForm->show();
    }
    if (!terminated_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    return 0;
}

void TApplication::ProcessEvents() {
    // One pass of the dispatcher handles what was pending when it started; events that arise
    // meanwhile need further passes, until a pass finds nothing to do.
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    // Only Run's loop is told to stop: it does so once the handler that called this has returned,
    // and loops nested inside that handler (a modal box) run on.
    if (loop_ != nullptr) {
        loop_->exit(0);
    }
}

void TApplication::ShowException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, title_, QString::fromUtf8(error.what()) + u'.',
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    messagePresenter_(box);
}

bool TApplication::Ask(const QString& text) {
    QMessageBox box(QMessageBox::Question, title_, text, QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    messagePresenter_(box);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void TApplication::SetMessagePresenter(TMessagePresenter presenter) {
    messagePresenter_ = std::move(presenter);
}

} // namespace cofferly
