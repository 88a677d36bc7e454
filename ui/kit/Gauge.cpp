#include "ui/kit/Gauge.h"

#include <QPainter>
#include <algorithm>

namespace cofferly {

TGauge::TGauge(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::SetMaxValue(std::int64_t value) {
    value = std::max<std::int64_t>(value, 0);
    if (value == maxValue_) {
        return;
    }
    maxValue_ = value;
    progress_ = std::min(progress_, maxValue_);
    repaint();
}

void TGauge::SetProgress(std::int64_t value) {
    value = std::clamp<std::int64_t>(value, 0, maxValue_);
    if (value == progress_) {
        return;
    }
    const int percentBefore = PercentDone();
    progress_ = value;
    if (PercentDone() != percentBefore) {
        repaint();
    }
}

void TGauge::SetForeColor(TColor color) {
    if (color == foreColor_) {
        return;
    }
    foreColor_ = color;
    repaint();
}

int TGauge::PercentDone() const {
    return maxValue_ == 0 ? 0 : static_cast<int>(progress_ * 100 / maxValue_);
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int percent = PercentDone();
    QRect filled = inner;
    filled.setWidth(inner.width() * percent / 100);
    QRect empty = inner;
    empty.setLeft(filled.right() + 1);
    painter.fillRect(filled, QColor::fromRgb(foreColor_));

    // The text is drawn in two parts, each in the inverse of the one colour beneath it.
    const QString text = QString::number(percent) + u'%';
    painter.setClipRect(filled);
    painter.setPen(QColor::fromRgb(InverseOf(foreColor_)));
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRect(empty);
    painter.setPen(QColor::fromRgb(InverseOf(clWhite)));
    painter.drawText(inner, Qt::AlignCenter, text);
}

} // namespace cofferly
