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
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

void SetAnnouncer(TAnnouncer announcer) {
    CurrentAnnouncer() = std::move(announcer);
}

} // namespace cofferly
