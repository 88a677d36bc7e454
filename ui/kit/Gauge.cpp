#include "ui/kit/Gauge.h"

#include "ui/kit/Announcer.h"

#include <QAccessible>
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
    Redraw();
}

void TGauge::SetProgress(std::int64_t value) {
    value = std::clamp<std::int64_t>(value, 0, maxValue_);
    if (value == progress_) {
        return;
    }
    const int percentBefore = PercentDone();
    progress_ = value;
    if (PercentDone() != percentBefore) {
        Redraw();
    }
}

void TGauge::SetForeColor(TColor color) {
    if (color == foreColor_) {
        return;
    }
    foreColor_ = color;
    repaint();
}

// Assistive technology hears of a new value as often as the bar is drawn anew, and no more often:
// a job sets the progress once per block.
void TGauge::Redraw() {
    repaint();
    QAccessibleValueChangeEvent valueChanged(this, QVariant::fromValue(progress_));
    Announce(valueChanged);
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
