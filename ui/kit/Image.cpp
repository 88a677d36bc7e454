/*
 * Paints artwork through a one-entry cache and turns a press followed by a release into a click.
 * Each paint asks Picture for a pixmap at the density of its target, and only a change of size or
 * density makes it load or render again.
 */
#include "ui/kit/Image.h"

#include "ui/kit/Artwork.h"
#include "ui/kit/Dispatch.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace cofferly {

TImage::TImage(QWidget* parent, const QString& picture) : QWidget(parent), artwork_(picture) {}

const QPixmap& TImage::Picture(qreal ratio) {
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Both must match: 32 by 32 at ratio 1.5 needs 48 by 48 pixels, and so does 48 by 48 at ratio
    // 1.
    if (picture_.size() == pixels && picture_.devicePixelRatio() == ratio) {
        return picture_;
    }
    picture_ = LoadPrerendered(artwork_, size(), ratio);
    if (picture_.isNull()) {
        if (!renderer_) {
            renderer_ = std::make_unique<QSvgRenderer>(artwork_);
        }
        if (renderer_->isValid()) {
            picture_ = QPixmap::fromImage(RenderArtwork(*renderer_, size(), ratio));
        }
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
    // Cleared before OnClick runs, so the handler never meets a leftover press.
    pressed_ = false;
    if (clicked) {
        Dispatch(OnClick);
    }
}

} // namespace cofferly
