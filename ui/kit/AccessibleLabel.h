#pragma once

#include <QAccessibleWidget>

namespace cofferly {

class TLabel;

// A label as assistive technology sees it: static text named by its caption as drawn, whose text
// can be read and walked through like any other text. Nothing in it can be selected or changed.
class TAccessibleLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleLabel(TLabel& label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text which) const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const TLabel& Label() const;
};

} // namespace cofferly
