// bench-libs: engine script shell
// The cost of crossing the binding layer, each beside a raw LuaJIT C API baseline doing the same
// work by hand: a script calling a native method with three numbers, native code calling a script
// function, and pushing a vector value.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptReader.h"

using namespace engine::lua;

namespace {

struct Summer {
    double total = 0;
    double Add(double a, double b, double c) {
        total += a + b + c;
        return total;
    }
};

// Raw baseline: userdata holding a Summer*, method found through a plain __index table.
int RawAdd(lua_State* L) {
    auto* s = *static_cast<Summer**>(lua_touserdata(L, 1));
    s->total += lua_tonumber(L, 2) + lua_tonumber(L, 3) + lua_tonumber(L, 4);
    lua_pushnumber(L, s->total);
    return 1;
}

constexpr int kCallsPerIteration = 1000;

struct Fixture {
    Fixture() {
        engine::Log::SetConsoleEnabled(false);
        std::string here = __FILE__;
        reader.AddSearchPath(here.substr(0, here.rfind('/')) + "/../engine/lua/lib");
        L = state.L();
        Registrar r(L);
        r.BeginModule(nullptr);
        r.BeginClass<Summer>("Summer");
        r.Function("Add", Function<&Summer::Add>);
        r.EndClass();
        r.EndModule();
        state.Start();
        PushObject(L, &bound);
        lua_setglobal(L, "bound");
        *static_cast<Summer**>(lua_newuserdata(L, sizeof(Summer*))) = &raw;
        lua_newtable(L);
        lua_newtable(L);
        lua_pushcfunction(L, RawAdd);
        lua_setfield(L, -2, "Add");
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "raw");
        state.DoString(
            "function loopBound(n) local o = bound for i = 1, n do o:Add(1, 2, 3) end end\n"
            "function loopRaw(n) local o = raw for i = 1, n do o:Add(1, 2, 3) end end\n"
            "function target(x) return x end\n");
    }
    ScriptReader reader;
    LuaState state;
    lua_State* L = nullptr;
    Summer bound;
    Summer raw;
};

Fixture& F() {
    static Fixture f;
    return f;
}

void RunLoop(benchmark::State& st, const char* fn) {
    lua_State* L = F().L;
    for (auto _ : st) {
        lua_getglobal(L, fn);
        lua_pushnumber(L, kCallsPerIteration);
        lua_call(L, 1, 0);
    }
    st.SetItemsProcessed(st.iterations() * kCallsPerIteration);
}

void ScriptCallsNativeMethod_Bound(benchmark::State& st) {
    RunLoop(st, "loopBound");
}
void ScriptCallsNativeMethod_Raw(benchmark::State& st) {
    RunLoop(st, "loopRaw");
}

void NativeCallsScript_Bound(benchmark::State& st) {
    lua_State* L = F().L;
    lua_getglobal(L, "target");
    auto fn = ToDelegate<double(double)>(L, -1);
    lua_pop(L, 1);
    double sum = 0;
    for (auto _ : st)
        sum += fn(1.0);
    benchmark::DoNotOptimize(sum);
    st.SetItemsProcessed(st.iterations());
}

void NativeCallsScript_Raw(benchmark::State& st) {
    lua_State* L = F().L;
    lua_getglobal(L, "target");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    double sum = 0;
    for (auto _ : st) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnumber(L, 1.0);
        if (lua_pcall(L, 1, 1, 0) == 0) sum += lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    benchmark::DoNotOptimize(sum);
    st.SetItemsProcessed(st.iterations());
}

void PushVector3_Bound(benchmark::State& st) {
    lua_State* L = F().L;
    engine::Vector3 v(1, 2, 3);
    for (auto _ : st) {
        Stack<engine::Vector3>::Push(L, v);
        lua_pop(L, 1);
    }
    st.SetItemsProcessed(st.iterations());
}

void PushVector3_Raw(benchmark::State& st) {
    lua_State* L = F().L;
    lua_getglobal(L, "Vector3");
    int mt = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : st) {
        lua_createtable(L, 0, 3);
        lua_pushnumber(L, 1);
        lua_setfield(L, -2, "x");
        lua_pushnumber(L, 2);
        lua_setfield(L, -2, "y");
        lua_pushnumber(L, 3);
        lua_setfield(L, -2, "z");
        lua_rawgeti(L, LUA_REGISTRYINDEX, mt);
        lua_setmetatable(L, -2);
        lua_pop(L, 1);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, mt);
    st.SetItemsProcessed(st.iterations());
}

}  // namespace

BENCHMARK(ScriptCallsNativeMethod_Bound);
BENCHMARK(ScriptCallsNativeMethod_Raw);
BENCHMARK(NativeCallsScript_Bound);
BENCHMARK(NativeCallsScript_Raw);
BENCHMARK(PushVector3_Bound);
BENCHMARK(PushVector3_Raw);
BENCHMARK_MAIN();
