#pragma once

// The file layer of the system the program is built for.
#ifdef _WIN32
#include "Win32FileLayer.h"
namespace cofferly {
using TSystemFileLayer = TWin32FileLayer;
}
#else
#include "PosixFileLayer.h"
namespace cofferly {
using TSystemFileLayer = TPosixFileLayer;
}
#endif
