#pragma once

#include <functional>

class QAccessibleEvent;

namespace cofferly {

// Where the controls' changes go for assistive technology: to Qt's accessibility bridge, unless a
// listener has been set in its place (as a test does on a platform that has no bridge).
using TAnnouncer = std::function<void(QAccessibleEvent& event)>;

void Announce(QAccessibleEvent& event);
// An empty announcer gives the changes back to the bridge.
void SetAnnouncer(TAnnouncer announcer);

} // namespace cofferly
