/*
 * Frames a plain text box and passes its content in and out as a list of lines. The constructor
 * keeps a margin of the edge's width free around the viewport, and the paint event fills that
 * margin.
 */
#include "ui/kit/Memo.h"

#include "ui/kit/SunkenEdge.h"

#include <QPainter>
#include <QTextBlock>

namespace cofferly {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The style's own frame gives way to the sunken edge, beside which the text's viewport lies.
    setFrameStyle(QFrame::NoFrame);
    setViewportMargins(SunkenEdgeWidth, SunkenEdgeWidth, SunkenEdgeWidth, SunkenEdgeWidth);
}

bool TMemo::event(QEvent* event) {
    // The base class goes first, so that its own painting of the box cannot cover the edge.
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        DrawSunkenEdge(painter, rect());
    }
    return handled;
}

QStringList TMemo::Lines() const {
    QStringList lines;
    // A block ends at a line break, not where the text wraps, so a wrapped line comes back as one
    // entry. An empty box gives one empty string, not an empty list.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

void TMemo::SetLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
}

} // namespace cofferly
