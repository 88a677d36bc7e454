#include "ui/kit/Announcer.h"

#include <QAccessible>

namespace cofferly {

namespace {

TAnnouncer& CurrentAnnouncer() {
    static TAnnouncer announcer;
    return announcer;
}

} // namespace

void Announce(QAccessibleEvent& event) {
    if (CurrentAnnouncer()) {
        CurrentAnnouncer()(event);
    } else if (QAccessible::isActive()) {
        // Asking an inactive bridge would still build the control's accessible interface.
        QAccessible::updateAccessibility(&event);
    }
}

void SetAnnouncer(TAnnouncer announcer) {
    CurrentAnnouncer() = std::move(announcer);
}

} // namespace cofferly
