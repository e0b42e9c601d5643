/*
 * Makes DMProfiler available to scripts as a class and to the engine as a component, and adds
 * memory figures for the Lua heap.
 */
#include "device/profiler/DMProfiler.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace dm_profiler_wrap {
// The managed heap is the calling script state's heap (its size is all the interpreter reports).
int ScriptHeap(lua_State* L) {
    // Lua reports its heap in two parts, whole kilobytes and the remaining bytes: 300 and 512 make
    // 307712 bytes, about 0.29 megabytes.
    const uint64_t bytes =
        static_cast<uint64_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    lua_pushnumber(L, DMProfiler::Megabytes(bytes));
    return 1;
}
}  // namespace dm_profiler_wrap

static void DMProfilerWrap(Registrar& r) {
    using namespace dm_profiler_wrap;
    r.BeginClass<DMProfiler, engine::Component>("DMProfiler");
    r.Variable("RefreshInterval", Getter<&DMProfiler::RefreshInterval>, Setter<&DMProfiler::RefreshInterval>);
    r.Variable("RefreshAction", Getter<&DMProfiler::RefreshAction>, Setter<&DMProfiler::RefreshAction>);
    r.Variable("FPS", Getter<&DMProfiler::FPS>, nullptr);
    r.Variable("TotalAllocMemory", Getter<&DMProfiler::TotalAllocMemory>, nullptr);
    r.Variable("TotalUsedMemory", Getter<&DMProfiler::TotalUsedMemory>, nullptr);
    // Both names use one function, so allocated and used give the same kind of figure.
    r.Variable("MonoAllocMemory", ScriptHeap, nullptr);
    r.Variable("MonoUsedMemory", ScriptHeap, nullptr);
    r.EndClass();
}

namespace {

void RegisterDMProfilerComponents(engine::ComponentRegistry& registry) {
    // RefreshInterval is the one field registered with the component; RefreshAction is reached
    // through the script property above.
    registry.Register<DMProfiler>("DMProfiler").Field("RefreshInterval", &DMProfiler::RefreshInterval);
}

const shell::ClassOffer kDMProfilerOffer{"device", "DMProfiler", DMProfilerWrap,
                                         RegisterDMProfilerComponents};

}  // namespace
