// bench-libs: engine
// Encoding and decoding a player record of about a kilobyte (nested messages, repeated fields and
// a map) from Lua through "pb" and through "protobuf.c" (with the test wrapper written in the
// manner of the library's own), beside libprotobuf's DynamicMessage parsing and serialising the
// same bytes in the same run. Prints each Lua path's time as a multiple of libprotobuf's.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "engine/lua/modules/LuaPb.h"
#include "engine/lua/modules/LuaProtobufC.h"
#include "support/BenchReport.h"

namespace {

namespace gpb = google::protobuf;

// The full message name looked up in libprotobuf's pool; the setup chunk spells out the same name
// for the Lua paths, so the two must change together.
const char* const kType = "luapb.bench.Player";

// Runs once, after the globals BENCH_PB and WRAPPER are set. Both Lua paths encode the same
// player, except that "protobuf.c" gets the map as key/value entries, so stat3 = 111 becomes {key
// = "stat3", value = 111}. Only the lengths are compared, because pairs gives no fixed order for
// map entries. From i = 5 on, count (5000000035) no longer fits 32 bits, so wide integers are
// measured too.
const char* const kSetup = R"lua(
local c = require "protobuf.c"
proto = dofile(WRAPPER)
assert(pb.load(BENCH_PB))
proto.register(BENCH_PB)
local items, stats, entries, friends = {}, {}, {}, {}
for i = 1, 12 do
  items[i] = {id = i, name = "item-" .. i .. "-sword-of-testing", count = i * 1000000007,
              tags = {i, i + 1, i + 2, i + 3}, weight = i * 0.5}
  stats["stat" .. i] = i * 37
  entries[i] = {key = "stat" .. i, value = i * 37}
end
for i = 1, 10 do friends[i] = "friend-number-" .. i end
local player = {uid = 1234567890123, nickname = "BenchmarkPlayer", level = 87, items = items, stats = stats,
                equipped = items[3], friends = friends, online = true, avatar = string.rep("\1\2\3\4", 16)}
local entry_player = {}
for k, v in pairs(player) do entry_player[k] = v end
entry_player.stats = entries  -- maps are entry arrays there

BYTES = pb.encode("luapb.bench.Player", player)
assert(#proto.encode("luapb.bench.Player", entry_player) == #BYTES)
function pb_encode() return pb.encode("luapb.bench.Player", player) end
function pb_decode() return pb.decode("luapb.bench.Player", BYTES) end
function protobuf_c_encode() return proto.encode("luapb.bench.Player", entry_player) end
function protobuf_c_decode() return proto.extract(proto.decode("luapb.bench.Player", BYTES)) end
)lua";

// Member order matters: the factory is declared after the pool it reads, so it is destroyed first.
// The prototype belongs to the factory and must not be deleted.
struct World {
    lua_State* L = nullptr;
    std::string bytes;
    gpb::DescriptorPool pool;
    std::unique_ptr<gpb::DynamicMessageFactory> factory;
    const gpb::Message* prototype = nullptr;

    World() {
        const auto set = engine::files::ReadBytes(std::string(CLIENT_DESCRIPTOR_DIR) + "/luapb_bench.pb");
        if (!set) Fail("no descriptor set luapb_bench.pb");
        L = luaL_newstate();
        luaL_openlibs(L);
        // The openers' results are dropped; the setup chunk reaches the modules through the global
        // pb and require "protobuf.c".
        for (lua_CFunction open : {luaopen_pb, luaopen_protobuf_c}) {
            lua_pushcfunction(L, open);
            lua_call(L, 0, 0);
        }
        // Pushed with its length, since a binary descriptor set may contain zero bytes.
        lua_pushlstring(L, set->data(), set->size());
        lua_setglobal(L, "BENCH_PB");
        lua_pushstring(
            L, (std::string(CLIENT_SOURCE_DIR) + "/tests/engine/lua/modules/data/proto_wrapper.lua").c_str());
        lua_setglobal(L, "WRAPPER");
        if (luaL_dostring(L, kSetup) != 0) Fail(lua_tostring(L, -1));
        lua_getglobal(L, "BYTES");
        // Copied by length, and before the pop, after which Lua may collect the string.
        bytes.assign(lua_tostring(L, -1), lua_objlen(L, -1));
        lua_pop(L, 1);

        gpb::FileDescriptorSet files;
        if (!files.ParseFromString(*set)) Fail("descriptor set does not parse");
        // BuildFile needs a file's imports to be in the pool already, so the set must list
        // dependencies first.
        for (const auto& file : files.file())
            if (pool.BuildFile(file) == nullptr) Fail("descriptor set does not build");
        factory = std::make_unique<gpb::DynamicMessageFactory>(&pool);
        prototype = factory->GetPrototype(pool.FindMessageTypeByName(kType));
        // ByteSizeLong recomputes the size from the parsed message, so a match means libprotobuf
        // will serialise as many bytes as the Lua encoders.
        std::unique_ptr<gpb::Message> check(prototype->New());
        if (!check->ParseFromString(bytes) || check->ByteSizeLong() != bytes.size())
            Fail("libprotobuf reads the bytes differently");
    }
    ~World() { lua_close(L); }

