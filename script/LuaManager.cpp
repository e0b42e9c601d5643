/*
 * Owns the Lua state from start to shutdown. InitStart opens the state, runs the boot text and
 * Main.lua, calls the script's Main and only then attaches the looper, which borrows the state by
 * plain pointer. Later calls either throw without an open state, through RequireState, or quietly
 * do nothing. Close takes the parts down in an order that leaves no borrower behind.
 */
#include "script/LuaManager.h"

#include "engine/base/Log.h"
#include "engine/bridge/LuaWaitBridge.h"
#include "engine/world/SceneObject.h"
#include "script/LuaBootTextBuilder.h"
#include "script/ScriptPorts.h"
#include "shell/Port.h"
#include "shell/ScriptValueWraps.h"
#include "shell/Util.h"

using engine::lua::LuaState;
using engine::lua::ScriptError;

// The operation name only serves the error text, for example "LuaManager.Require: the Lua state
// does not exist".
LuaState& LuaManager::RequireState(const char* operation) const {
    if (!state_ || !state_->IsOpen())
        throw engine::Error(std::string("LuaManager.") + operation + ": the Lua state does not exist");
    return *state_;
}

void LuaManager::InitStart() {
    OpenState();
    RunMainScript();
    AttachLooper();
}

void LuaManager::OpenState() {
    // The loader must exist before the state reads its first script, because creating it makes it
    // the current reader.
    scriptLoader_ = std::make_unique<LuaLoader>();
    state_ = std::make_unique<LuaState>();
    state_->OpenLibraries();
    state_->SetTop(0);
    // The program's classes are bound before any script runs, so the boot text and Main.lua can
    // already use them.
    shell::Port<ScriptBinderPort>::Get().Bind(state_->L());
    // The delegate bridge needs no set-up: delegate constructors and conversions work from Bind on.
    engine::lua::LuaWaitBridge::Register(*state_, *this);
    state_->AddSearchPath(Util::DataPath() + "lua");
    state_->Start();
}

void LuaManager::RunBootText() {
    RequireState("RunBootText").DoString(LuaBootTextBuilder::Build());
}

void LuaManager::RunMainScript() {
    // The flags must be set before Main.lua, whose top-level code may test them. This call also
    // checks the state, which is why the next lines use state_ directly.
    RunBootText();
    state_->DoFile("Main.lua");
    engine::lua::LuaFunction main = state_->GetFunction("Main");
    // Main.lua has to define a global Main; running the file alone does not start the game.
    if (!main) throw engine::Error("LuaManager: the global function Main does not exist");
    state_->Call(main);
    main.Dispose();
}

void LuaManager::AttachLooper() {
    auto* looper = Owner().GetOrAdd<engine::lua::LuaLooper>();
    looper_ = engine::Handle<engine::lua::LuaLooper>(looper);
    // The looper gets a borrowed pointer, so it must be released before the state is destroyed.
    looper->SetState(state_.get());
}

void LuaManager::DoFile(const std::string& fileName) {
    RequireState("DoFile").DoFile(fileName);
}

void LuaManager::DoString(const std::string& chunk) {
    // Unlike DoFile and Require, a chunk sent without an open state is dropped silently.
    if (!state_ || !state_->IsOpen()) return;
    state_->DoString(chunk);
}

void LuaManager::Require(const std::string& moduleName) {
    RequireState("Require").Require(moduleName);
}

std::optional<std::vector<engine::lua::LuaValue>> LuaManager::CallFunction(
    const std::string& name, const std::vector<engine::lua::LuaValue>& args) {
    if (!state_ || !state_->IsOpen()) return std::nullopt;
    engine::lua::LuaFunction fn = state_->GetFunction(name);
    if (!fn) return std::nullopt;
    // Only ScriptError is caught and logged; other exceptions still reach the caller. A function
    // without results gives an empty list, which differs from the nullopt of a failure.
    try {
        return state_->Call(fn, args);
    } catch (const ScriptError& e) {
        engine::Log::Exception(e.what());
        return std::nullopt;
    }
}

std::optional<shell::ScriptValues> LuaManager::CallScriptFunction(const std::string& name,
                                                                  const shell::ScriptValues& args) {
    if (!state_ || !state_->IsOpen()) return std::nullopt;
    lua_State* L = state_->L();
    std::vector<engine::lua::LuaValue> values;
    for (const auto& a : args) {
        // The Lua stack serves as the converter between the two value types. Each value is pushed,
        // read back and popped, so the stack height is unchanged when CallFunction runs.
        PushScriptValue(L, a);
        values.push_back(engine::lua::ReadValue(L, -1));
        lua_pop(L, 1);
    }
    auto results = CallFunction(name, values);
    if (!results) return std::nullopt;
    shell::ScriptValues out;
    for (const auto& v : *results) {
        engine::lua::PushValue(L, v);
        out.push_back(ReadScriptValue(L, -1));
        lua_pop(L, 1);
    }
    return out;
}

void LuaManager::LuaGC() {
    RequireState("LuaGC").FullGC();
}

void LuaManager::Close() {
    // The looper lets go first because it holds a plain pointer to the state. The state follows,
    // and the loader goes last, the reverse of their creation in OpenState.
    if (auto* looper = looper_.Get()) looper->Release();
    looper_.Reset();
    if (state_ && state_->IsOpen()) state_->Dispose();
    state_.reset();
    scriptLoader_.reset();
}

void LuaManager::AttachProfiler() {
    LuaState& state = RequireState("AttachProfiler");
    // A live module reference means the profiler is already attached, so a second call does not
    // start it again.
    if (profilerModule_.IsAlive()) return;
    profilerModule_ = engine::lua::LuaTable(state.RequireValue(kProfilerModule));
    state.CallOnSelf(profilerModule_, "start");
}

void LuaManager::DetachProfiler() {
    if (!profilerModule_.IsAlive()) return;
    // With the state already closed there is nothing to stop, but the reference is still dropped
    // so that a later attach can start afresh.
    if (state_ && state_->IsOpen()) state_->CallOnSelf(profilerModule_, "stop");
    profilerModule_.Dispose();
}
