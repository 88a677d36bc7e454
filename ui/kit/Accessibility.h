#pragma once

namespace cofferly {

// Makes the window layer's controls known to assistive technology (screen readers, over AT-SPI)
// with the roles, names and values a person expects of them. Done once; later calls do nothing.
void InstallAccessibility();

} // namespace cofferly
