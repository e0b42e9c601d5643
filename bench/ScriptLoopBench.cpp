// bench-libs: engine
// Game-script work as the client's script state runs it, against LuaJIT itself with its compiler
// on (the anchor) and with the interpreter only (as the client ran scripts before it kept the
// compiler on), all three in each iteration, each timed on its own: a loop over 1,000 small
// tables with field reads and math.sqrt, and string building (format, concatenation, gsub).
// The counters give each side's time per run and the client's and the interpreter's over the
// anchor's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/ScriptReader.h"

extern "C" {
#include <luajit.h>
}

namespace {

constexpr const char* kScript = R"(
local items = {}
for i = 1, 1000 do items[i] = {x = i, y = i * 2, w = i % 7} end
function tables(n)
    local s = 0
    for _ = 1, n do
        for i = 1, #items do
            local t = items[i]
            s = s + math.sqrt(t.x * t.x + t.y * t.y) * t.w
        end
    end
    return s
end
function strings(n)
    local total = 0
    for _ = 1, n do
        local parts = {}
        for i = 1, 100 do parts[#parts + 1] = string.format("%s:%d", "item", i) .. tostring(i * 3) end
        local joined, count = table.concat(parts, ","):gsub("item", "x")
        total = total + #joined + count
    end
    return total
end
)";

lua_State* RawState(bool compiler) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (!compiler) luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    if (luaL_dostring(L, kScript) != 0) return nullptr;
    return L;
}

struct States {
    States() {
        engine::Log::SetConsoleEnabled(false);
        client.DoString(kScript);
    }
    ~States() {
        lua_close(jit);
        lua_close(interpreter);
    }
    engine::lua::LuaState client;  // as the client makes its script states
    lua_State* jit = RawState(true);
    lua_State* interpreter = RawState(false);
};

States& TheStates() {
    static States states;
    return states;
}

double Call(lua_State* L, const char* fn, int runs) {
    lua_getglobal(L, fn);
    lua_pushinteger(L, runs);
    lua_call(L, 1, 1);
    const double result = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return result;
}

void Compare(benchmark::State& st, const char* fn, int runs) {
    States& s = TheStates();
    if (!s.jit || !s.interpreter) {
        st.SkipWithError("the script did not load");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration client{}, jit{}, interpreter{};
    double sum = 0;
    for (auto _ : st) {
        const auto t0 = Clock::now();
        sum += Call(s.client.L(), fn, runs);
        const auto t1 = Clock::now();
        sum += Call(s.jit, fn, runs);
        const auto t2 = Clock::now();
        sum += Call(s.interpreter, fn, runs);
        const auto t3 = Clock::now();
        client += t1 - t0;
        jit += t2 - t1;
        interpreter += t3 - t2;
    }
    benchmark::DoNotOptimize(sum);
    const double n = static_cast<double>(st.iterations());
    auto ms = [n](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
    st.counters["client_ms"] = ms(client);
    st.counters["jit_ms"] = ms(jit);
    st.counters["interpreter_ms"] = ms(interpreter);
    st.counters["client_x"] = ms(jit) > 0 ? ms(client) / ms(jit) : 0;
    st.counters["interpreter_x"] = ms(jit) > 0 ? ms(interpreter) / ms(jit) : 0;
}

void TablesAndSqrt(benchmark::State& st) {
    Compare(st, "tables", 100);
}
void StringBuilding(benchmark::State& st) {
    Compare(st, "strings", 20);
}

}  // namespace

BENCHMARK(TablesAndSqrt)->Unit(benchmark::kMillisecond);
BENCHMARK(StringBuilding)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
