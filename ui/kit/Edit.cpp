#include "ui/kit/Edit.h"

#include "ui/kit/Dispatch.h"

namespace cofferly {

TEdit::TEdit(QWidget* parent, bool masked) : QLineEdit(parent) {
    if (masked) {
        setEchoMode(QLineEdit::Password);
    }
    connect(this, &QLineEdit::textChanged, this, [this] { Dispatch(OnChange); });
}

} // namespace cofferly