    // Ends the process, so callers carry on without handling a failure.
    static void Fail(const char* why) {
        std::fprintf(stderr, "LuaProtoBench: %s\n", why);
        std::exit(1);
    }

    // Calls a global function of the setup chunk and drops its result.
    void Call(const char* function) {
        // One result is requested and popped, leaving the Lua stack level unchanged however many
        // iterations run.
        lua_getglobal(L, function);
        if (lua_pcall(L, 0, 1, 0) != 0) Fail(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
};

// Built on first use and shared, so every path works on the same bytes.
World& TheWorld() {
    static World world;
    return world;
}

void LuaCall(benchmark::State& state, const char* function) {
    // Fetched before the loop, which keeps the set-up out of the timing.
    World& world = TheWorld();
    for (auto _ : state)
        world.Call(function);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.bytes.size()));
}

void BM_PbEncode(benchmark::State& state) {
    LuaCall(state, "pb_encode");
}
void BM_PbDecode(benchmark::State& state) {
    LuaCall(state, "pb_decode");
}
void BM_ProtobufCEncode(benchmark::State& state) {
    LuaCall(state, "protobuf_c_encode");
}
// Times decode and extract together, since the script function runs both.
void BM_ProtobufCDecode(benchmark::State& state) {
    LuaCall(state, "protobuf_c_decode");
}

void BM_DynamicMessageSerialize(benchmark::State& state) {
    World& world = TheWorld();
    std::unique_ptr<gpb::Message> message(world.prototype->New());
    message->ParseFromString(world.bytes);
    std::string out;
    for (auto _ : state) {
        // clear() keeps the string's capacity in practice, so later iterations mostly measure
        // serialising rather than allocation.
        out.clear();
        message->SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.bytes.size()));
}

void BM_DynamicMessageParse(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        // A new message each time, so its allocation and destruction are timed, as the Lua
        // decoders also build a new result per call.
        std::unique_ptr<gpb::Message> message(world.prototype->New());
        message->ParseFromString(world.bytes);
        benchmark::DoNotOptimize(message.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.bytes.size()));
}

BENCHMARK(BM_PbEncode);
BENCHMARK(BM_PbDecode);
BENCHMARK(BM_ProtobufCEncode);
BENCHMARK(BM_ProtobufCDecode);
BENCHMARK(BM_DynamicMessageSerialize);
BENCHMARK(BM_DynamicMessageParse);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public bench_report::KeepingReporter {
  public:
    // Aggregates such as mean or median are skipped; with repetitions, the last run's time
    // replaces earlier ones.
    void Keep(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<RatioReporter>(argc, argv, [&](RatioReporter& reporter, std::FILE* out) {
        // Prints nothing if either benchmark was filtered out or the divisor is not positive. For
        // example, 3000 ns against 1500 ns prints 2.00.
        const auto ratio = [&](const char* lua, const char* native) {
            auto a = reporter.times.find(lua);
            auto b = reporter.times.find(native);
            if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
            std::fprintf(out, "%-20s / %-28s = %.2f\n", lua, native, a->second / b->second);
        };
        std::fprintf(out, "\nmessage of %zu bytes; time as a multiple of libprotobuf's DynamicMessage:\n",
                     TheWorld().bytes.size());
        // Encoding is set against serialising and decoding against parsing; the names must match
        // the registered functions exactly, or the line is silently dropped.
        ratio("BM_PbEncode", "BM_DynamicMessageSerialize");
        ratio("BM_PbDecode", "BM_DynamicMessageParse");
        ratio("BM_ProtobufCEncode", "BM_DynamicMessageSerialize");
        ratio("BM_ProtobufCDecode", "BM_DynamicMessageParse");
    });
}
