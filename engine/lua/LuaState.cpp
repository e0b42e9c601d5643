/*
 * Opens a Lua state, replaces the file-reading functions of its standard library, and runs chunks
 * and functions in it with Lua errors turned into C++ exceptions. The constructor stores the
 * object's own address in the Lua registry, which is how From and CoreOf get back from a bare
 * lua_State. Script code started by DoFile, DoString, Require, Call and CallOnSelf goes through
 * PCall, which adds a traceback and leaves only results behind. A process-wide list of open
 * states, guarded by one mutex, lets Interrupt put a hook into each state, so opening and closing
 * a state must keep that list exact.
 */
#include "engine/lua/LuaState.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/ProtobufLog.h"
#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/ScriptReader.h"
#include "engine/lua/StackBalance.h"

#include "engine/lua/modules/LuaPb.h"
#include "engine/lua/modules/LuaProtobufC.h"

// The Debian-packaged Lua C modules.
extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace engine::lua {
namespace {
// Only the address is used: as a light userdata key in the registry it cannot collide with a
// string key or with another module's key.
char stateKey;

// The open states and the pending interrupt. Kept for the whole process (never destroyed), so a
// state closed by a static destructor still finds it.
struct Interrupts {
    std::mutex mutex;  // guards states; the message is read by the hook without it
    std::vector<lua_State*> states;
    std::atomic<const char*> message{nullptr};
    std::atomic<bool> interpreterOnly{false};
};

// The static pointer is initialized once even if several threads arrive together, and the object
// behind it is not deleted.
Interrupts& Intr() {
    static auto* interrupts = new Interrupts;
    return *interrupts;
}

// Raises the pending interrupt where the script stands ("file:line: message"): in a C function
// the script called (a hook on its call or return), where the script called it.
void InterruptHook(lua_State* L, lua_Debug* ar) {
    const char* message = Intr().message.load();
    // The interrupt can be cleared between arming and this call; the hook then takes itself off so
    // that the script runs on at full speed.
    if (!message) {
        lua_sethook(L, nullptr, 0, 0);
        return;
    }
    lua_Debug caller;
    // currentline is -1 while a C function is current, so the test fails there and level 1, the
    // function that called it, supplies the position.
    if (lua_getinfo(L, "Sl", ar) && ar->currentline > 0)
        lua_pushfstring(L, "%s:%d: %s", ar->short_src, ar->currentline, message);
    else if (lua_getstack(L, 1, &caller) && lua_getinfo(L, "Sl", &caller) && caller.currentline > 0)
        lua_pushfstring(L, "%s:%d: %s", caller.short_src, caller.currentline, message);
    else
        lua_pushstring(L, message);
    lua_error(L);
}

// A count of 1 fires the hook at each VM instruction; the call and return events add the moments
// when control enters or leaves a function.
void Arm(lua_State* L) {
    lua_sethook(L, InterruptHook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
}

// Runs as the message handler of lua_pcall, before the failed call's stack is unwound, which is
// why debug.traceback can still see the frames. An error object with a __tostring that yields a
// string is returned as that text alone, without a traceback. If a script has replaced the debug
// table or its traceback function, the plain message is returned.
int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1)) return 1;
        msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    lua_getglobal(L, "debug");
    if (!lua_istable(L, -1)) {
        lua_pushstring(L, msg);
        return 1;
    }
    lua_getfield(L, -1, "traceback");
    if (!lua_isfunction(L, -1)) {
        lua_pushstring(L, msg);
        return 1;
    }
    lua_pushstring(L, msg);
    // Level 1 would be this handler itself, so the trace starts at 2, the function that raised the
    // error.
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// Joins the arguments with tostring and the separator.
std::string Concat(lua_State* L, char separator) {
    std::string out;
    // The count is taken before the loop because each turn pushes onto the same stack. With a
    // space as separator, the arguments 1, nil, "a" give "1 nil a".
    int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t len = 0;
        // The length form keeps zero bytes inside a string, and the text is copied before the pop,
        // after which Lua may collect it.
        const char* s = lua_tolstring(L, -1, &len);
        if (i > 1) out += separator;
        if (s) out.append(s, len);
        lua_pop(L, 1);
    }
    return out;
}

// The level is a template argument, so each level is a plain C function of its own and needs no
// upvalue.
template <LogLevel Level>
int DebugWrite(lua_State* L) {
    return Guard(L, [&] {
        Log::Write(Level, Concat(L, ' '));
        return 0;
    });
}

