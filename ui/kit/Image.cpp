#include "ui/kit/Image.h"

#include "ui/kit/Dispatch.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace cofferly {

namespace {

QImage Render(QSvgRenderer& renderer, QSize logicalSize, qreal ratio) {
    QImage image((QSizeF(logicalSize) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(logicalSize)));
    return image;
}

} // namespace

TImage::TImage(QWidget* parent, const QString& picture) : QWidget(parent), renderer_(picture) {}

const QPixmap& TImage::Picture(qreal ratio) {
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
        picture_ =
            renderer_.isValid() ? QPixmap::fromImage(Render(renderer_, size(), ratio)) : QPixmap();
    }
    return picture_;
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The density of what is painted on: the screen's, or that of a picture the control is
    // rendered into.
    const qreal ratio = std::abs(painter.deviceTransform().m11());
    painter.drawPixmap(QPointF(), Picture(ratio));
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
