#include "ui/kit/Image.h"

#include "ui/kit/Dispatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace cofferly {

TImage::TImage(QWidget* parent, const QString& picture) : QWidget(parent), renderer_(picture) {}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_.render(&painter, QRectF(rect()));
}

void TImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked) {
        Dispatch(OnClick);
    }
}

} // namespace cofferly
