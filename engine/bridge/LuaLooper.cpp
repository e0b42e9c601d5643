/*
 * Looks up three global script functions when a state is attached and calls them from the
 * component's frame hooks. The lookup happens only in SetState.
 */
#include "engine/bridge/LuaLooper.h"

#include "engine/base/Log.h"
#include "engine/lua/LuaState.h"
#include "engine/world/Clock.h"

namespace engine::lua {
namespace {
// Asks for no results and turns a ScriptError into a log line. A function without a state is
// skipped.
template <class... A>
void Fire(const LuaFunction& fn, A... args) {
    lua_State* L = fn.State();
    if (!L) return;
    int top = lua_gettop(L);
    fn.Push(L);
    (lua_pushnumber(L, args), ...);
    try {
        LuaState::PCall(L, static_cast<int>(sizeof...(A)), 0);
    } catch (const ScriptError& e) {
        Log::Exception(e.what());
    }
    // Restores the height recorded before the push, whether the call succeeded or threw, so
    // nothing piles up on the stack frame after frame.
    lua_settop(L, top);
}
}  // namespace

void LuaLooper::SetState(LuaState* state) {
    Release();
    if (!state || !state->IsOpen()) return;
    update_ = state->GetFunction("Update");
    lateUpdate_ = state->GetFunction("LateUpdate");
    fixedUpdate_ = state->GetFunction("FixedUpdate");
}

void LuaLooper::Release() {
    update_.Dispose();
    lateUpdate_.Dispose();
    fixedUpdate_.Dispose();
}

void LuaLooper::OnUpdate() {
    Fire(update_, Clock::Delta(), Clock::UnscaledDelta());
}
void LuaLooper::OnLateUpdate() {
    Fire(lateUpdate_);
}
void LuaLooper::OnFixedStep() {
    Fire(fixedUpdate_, Clock::FixedStep());
}

}  // namespace engine::lua
