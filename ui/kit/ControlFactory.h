#pragma once

#include "ui/kit/Layout.h"

#include <span>

class QWidget;

namespace cofferly {

// Creates the controls of a layout table on client, each named after its row, and sets the tab
// order. Per parent, the drawn controls are created first and the windowed ones after them, each
// group in table order: so every windowed control lies over every drawn one, and within each group
// a later control lies over an earlier one.
void BuildControls(QWidget& client, std::span<const TControlLayout> controls);

} // namespace cofferly
