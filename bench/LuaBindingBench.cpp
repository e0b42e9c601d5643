// bench-libs: engine script shell
// The cost of crossing the binding layer, each beside a raw LuaJIT C API baseline doing the same
// work by hand in the same run: a script calling a native method with three numbers, native code
// calling a script function, and pushing a vector value. The "ratio" counter is the layer's cost
// over the baseline's.
#include <benchmark/benchmark.h>

#include <chrono>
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
        reader.AddSearchPath(CLIENT_SOURCE_DIR "/engine/lua/lib");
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

// Runs the layer's side and the raw baseline alternately in every iteration, each timed on its
// own, so both see the same machine state; the counters give both costs per operation and their
// ratio (the figure the goal is set on).
template <class Bound, class Raw>
void Compare(benchmark::State& st, int opsPerRun, Bound&& bound, Raw&& raw) {
    using Clock = std::chrono::steady_clock;
    Clock::duration boundTime{}, rawTime{};
    for (auto _ : st) {
        auto t0 = Clock::now();
        bound();
        auto t1 = Clock::now();
        raw();
        auto t2 = Clock::now();
        boundTime += t1 - t0;
        rawTime += t2 - t1;
    }
    const double ops = static_cast<double>(st.iterations()) * opsPerRun;
    const double boundNs = std::chrono::duration<double, std::nano>(boundTime).count() / ops;
    const double rawNs = std::chrono::duration<double, std::nano>(rawTime).count() / ops;
    st.counters["bound_ns"] = boundNs;
    st.counters["raw_ns"] = rawNs;
    st.counters["ratio"] = rawNs > 0 ? boundNs / rawNs : 0;
    st.SetItemsProcessed(static_cast<int64_t>(ops));
}

void CallLoop(lua_State* L, const char* fn) {
    lua_getglobal(L, fn);
    lua_pushnumber(L, kCallsPerIteration);
    lua_call(L, 1, 0);
}

// A script calling a bound method with three numbers, against a raw C function (goal: 1.3x).
void ScriptCallsNativeMethod(benchmark::State& st) {
    lua_State* L = F().L;
    Compare(
        st, kCallsPerIteration, [&] { CallLoop(L, "loopBound"); }, [&] { CallLoop(L, "loopRaw"); });
}

// Native code calling a script function through a delegate, against lua_pcall of a registry
// reference (goal: 1.5x).
void NativeCallsScript(benchmark::State& st) {
    lua_State* L = F().L;
    lua_getglobal(L, "target");
    auto fn = ToDelegate<double(double)>(L, -1);
    lua_getglobal(L, "target");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    double sum = 0;
    Compare(
        st, kCallsPerIteration,
        [&] {
            for (int i = 0; i < kCallsPerIteration; ++i)
                sum += fn(1.0);
        },
        [&] {
            for (int i = 0; i < kCallsPerIteration; ++i) {
                lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
                lua_pushnumber(L, 1.0);
                if (lua_pcall(L, 1, 1, 0) == 0) sum += lua_tonumber(L, -1);
                lua_pop(L, 1);
            }
        });
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    benchmark::DoNotOptimize(sum);
}

// Pushing a vector value, against building the same table by hand.
void PushVector3(benchmark::State& st) {
    lua_State* L = F().L;
    lua_getglobal(L, "Vector3");
    int mt = luaL_ref(L, LUA_REGISTRYINDEX);
    engine::Vector3 v(1, 2, 3);
    Compare(
        st, kCallsPerIteration,
        [&] {
            for (int i = 0; i < kCallsPerIteration; ++i) {
                Stack<engine::Vector3>::Push(L, v);
                lua_pop(L, 1);
            }
        },
        [&] {
            for (int i = 0; i < kCallsPerIteration; ++i) {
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
        });
    luaL_unref(L, LUA_REGISTRYINDEX, mt);
}

}  // namespace

BENCHMARK(ScriptCallsNativeMethod);
BENCHMARK(NativeCallsScript);
BENCHMARK(PushVector3);
BENCHMARK_MAIN();
