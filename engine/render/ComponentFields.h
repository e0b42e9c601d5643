#pragma once
// Moved to the world module, where component registration lives.
#include "engine/world/ComponentFields.h"
