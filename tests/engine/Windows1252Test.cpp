#include "engine/Windows1252.h"
