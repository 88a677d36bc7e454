#pragma once

namespace cofferly {

// Makes the artwork compiled into this library reachable under ":/"; safe to call repeatedly.
void InitResources();

} // namespace cofferly
