/*
 * Presents a label as static text through two interfaces: the ordinary one, whose name is the
 * drawn text, and Qt's text interface, which serves pieces of that same text. Both read DrawnText
 * at each call, so offsets and character count refer to what the label shows at that moment.
 */
#include "ui/kit/AccessibleLabel.h"

#include "ui/kit/Label.h"

namespace cofferly {

TAccessibleLabel::TAccessibleLabel(TLabel& label)
    : QAccessibleWidget(&label, QAccessible::StaticText) {}

const TLabel& TAccessibleLabel::Label() const {
    return *static_cast<const TLabel*>(widget());
}

void* TAccessibleLabel::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString TAccessibleLabel::text(QAccessible::Text which) const {
    return which == QAccessible::Name ? Label().DrawnText() : QAccessibleWidget::text(which);
}

// The end offset is exclusive: offsets 2 and 5 give the three characters at 2, 3 and 4.
QString TAccessibleLabel::text(int startOffset, int endOffset) const {
    return Label().DrawnText().mid(startOffset, endOffset - startOffset);
}

int TAccessibleLabel::characterCount() const {
    return static_cast<int>(Label().DrawnText().size());
}

void TAccessibleLabel::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// One run without attributes spans the whole text.
QString TAccessibleLabel::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace cofferly
