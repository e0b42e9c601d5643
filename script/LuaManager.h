#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bridge/LuaLooper.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaValue.h"
#include "script/LuaLoader.h"
#include "shell/framework/Base.h"
#include "shell/framework/ILuaManager.h"

// The client's single Lua state: starts it, runs files, chunks, modules and global functions in it,
// collects garbage, attaches the script profiler and releases the state on reset or shutdown.
// Script errors of DoFile, DoString and Require reach the caller as engine::lua::ScriptError;
// operations that need a state throw engine::Error without one.
class LuaManager : public Manager, public shell::ILuaManager {
  public:
    void InitStart() override;
    // The start without the game's scripts: loader, state, native modules, binding, wait bridge,
    // base library (what InitStart does before "Main.lua").
    void OpenState();
    // Runs the boot text (the global feature flags of LuaBootTextBuilder) in the open state, as
    // InitStart does before "Main.lua".
    void RunBootText();
    // Gives the looper of the manager's object the state (adding the looper when there is none).
    void AttachLooper();
    void DoFile(const std::string& fileName) override;
    void DoString(const std::string& chunk) override;
    void Require(const std::string& moduleName);
    // A global function, or a dotted path ("Game.Clear"); none when there is no open state, no
    // such function, or the call fails (the error is logged).
    std::optional<std::vector<engine::lua::LuaValue>> CallFunction(
        const std::string& name, const std::vector<engine::lua::LuaValue>& args = {});
    // The same for native callers of the shell, with the shell's script values.
    std::optional<shell::ScriptValues> CallScriptFunction(const std::string& name,
                                                          const shell::ScriptValues& args) override;
    void LuaGC() override;
    void Close() override;
    void AttachProfiler();
    void DetachProfiler();

    engine::lua::LuaState* State() const { return state_.get(); }
    LuaLoader* ScriptLoader() const { return scriptLoader_.get(); }
    engine::lua::LuaLooper* Looper() const { return looper_.Get(); }
    const engine::lua::LuaTable& ProfilerModule() const { return profilerModule_; }

    // The profiler module of the base script library.
    static constexpr const char* kProfilerModule = "Engine.Profiler";

  private:
    engine::lua::LuaState& RequireState(const char* operation) const;
    void RunMainScript();

    std::unique_ptr<LuaLoader> scriptLoader_;
    std::unique_ptr<engine::lua::LuaState> state_;
    engine::Handle<engine::lua::LuaLooper> looper_;
    engine::lua::LuaTable profilerModule_;
};
