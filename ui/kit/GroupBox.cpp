/*
 * Draws a captioned, filled box from two pieces of state, the fill colour fixed at construction
 * and the caption. SetCaption stores a new caption and schedules a repaint; paintEvent then works
 * out the whole picture afresh from the current font and size.
 */
#include "ui/kit/GroupBox.h"

#include "ui/kit/LabelText.h"

#include <QPainter>

namespace cofferly {

namespace {

// Where the caption starts, from the box's left edge.
constexpr int CaptionLeft = 8;

} // namespace

TGroupBox::TGroupBox(QWidget* parent, TColor color) : QWidget(parent), color_(color) {
    // Holds because paintEvent fills the entire rect first; Qt no longer clears the background
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::SetCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    setAccessibleName(StripMarkers(caption).Text);
    update();
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(color_));

    // The frame's top edge runs through the middle of the caption's line.
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    // drawRect's outline reaches one pixel past the width given. At width 100 the dark frame spans
    // 0 to 98 and the light one 1 to 99.
    const int frameWidth = width() - 2;
    const int frameHeight = height() - 2 - top;
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(1, top + 1, frameWidth, frameHeight);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(0, top, frameWidth, frameHeight);

    if (!caption_.isEmpty()) {
        const QRect captionBox(CaptionLeft, 0,
                               metrics.horizontalAdvance(StripMarkers(caption_).Text),
                               metrics.height());
        // Erases the frame lines behind the caption, so it must follow them and precede the text.
        painter.fillRect(captionBox, QColor::fromRgb(color_));
        painter.setPen(QColor::fromRgb(clBlack));
        painter.drawText(captionBox, Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, caption_);
    }
}

} // namespace cofferly