// print: a line of the log like Debug.Log's, the arguments joined by tabs as print joins them,
// so that what a script prints reaches the log files too.
int Print(lua_State* L) {
    return Guard(L, [&] {
        Log::Info(Concat(L, '\t'));
        return 0;
    });
}

// package.loaders entry: module a.b.c read through the script reader as "a/b/c".
int ReaderLoader(lua_State* L) {
    // Checked before any C++ object exists in this function, since a wrong argument type leaves it
    // through a Lua error.
    const char* moduleName = luaL_checkstring(L, 1);
    return Guard(L, [&] {
        std::string name = moduleName;
        std::string file = name;
        for (char& c : file)
            if (c == '.') c = '/';
        auto bytes = ScriptReader::Instance().ReadFile(file);
        // By the protocol of package.loaders a returned string means "not found here": require
        // adds it to its message and tries the next entry.
        if (!bytes) {
            lua_pushfstring(L, "\n\tno script '%s' from the script reader", file.c_str());
            return 1;
        }
        // The "@" marks the chunk name as a file name, so messages read "a/b/c:12: ...". A file
        // that exists but does not compile throws instead of returning text, so require stops with
        // the syntax error and does not report a missing module.
        if (luaL_loadbuffer(L, bytes->data(), bytes->size(), ("@" + file).c_str()) != 0)
            throw ScriptError(std::string("error loading module '") + name + "': " + lua_tostring(L, -1));
        return 1;
    });
}

// The `dofile` of scripts reads through the reader too.
int ReaderDoFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    // Whatever lies above this height after the call is a result of the chunk: with one argument
    // and a chunk that returns two values, the top goes from 1 to 3 and 2 is returned.
    int base = lua_gettop(L);
    int loaded = Guard(L, [&] {
        auto bytes = ScriptReader::Instance().ReadFile(name);
        if (!bytes) throw ScriptError(std::string("cannot open ") + name);
        if (luaL_loadbuffer(L, bytes->data(), bytes->size(), (std::string("@") + name).c_str()) != 0)
            throw ScriptError(lua_tostring(L, -1));
        return 1;
    });
    (void)loaded;
    // Runs after the guarded part, when the file's bytes are already released. The call is
    // unprotected, so an error in the chunk travels on to the script that called dofile.
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

// The `loadfile` of scripts reads through the reader: the chunk, or nil and a message.
int ReaderLoadFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    return Guard(L, [&] {
        auto bytes = ScriptReader::Instance().ReadFile(name);
        if (!bytes) {
            lua_pushnil(L);
            lua_pushfstring(L, "cannot open %s", name);
            return 2;
        }
        if (luaL_loadbuffer(L, bytes->data(), bytes->size(), (std::string("@") + name).c_str()) != 0) {
            lua_pushnil(L);
            // The compile message is already on the stack; moving the nil beneath it gives the
            // order nil, message.
            lua_insert(L, -2);
            return 2;
        }
        return 1;
    });
}

// EngineNative.SetValueType(name, metatable): the base library hands over its value types.
int SetValueType(lua_State* L) {
    // A name's position is cast to ValueKind below, so the order must follow that enum and the
    // list must hold at least Count names.
    static const char* const names[] = {"Vector2", "Vector3", "Vector4", "Quaternion",
                                        "Color",   "Rect",    "Bounds",  "Ray"};
    const char* name = luaL_checkstring(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    // A name that is not in the list matches nothing and is ignored without an error.
    for (int k = 0; k < static_cast<int>(ValueKind::Count); ++k)
        if (std::strcmp(names[k], name) == 0) SetValueMetatable(L, static_cast<ValueKind>(k), 2);
    return 0;
}

}  // namespace

// The weak pointer does not keep the core alive, and a holder that still can lock it sees a null L
// once the state is disposed.
std::weak_ptr<StateCore> CoreOf(lua_State* L) {
    LuaState* s = LuaState::From(L);
    if (!s) return {};
    return s->Core();
}

