/*
 * Suspends script threads on engine routines through two native functions, Wait and StopWait.
 * Register builds one Bridge inside a Lua userdata and gives it to both as upvalue 1, so they
 * share the host and the map of pending waits. Wait starts a routine on the host; when its awaiter
 * finishes, ResumeThread continues the script thread. Wait itself does not yield: the script must
 * yield after calling it, since ResumeThread passes over a thread that is not suspended.
 */
#include "engine/bridge/LuaWaitBridge.h"

#include <new>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/Routine.h"

namespace engine::lua {
namespace {

enum class Kind { Seconds = 1, NextFrame = 2, FixedStep = 3, EndOfFrame = 4, Operation = 5 };

struct Bridge {
    Handle<Component> host;
    std::unordered_map<const void*, RoutineHandle> waits;  // by script thread
};

Bridge* Self(lua_State* L) {
    return static_cast<Bridge*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Lua frees only the raw block, so the destructor has to run here to release the map and the
// handle.
int BridgeGc(lua_State* L) {
    static_cast<Bridge*>(lua_touserdata(L, 1))->~Bridge();
    return 0;
}

void ResumeThread(const LuaRef& threadRef) {
    lua_State* L = threadRef.State();
    if (!L) return;
    threadRef.Push(L);
    lua_State* co = lua_tothread(L, -1);
    lua_pop(L, 1);
    if (!co || lua_status(co) != LUA_YIELD) return;
    int rc = lua_resume(co, 0);
    // LUA_YIELD means the script is waiting again, which is normal. After an error the thread's
    // stack is not unwound, so the traceback can still be read from it.
    if (rc != 0 && rc != LUA_YIELD) {
        const char* msg = lua_tostring(co, -1);
        luaL_traceback(L, co, msg ? msg : "error in script thread", 0);
        Log::Exception(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
}

// Parameters are taken by value so they live in the routine's own frame across the suspension;
// references to Wait's locals would be gone by then.
Routine WaitThenResume(Kind kind, float seconds, std::shared_ptr<AsyncOp> op, LuaRef thread) {
    // Named awaiters: GCC 12 can end the life of a temporary awaiter of a co_await expression
    // before the routine resumes.
    switch (kind) {
        case Kind::Seconds: {
            WaitSeconds wait(seconds);
            co_await wait;
            break;
        }
        case Kind::NextFrame: {
            NextFrame wait;
            co_await wait;
            break;
        }
        case Kind::FixedStep: {
            WaitFixedStep wait;
            co_await wait;
            break;
        }
        case Kind::EndOfFrame: {
            WaitEndOfFrame wait;
            co_await wait;
            break;
        }
        case Kind::Operation: {
            WaitFor wait(op);
            co_await wait;
            break;
        }
    }
    ResumeThread(thread);
}

// EngineNative.Wait(kind, thread, value)
int Wait(lua_State* L) {
    return Guard(L, [&] {
        Bridge* b = Self(L);
        auto kind = static_cast<Kind>(luaL_checkinteger(L, 1));
        luaL_checktype(L, 2, LUA_TTHREAD);
        const void* key = lua_topointer(L, 2);
        if (!b->host) throw ScriptError("the script threads' host is gone");
        float seconds = 0;
        std::shared_ptr<AsyncOp> op;
        if (kind == Kind::Seconds) seconds = Stack<float>::Check(L, 3);
        if (kind == Kind::Operation) {
            ObjectBox* box = ToBox(L, 3);
            void* p = box ? CastBox(*box, ClassTag<AsyncOp>()) : nullptr;
            if (!p) ThrowArgError(L, 3, "AsyncOperation");
            // Shares ownership with box->keep while pointing at the cast object, so the wait holds
            // on to the operation too.
            op = std::shared_ptr<AsyncOp>(box->keep, static_cast<AsyncOp*>(p));
        }
        // Ended waits stay in the map until the next Wait sweeps them out here.
        std::erase_if(b->waits, [](const auto& w) { return !w.second.Running(); });
        LuaRef thread = LuaRef::FromStack(L, 2);
        b->waits[key] =
            b->host->StartRoutine(WaitThenResume(kind, seconds, std::move(op), std::move(thread)));
        return 0;
    });
}

// EngineNative.StopWait(thread): the thread is never resumed.
int StopWait(lua_State* L) {
    return Guard(L, [&] {
        Bridge* b = Self(L);
        const void* key = lua_topointer(L, 1);
        auto it = b->waits.find(key);
        if (it != b->waits.end()) {
            if (b->host && it->second.Running()) b->host->StopRoutine(it->second);
            b->waits.erase(it);
        }
        return 0;
    });
}

}  // namespace

void LuaWaitBridge::Register(LuaState& state, Component& host) {
    lua_State* L = state.L();
    lua_getglobal(L, "EngineNative");
    void* mem = lua_newuserdata(L, sizeof(Bridge));
    // Constructed before the metatable is set, so __gc can't meet a block without a live Bridge.
    auto* b = new (mem) Bridge();
    b->host = Handle<Component>(&host);
    lua_newtable(L);
    lua_pushcfunction(L, BridgeGc);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    // The copy becomes Wait's upvalue and the original StopWait's, which is why the table sits at
    // -3 for the first and at -2 for the second.
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, Wait, 1);
    lua_setfield(L, -3, "Wait");
    lua_pushcclosure(L, StopWait, 1);
    lua_setfield(L, -2, "StopWait");
    lua_pop(L, 1);
}

}  // namespace engine::lua
