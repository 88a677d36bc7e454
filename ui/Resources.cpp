#include "ui/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the generated initialiser where it is used, which must be the global
// namespace.
static void InitResourcesOfLibrary() {
    Q_INIT_RESOURCE(resources);
}

namespace cofferly {

void InitResources() {
    static const bool initialised = [] {
        InitResourcesOfLibrary();
        return true;
    }();
    (void)initialised;
}

} // namespace cofferly
