#pragma once

#include <QPlainTextEdit>

namespace cofferly {

// A multi-line, editable text box with the classic sunken edge: lines wider than the box wrap at
// word boundaries, there are no scroll bars (the view follows the caret), Enter inserts a line
// break and Tab moves the focus on.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);

protected:
    // The box's own paint events, around the text's viewport, draw the edge.
    bool event(QEvent* event) override;
};

} // namespace cofferly
