#include "ui/kit/Edit.h"

#include "ui/kit/Dispatch.h"
#include "ui/kit/Label.h"

namespace cofferly {

TEdit::TEdit(QWidget* parent, const TLook& look) : QLineEdit(parent) {
    if (look.Masked) {
        setEchoMode(QLineEdit::Password);
    }
    // The form and its labels keep their designed colours on any desktop, so the field does too.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor::fromRgb(look.Color));
    colours.setColor(QPalette::Text, QColor::fromRgb(look.FontColor));
    setPalette(colours);
    connect(this, &QLineEdit::textChanged, this, [this] { Dispatch(OnChange); });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    Dispatch(OnKeyDown);
    QLineEdit::keyPressEvent(event);
}

void TEdit::SetPrompt(const TLabel& prompt) {
    setAccessibleName(prompt.DrawnText());
    connect(&prompt, &TLabel::CaptionChanged, this,
            [this, &prompt] { setAccessibleName(prompt.DrawnText()); });
}

} // namespace cofferly
