/*
 * Paints a two-row line in palette colours at the widget's bottom edge: at height 10, rows 8 and
 * 9.
 */
#include "ui/kit/Bevel.h"

#include <QPainter>

namespace cofferly {

TBevel::TBevel(QWidget* parent) : QWidget(parent) {}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(0, height() - 2, width(), 1, palette().color(QPalette::Dark));
    painter.fillRect(0, height() - 1, width(), 1, palette().color(QPalette::Light));
}

} // namespace cofferly
