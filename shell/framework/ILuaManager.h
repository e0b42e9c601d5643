#pragma once
#include <optional>
#include <string>

#include "shell/ScriptValue.h"

namespace shell {

// What the shell asks of the Lua manager (the script host implements it; the registry finds it
// under "LuaManager"). DoFile, DoString and InitStart pass a script error on to the caller;
// CallScriptFunction never throws.
class ILuaManager {
  public:
    virtual ~ILuaManager() = default;
    // Opens the state, runs the boot text, "Main.lua" and its global function Main.
    virtual void InitStart() = 0;
    virtual void DoFile(const std::string& fileName) = 0;
    // Nothing without an open state.
    virtual void DoString(const std::string& chunk) = 0;
    // A global function by name or dotted path ("Game.OnInitOK"); none without an open state or
    // such a function, or when the call fails (logged).
    virtual std::optional<ScriptValues> CallScriptFunction(const std::string& name,
                                                           const ScriptValues& args) = 0;
    virtual void LuaGC() = 0;
    virtual void Close() = 0;
};

}  // namespace shell