// The registry is shared by a state and all its coroutines, so any of their lua_State pointers
// finds the same object. In a state this class did not make the lookup gives nil, which
// lua_touserdata turns into nullptr.
LuaState* LuaState::From(lua_State* L) {
    if (!L) return nullptr;
    lua_pushlightuserdata(L, &stateKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* s = static_cast<LuaState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return s;
}

LuaState::LuaState() {
    L_ = luaL_newstate();
    core_ = std::make_shared<StateCore>();
    core_->L = L_;
    luaL_openlibs(L_);
    // Stored before the steps below so that From already works for code they run. The raw address
    // is also why the object must stay where it was built.
    lua_pushlightuserdata(L_, &stateKey);
    lua_pushlightuserdata(L_, this);
    lua_rawset(L_, LUA_REGISTRYINDEX);

    // Modules come from package.preload and the reader only: the searchers of package.path and
    // package.cpath would read the current folder and the system's module folders around it.
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "loaders");
    int n = static_cast<int>(lua_objlen(L_, -1));
    lua_pushcfunction(L_, ReaderLoader);
    // Slot 1, the package.preload searcher, stays; slot 2 held the searcher of package.path.
    lua_rawseti(L_, -2, 2);
    // Clearing from the end leaves no hole in the array: with four entries, 4 and then 3 become
    // nil, and preload and ReaderLoader remain.
    for (int i = n; i >= 3; --i) {
        lua_pushnil(L_);
        lua_rawseti(L_, -2, i);
    }
    lua_pop(L_, 2);
    lua_pushcfunction(L_, ReaderDoFile);
    lua_setglobal(L_, "dofile");
    lua_pushcfunction(L_, ReaderLoadFile);
    lua_setglobal(L_, "loadfile");

    static const luaL_Reg debugFns[] = {{"Log", DebugWrite<LogLevel::Info>},
                                        {"LogWarning", DebugWrite<LogLevel::Warning>},
                                        {"LogError", DebugWrite<LogLevel::Error>},
                                        {nullptr, nullptr}};
    luaL_register(L_, "Debug", debugFns);
    // luaL_register leaves the table it filled on the stack.
    lua_pop(L_, 1);
    lua_pushcfunction(L_, Print);
    lua_setglobal(L_, "print");

    InstallClassSupport(L_);
    static const luaL_Reg nativeFns[] = {{"SetValueType", SetValueType}, {nullptr, nullptr}};
    luaL_register(L_, "EngineNative", nativeFns);
    lua_pop(L_, 1);

    auto& intr = Intr();
    if (intr.interpreterOnly) luaJIT_setmode(L_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    // Adding the state and looking at the message under one lock leaves no gap: either Interrupt
    // finds the state in the list, or the message is seen here and the state arms itself.
    std::lock_guard lock(intr.mutex);
    intr.states.push_back(L_);
    if (intr.message.load()) Arm(L_);
}

LuaState::~LuaState() {
    Dispose();
}

// May be called more than once; the destructor calls it again and returns at once when L_ is null.
void LuaState::Dispose() {
    if (!L_) return;
    lua_State* L = L_;
    core_->L = nullptr;  // references read as released from here on
    L_ = nullptr;
    {
        auto& intr = Intr();
        std::lock_guard lock(intr.mutex);
        // Leaves the list before lua_close, so Interrupt cannot arm a closed state. The lock is
        // released first, because closing runs finalizers.
        std::erase(intr.states, L);
    }
    lua_close(L);
}

void LuaState::Interrupt(const char* message) {
    auto& intr = Intr();
    std::lock_guard lock(intr.mutex);
    // Set before the hooks are armed: a hook that fired first would find no message and remove
    // itself.
    intr.message = message;
    for (lua_State* L : intr.states)
        Arm(L);
}

void LuaState::ClearInterrupt() {
    auto& intr = Intr();
    std::lock_guard lock(intr.mutex);
    // Cleared before the hooks are removed, so one that fires in between finds no message and
    // raises nothing.
    intr.message = nullptr;
    for (lua_State* L : intr.states)
        lua_sethook(L, nullptr, 0, 0);
}

bool LuaState::InterruptPending() {
    return Intr().message.load() != nullptr;
}

void LuaState::UseInterpreterOnly() {
    Intr().interpreterOnly = true;
}

void LuaState::OpenLibraries() {
    // The protocol-buffer modules' library reports through the client's logger.
    RouteProtobufLogs();
    // Each opener's table is also the module of its `require` name, so a script that requires it
    // gets the table opened here (socket.core registers itself as "socket" only).
    auto open = [this](lua_CFunction fn, const char* name) {
        lua_pushcfunction(L_, fn);
        lua_call(L_, 0, 1);
        // The registry's _LOADED is the same table as package.loaded, where require looks first.
        lua_getfield(L_, LUA_REGISTRYINDEX, "_LOADED");
        lua_getfield(L_, -1, name);
        bool known = !lua_isnil(L_, -1);
        lua_pop(L_, 1);
        // Here the loaded table is on top with the opener's result below it. An entry the opener
        // made itself is kept, and a result that is not a table is not stored.
        if (!known && lua_istable(L_, -2)) {
            lua_pushvalue(L_, -2);
            lua_setfield(L_, -2, name);
        }
        lua_pop(L_, 2);
    };
    open(luaopen_pb, "pb");
    open(luaopen_lpeg, "lpeg");
    open(luaopen_bit, "bit");
    open(luaopen_socket_core, "socket.core");
    open(luaopen_protobuf_c, "protobuf.c");
    lua_getfield(L_, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushcfunction(L_, luaopen_cjson);
    lua_call(L_, 0, 1);
    // Unlike in the lambda above, an entry already there is overwritten. The loaded table stays at
    // -2 for the next module.
    lua_setfield(L_, -2, "cjson");
    lua_pushcfunction(L_, luaopen_cjson_safe);
    lua_call(L_, 0, 1);
    lua_setfield(L_, -2, "cjson.safe");
}

void LuaState::AddSearchPath(const std::string& directory) {
    ScriptReader::Instance().AddSearchPath(directory);
}

void LuaState::Start() {
    Require("Engine.Init");
}

// Pushes exactly one value on both paths, which PCall's index arithmetic relies on.
void LuaState::PushErrorHandler(lua_State* L) {
    // One handler per state, kept in the registry: a protected call then allocates nothing.
    static char handlerKey;
    lua_pushlightuserdata(L, &handlerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isfunction(L, -1)) return;
    lua_pop(L, 1);
    lua_pushcfunction(L, Traceback);
    lua_pushlightuserdata(L, &handlerKey);
    // lua_rawset consumes the key and this copy; the original stays on top for the caller.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void LuaState::PCall(lua_State* L, int nargs, int nresults) {
    // The function's slot, which the handler takes over. With top 5 and two arguments it is 3: the
    // function moves to 4, the results start at 4, and removing the handler shifts them down to 3.
    int fn = lua_gettop(L) - nargs;
    PushErrorHandler(L);
    lua_insert(L, fn);
    int rc = lua_pcall(L, nargs, nresults, fn);
    if (rc != 0) {
        size_t len = 0;
        const char* m = lua_tolstring(L, -1, &len);
        // Copied before the pop, since the Lua string may be collected once it is off the stack.
        // After a failure the function, its arguments and the handler are all gone.
        std::string msg = m ? std::string(m, len) : std::string("unknown script error");
        lua_pop(L, 1);
        lua_remove(L, fn);
        throw ScriptError(msg);
    }
    lua_remove(L, fn);
}

// Leaves the compiled chunk on the stack, or on failure throws with the stack as it was.
void LuaState::LoadBuffer(std::string_view bytes, const std::string& chunkName) {
    if (luaL_loadbuffer(L_, bytes.data(), bytes.size(), chunkName.c_str()) != 0) {
        std::string msg = lua_tostring(L_, -1);
        lua_pop(L_, 1);
        throw ScriptError(msg);
    }
}

void LuaState::DoFile(const std::string& name) {
    if (!L_) throw Error("the Lua state is not open");
    auto bytes = ScriptReader::Instance().ReadFile(name);
    if (!bytes) throw ScriptError("cannot open " + name);
    int top = lua_gettop(L_);
    LoadBuffer(*bytes, "@" + name);
    PCall(L_, 0, LUA_MULTRET);
    // Drops whatever the chunk returned. The throwing paths need no such step, because LoadBuffer
    // and PCall remove what they pushed.
    lua_settop(L_, top);
}

void LuaState::DoString(std::string_view chunk, const std::string& chunkName) {
    if (!L_) throw Error("the Lua state is not open");
    int top = lua_gettop(L_);
    LoadBuffer(chunk, chunkName);
    PCall(L_, 0, LUA_MULTRET);
    lua_settop(L_, top);
}

void LuaState::Require(const std::string& name) {
    if (!L_) throw Error("the Lua state is not open");
    int top = lua_gettop(L_);
    // Looked up at each call, so a require that a script has replaced is the one used. A module
    // already in package.loaded is not run again.
    lua_getglobal(L_, "require");
    lua_pushlstring(L_, name.data(), name.size());
    PCall(L_, 1, 1);
    lua_settop(L_, top);
}

LuaRef LuaState::RequireValue(const std::string& name) {
    if (!L_) throw Error("the Lua state is not open");
    StackBalance balance(L_);
    int top = lua_gettop(L_);
    lua_getglobal(L_, "require");
    lua_pushlstring(L_, name.data(), name.size());
    try {
        PCall(L_, 1, 1);
    } catch (...) {
        lua_settop(L_, top);
        throw;
    }
    // The reference is taken while the value is still on the stack. A module that returns nothing
    // normally makes require give true, so the result then refers to that true.
    LuaRef result = lua_isnil(L_, -1) ? LuaRef() : LuaRef::FromStack(L_, -1);
    lua_settop(L_, top);
    return result;
}

std::vector<LuaValue> LuaState::Call(const LuaFunction& fn, const std::vector<LuaValue>& args) {
    if (!L_) throw Error("the Lua state is not open");
    if (!fn) throw Error("no function to call");
    StackBalance balance(L_);
    int top = lua_gettop(L_);
    fn.Push(L_);
    for (const auto& a : args)
        PushValue(L_, a);
    try {
        PCall(L_, static_cast<int>(args.size()), LUA_MULTRET);
    } catch (...) {
        lua_settop(L_, top);
        throw;
    }
    std::vector<LuaValue> results;
    // Results occupy the slots above the old top: with top 3 and two results these are 4 and 5.
    // They must be read before the stack is cut back.
    for (int i = top + 1; i <= lua_gettop(L_); ++i)
        results.push_back(ReadValue(L_, i));
    lua_settop(L_, top);
    return results;
}

void LuaState::CallOnSelf(const LuaTable& table, const char* name) {
    // Works in the table's own state, not in L_, so it does not depend on this object being open.
    lua_State* L = table.State();
    if (!L) throw Error("the table's state is closed");
    StackBalance balance(L);
    int top = lua_gettop(L);
    table.Push(L);
    lua_getfield(L, -1, name);
    // Turns table, function into function, table, the order a call needs, with the table as its
    // only argument. A missing field is nil here, and calling it fails inside PCall.
    lua_insert(L, -2);
    try {
        PCall(L, 1, 0);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}

namespace {
// Pushes the value at a dotted path of globals, or nil.
void PushPath(lua_State* L, std::string_view name) {
    // Walks one name at a time and keeps only the current value, so exactly one value is left. For
    // "Game.Clear" it looks up "Game" in the globals, drops the globals, then looks up "Clear" in
    // what it found.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (true) {
        size_t dot = name.find('.', start);
        std::string_view part = name.substr(start, dot == std::string_view::npos ? name.npos : dot - start);
        // Tested before indexing, so a path through a missing or non-table value gives nil instead
        // of a Lua error.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, part.data(), part.size());
        lua_gettable(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return;
        start = dot + 1;
    }
}
}  // namespace

LuaFunction LuaState::GetFunction(std::string_view name) const {
    if (!L_) return {};
    PushPath(L_, name);
    LuaFunction f;
    // Only real functions count: a table that is callable through __call gives an empty result.
    if (lua_isfunction(L_, -1)) f = LuaFunction(LuaRef::FromStack(L_, -1));
    lua_pop(L_, 1);
    return f;
}

LuaTable LuaState::GetTable(std::string_view name) const {
    if (!L_) return {};
    PushPath(L_, name);
    LuaTable t;
    if (lua_istable(L_, -1)) t = LuaTable(LuaRef::FromStack(L_, -1));
    lua_pop(L_, 1);
    return t;
}

void LuaState::FullGC() {
    if (!L_) throw Error("the Lua state is not open");
    lua_gc(L_, LUA_GCCOLLECT, 0);
}

size_t LuaState::HeapBytes() const {
    if (!L_) return 0;
    // LUA_GCCOUNT gives whole kilobytes and LUA_GCCOUNTB the remaining bytes: 300 and 512 make
    // 307712.
    return static_cast<size_t>(lua_gc(L_, LUA_GCCOUNT, 0)) * 1024 +
           static_cast<size_t>(lua_gc(L_, LUA_GCCOUNTB, 0));
}

}  // namespace engine::lua
