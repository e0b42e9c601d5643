#pragma once
#include <functional>

#include "shell/ScriptValue.h"

// The scripts' global event function, EventManager.OnGlobalEvent, as the login flow and its
// panels raise it. Tests may listen in place of the scripts.
struct LoginScriptEvents {
    static void OnGlobalEvent(const shell::ScriptValues& args);
    // Replaces the call into the scripts; none puts it back.
    static inline std::function<void(const shell::ScriptValues&)> sink;
};
