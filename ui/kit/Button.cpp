/*
 * Passes each click to Dispatch with whatever OnClick holds at that moment.
 */
#include "ui/kit/Button.h"

#include "ui/kit/Dispatch.h"

namespace cofferly {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Dispatch(OnClick); });
}

} // namespace cofferly
