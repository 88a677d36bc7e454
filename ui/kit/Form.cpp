#include "ui/kit/Form.h"

#include "ui/kit/Application.h"
#include "ui/kit/Artwork.h"
#include "ui/kit/ControlFactory.h"
#include "ui/kit/Dispatch.h"
#include "ui/kit/IconName.h"
#include "ui/kit/Placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

namespace cofferly {

namespace {

// The smallest area that holds every control lying directly on the form.
QSize ExtentOf(std::span<const TControlLayout> controls) {
    QSize extent;
    for (const TControlLayout& control : controls) {
        if (control.Parent == nullptr) {
            extent = extent.expandedTo(
                QSize(control.Left + control.Width, control.Top + control.Height));
        }
    }
    return extent;
}

// With AutoScroll the controls lie on a surface inside a scroll area that fills the form.
QWidget& MakeScrolledClient(QWidget& form, std::span<const TControlLayout> controls) {
    auto* area = new QScrollArea(&form);
    area->setObjectName(QStringLiteral("ScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ScrollClient"));
    client->setMinimumSize(ExtentOf(controls));
    area->setWidget(client);
    auto* layout = new QHBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return *client;
}

} // namespace

TForm::TForm(TApplication& application, const TFormLayout& layout)
    : application_(application), borderStyle_(layout.BorderStyle) {
    setObjectName(QString::fromLatin1(layout.Name));
    setWindowTitle(QString::fromUtf8(layout.Caption));
    setWindowIcon(LoadWindowIcon(QString::fromLatin1(layout.Icon)));
    setFont(MakeFont(WindowFont));
    if (layout.Color) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(*layout.Color));
        setPalette(palette);
    }
    setAutoFillBackground(true);

    ApplyFrame();
    move(layout.Left, layout.Top);
    SetClientSize(QSize(layout.Width, layout.Height));
    KeepFrame(QPoint(layout.Left, layout.Top),
              layout.OuterSize ? std::optional(size()) : std::nullopt);

    QWidget& client = layout.AutoScroll ? MakeScrolledClient(*this, layout.Controls) : *this;
    BuildControls(client, layout.Controls);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) {
        return;
    }
    const QRect outer = frameGeometry();
    borderStyle_ = style;
    ApplyFrame();
    SetClientSize(size());
    KeepFrame(outer.topLeft(), outer.size());
    FitFrame();
}

void TForm::ShowInFront() {
    show();
    raise();
    activateWindow();
}

void TForm::closeEvent(QCloseEvent* event) {
    Dispatch(OnClose);
    if (this == application_.MainForm()) {
        // Hiding would take the window away while a handler that closed it may still be running;
        // it goes when the program ends.
        event->ignore();
        application_.Terminate();
    } else {
        event->accept();
    }
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        FitFrame();
        break;
    case QEvent::WinIdChange:
    case QEvent::IconTextChange:
        PublishIconName(*this);
        break;
    case QEvent::Hide:
        // Shown again, the window comes back where it was.
        if (windowState() == Qt::WindowNoState) {
            place_ = pos();
        }
        break;
    default:
        break;
    }
    return handled;
}

void TForm::ApplyFrame() {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderStyle_ != bsDialog) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (borderStyle_ == bsSizeable) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (QWindow* window = windowHandle()) {
        // Changed in place: setWindowFlags would hide and re-create a shown window.
        overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void TForm::SetClientSize(QSize size) {
    clientSize_ = size;
    if (borderStyle_ == bsSizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(size);
    } else {
        setFixedSize(size);
    }
}

void TForm::KeepFrame(QPoint place, std::optional<QSize> outerSize) {
    place_ = place;
    outerSize_ = outerSize;
    fittedMargins_.reset();
}

// The frame's margins are known only once the window system has framed the window, and they may
// read wrong for a moment while it does; each new set fits the client size to the outer size to
// keep and puts the frame in its place. A window that someone else has resized, the window
// manager maximizing it or the user dragging its edge, is left alone: its frame is theirs.
void TForm::FitFrame() {
    if (!isVisible() || windowState() != Qt::WindowNoState || size() != clientSize_) {
        return;
    }
    const QMargins margins = FrameMarginsOf(*this);
    if (fittedMargins_ == margins) {
        return;
    }
    fittedMargins_ = margins;
    if (outerSize_) {
        SetClientSize(outerSize_->shrunkBy(margins));
    }
    if (const QScreen* shownOn = screen()) {
        const QSize outerSize = outerSize_.value_or(size().grownBy(margins));
        move(PlaceOnScreen(place_, outerSize, shownOn->availableGeometry()));
    }
}

} // namespace cofferly
