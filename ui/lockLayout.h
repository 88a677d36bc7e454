#pragma once

#include "ui/kit/Layout.h"

namespace cofferly {

// The main window's frame and every control with its place, size, visibility, tab order, text and
// look, in form order.
const TFormLayout& Form1Layout();

} // namespace cofferly
