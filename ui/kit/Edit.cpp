#include "ui/kit/Edit.h"

#include "ui/kit/Dispatch.h"
#include "ui/kit/Label.h"
#include "ui/kit/SunkenEdge.h"

#include <QPainter>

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
    // The style's own frame gives way to the sunken edge, which the text keeps clear of.
    setFrame(false);
    setTextMargins(SunkenEdgeWidth, SunkenEdgeWidth, SunkenEdgeWidth, SunkenEdgeWidth);
    connect(this, &QLineEdit::textChanged, this, [this] { Dispatch(OnChange); });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    Dispatch(OnKeyDown);
    QLineEdit::keyPressEvent(event);
}

void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    DrawSunkenEdge(painter, rect());
}

void TEdit::SetPrompt(const TLabel& prompt) {
    setAccessibleName(prompt.DrawnText());
    connect(&prompt, &TLabel::CaptionChanged, this,
            [this, &prompt] { setAccessibleName(prompt.DrawnText()); });
}

} // namespace cofferly
