/*
 * Shows a caption whose markers and line breaks are worked out from the stored string whenever it
 * is measured or painted. SetCaption drives the rest: it stores the string, fits the box,
 * schedules the repaint, tells assistive technology and last emits CaptionChanged.
 */
#include "ui/kit/Label.h"

#include "ui/kit/Announcer.h"
#include "ui/kit/LabelText.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

namespace cofferly {

TLabel::TLabel(QWidget* parent, const TLook& look) : QWidget(parent), look_(look) {
    setFont(MakeFont(look.Font));
    setAttribute(Qt::WA_OpaquePaintEvent, !look.Transparent);
}

void TLabel::SetCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    // Taken before caption_ is overwritten, because the announcement needs the old text as well as
    // the new.
    const QString drawnBefore = DrawnText();
    caption_ = caption;
    FitToText();
    update();
    AnnounceCaption(drawnBefore);
    // Emitted last, so that a listener such as TEdit's prompt reads the new text from DrawnText.
    emit CaptionChanged();
}

QString TLabel::DrawnText() const {
    return StripMarkers(caption_).Text;
}

// The name follows the caption, so readers that keep names are told of every change; the text of
// a live label is reported as replaced, which a screen reader speaks at once.
void TLabel::AnnounceCaption(const QString& drawnBefore) {
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    Announce(nameChanged);
    if (live_) {
        QAccessibleTextUpdateEvent textChanged(this, 0, drawnBefore, DrawnText());
        Announce(textChanged);
    }
}

void TLabel::FitToText() {
    if (!look_.AutoSize) {
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    const TMarkedText marked = StripMarkers(caption_);
    // Breaks at line feeds only, since the width is the result sought here and cannot also be a
    // limit. An empty caption still yields one line, so the label becomes 0 wide and one line
    // high.
    const std::vector<TTextLine> lines = BreakLines(marked.Text, metrics, width(), false);
    int textWidth = 0;
    for (const TTextLine& line : lines) {
        textWidth =
            std::max(textWidth,
                     metrics.horizontalAdvance(marked.Text.mid(line.Begin, line.End - line.Begin)));
    }
    resize(textWidth, metrics.height() * static_cast<int>(lines.size()));
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!look_.Transparent) {
        painter.fillRect(rect(), QColor::fromRgb(look_.Color));
    }
    const QColor textColor = QColor::fromRgb(look_.FontColor);
    painter.setPen(textColor);
    const QFontMetrics metrics = fontMetrics();
    const TMarkedText marked = StripMarkers(caption_);
    const std::vector<TTextLine> lines = BreakLines(marked.Text, metrics, width(), look_.WordWrap);
    const int underlineTop = metrics.ascent() + metrics.underlinePos();
    const int underlineHeight = std::max(1, metrics.lineWidth());
    int top = 0;
    for (const TTextLine& line : lines) {
        const QString text = marked.Text.mid(line.Begin, line.End - line.Begin);
        // In a box 100 wide, a line of 60 starts at 20. A line of 120 starts at -10 and loses the
        // same amount on both sides.
        const int left =
            look_.Alignment == taCenter ? (width() - metrics.horizontalAdvance(text)) / 2 : 0;
        painter.drawText(QPoint(left, top + metrics.ascent()), text);
        // Underlined is indexed by position in the whole text, while the widths are measured from
        // the start of this line. The underline runs from the width of the text before the
        // character to the width including it.
        for (qsizetype i = line.Begin; i < line.End; ++i) {
            if (marked.Underlined[static_cast<std::size_t>(i)]) {
                const int before = metrics.horizontalAdvance(text.left(i - line.Begin));
                const int through = metrics.horizontalAdvance(text.left(i - line.Begin + 1));
                painter.fillRect(left + before, top + underlineTop, through - before,
                                 underlineHeight, textColor);
            }
        }
        top += metrics.height();
    }
}

} // namespace cofferly
