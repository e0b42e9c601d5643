#include "script/LuaManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/LuaWaitBridge.h"
#include "script/LuaBootTextBuilder.h"
#include "script/ScriptBinder.h"
#include "shell/Util.h"

using engine::lua::LuaState;
using engine::lua::ScriptError;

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
    scriptLoader_ = std::make_unique<LuaLoader>();
    state_ = std::make_unique<LuaState>();
    state_->OpenLibraries();
    state_->SetTop(0);
    ScriptBinder::Bind(state_->L());
    // The delegate bridge needs no set-up: delegate constructors and conversions work from Bind on.
    engine::lua::LuaWaitBridge::Register(*state_, *this);
    state_->AddSearchPath(Util::DataPath() + "lua");
    state_->Start();
}

void LuaManager::RunMainScript() {
    state_->DoString(LuaBootTextBuilder::Build());
    state_->DoFile("Main.lua");
    engine::lua::LuaFunction main = state_->GetFunction("Main");
    if (!main) throw engine::Error("LuaManager: the global function Main does not exist");
    lua_State* L = state_->L();
    main.Push(L);
    LuaState::PCall(L, 0, 0);
    main.Dispose();
}

void LuaManager::AttachLooper() {
    auto* looper = Owner().GetOrAdd<engine::lua::LuaLooper>();
    looper_ = engine::Handle<engine::lua::LuaLooper>(looper);
    looper->SetState(state_.get());
}

void LuaManager::DoFile(const std::string& fileName) {
    RequireState("DoFile").DoFile(fileName);
}

void LuaManager::DoString(const std::string& chunk) {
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
    lua_State* L = state_->L();
    int top = lua_gettop(L);
    fn.Push(L);
    for (const auto& a : args)
        engine::lua::PushValue(L, a);
    try {
        LuaState::PCall(L, static_cast<int>(args.size()), LUA_MULTRET);
    } catch (const ScriptError& e) {
        engine::Log::Exception(e.what());
        lua_settop(L, top);
        return std::nullopt;
    }
    std::vector<engine::lua::LuaValue> results;
    for (int i = top + 1; i <= lua_gettop(L); ++i)
        results.push_back(engine::lua::ReadValue(L, i));
    lua_settop(L, top);
    return results;
}

void LuaManager::LuaGC() {
    RequireState("LuaGC").FullGC();
}

void LuaManager::Close() {
    if (auto* looper = looper_.Get()) looper->Release();
    looper_.Reset();
    if (state_ && state_->IsOpen()) state_->Dispose();
    state_.reset();
    scriptLoader_.reset();
}

namespace {
// Calls module[fnName](module).
void CallOnSelf(const engine::lua::LuaTable& module, const char* fnName) {
    lua_State* L = module.State();
    if (!L) return;
    int top = lua_gettop(L);
    module.Push(L);
    lua_getfield(L, -1, fnName);
    lua_insert(L, -2);
    try {
        LuaState::PCall(L, 1, 0);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}
}  // namespace

void LuaManager::AttachProfiler() {
    LuaState& state = RequireState("AttachProfiler");
    if (profilerModule_.IsAlive()) return;
    lua_State* L = state.L();
    int top = lua_gettop(L);
    lua_getglobal(L, "require");
    lua_pushstring(L, kProfilerModule);
    LuaState::PCall(L, 1, 1);
    profilerModule_ = engine::lua::LuaTable(engine::lua::LuaRef::FromStack(L, -1));
    lua_settop(L, top);
    CallOnSelf(profilerModule_, "start");
}

void LuaManager::DetachProfiler() {
    if (!profilerModule_.IsAlive()) return;
    CallOnSelf(profilerModule_, "stop");
    profilerModule_.Dispose();
}
