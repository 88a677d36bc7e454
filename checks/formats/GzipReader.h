#pragma once

// The gzip reader lives in gzip/, beside its stream reader; this path stays for the includes that
// name it here.
#include "gzip/GzipReader.h"
