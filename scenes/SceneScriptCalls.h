#pragma once
#include <memory>

#include "shell/ScriptValue.h"

// Calls a script function the scenes hold, when it is set and alive. A script error is logged
// under the caller's tag and goes no further, so that a failing callback never stops the scene
// work that called it.
void CallSceneScript(const std::shared_ptr<shell::ScriptFunction>& function, const shell::ScriptValues& args,
                     const char* tag, const char* what);
