#pragma once
// Moved to the world module: every platform module keeps its per-runtime state this way.
#include "engine/world/RuntimeService.h"
