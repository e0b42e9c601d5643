#pragma once
#include "shell/framework/Base.h"

namespace ClientFramework {

// PLATFORM-INPUT
class InputManager : public Manager {};

}  // namespace ClientFramework
