#include "engine/lua/LuaState.h"

#include <cstring>

#include "engine/base/Log.h"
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
char stateKey;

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
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// Joins the arguments with tostring, as print does.
std::string Concat(lua_State* L) {
    std::string out;
    int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        if (i > 1) out += ' ';
        if (s) out.append(s, len);
        lua_pop(L, 1);
    }
    return out;
}

template <LogLevel Level>
int DebugWrite(lua_State* L) {
    return Guard(L, [&] {
        Log::Write(Level, Concat(L));
        return 0;
    });
}

// package.loaders entry: module a.b.c read through the script reader as "a/b/c".
int ReaderLoader(lua_State* L) {
    const char* moduleName = luaL_checkstring(L, 1);
    return Guard(L, [&] {
        std::string name = moduleName;
        std::string file = name;
        for (char& c : file)
            if (c == '.') c = '/';
        auto bytes = ScriptReader::Instance().ReadFile(file);
        if (!bytes) {
            lua_pushfstring(L, "\n\tno script '%s' from the script reader", file.c_str());
            return 1;
        }
        if (luaL_loadbuffer(L, bytes->data(), bytes->size(), ("@" + file).c_str()) != 0)
            throw ScriptError(std::string("error loading module '") + name + "': " + lua_tostring(L, -1));
        return 1;
    });
}

// The `dofile` of scripts reads through the reader too.
int ReaderDoFile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    int base = lua_gettop(L);
    int loaded = Guard(L, [&] {
        auto bytes = ScriptReader::Instance().ReadFile(name);
        if (!bytes) throw ScriptError(std::string("cannot open ") + name);
        if (luaL_loadbuffer(L, bytes->data(), bytes->size(), (std::string("@") + name).c_str()) != 0)
            throw ScriptError(lua_tostring(L, -1));
        return 1;
    });
    (void)loaded;
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

// EngineNative.SetValueType(name, metatable): the base library hands over its value types.
int SetValueType(lua_State* L) {
    static const char* const names[] = {"Vector2", "Vector3", "Vector4", "Quaternion",
                                        "Color",   "Rect",    "Bounds",  "Ray"};
    const char* name = luaL_checkstring(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    for (int k = 0; k < static_cast<int>(ValueKind::Count); ++k)
        if (std::strcmp(names[k], name) == 0) SetValueMetatable(L, static_cast<ValueKind>(k), 2);
    return 0;
}

}  // namespace

std::weak_ptr<StateCore> CoreOf(lua_State* L) {
    LuaState* s = LuaState::From(L);
    if (!s) return {};
    return s->Core();
}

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
    lua_pushlightuserdata(L_, &stateKey);
    lua_pushlightuserdata(L_, this);
    lua_rawset(L_, LUA_REGISTRYINDEX);

    // The reader goes ahead of the file searchers (after the preload searcher).
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "loaders");
    int n = static_cast<int>(lua_objlen(L_, -1));
    for (int i = n; i >= 2; --i) {
        lua_rawgeti(L_, -1, i);
        lua_rawseti(L_, -2, i + 1);
    }
    lua_pushcfunction(L_, ReaderLoader);
    lua_rawseti(L_, -2, 2);
    lua_pop(L_, 2);
    lua_pushcfunction(L_, ReaderDoFile);
    lua_setglobal(L_, "dofile");

    static const luaL_Reg debugFns[] = {{"Log", DebugWrite<LogLevel::Info>},
                                        {"LogWarning", DebugWrite<LogLevel::Warning>},
                                        {"LogError", DebugWrite<LogLevel::Error>},
                                        {nullptr, nullptr}};
    luaL_register(L_, "Debug", debugFns);
    lua_pop(L_, 1);

    InstallClassSupport(L_);
    static const luaL_Reg nativeFns[] = {{"SetValueType", SetValueType}, {nullptr, nullptr}};
    luaL_register(L_, "EngineNative", nativeFns);
    lua_pop(L_, 1);
}

LuaState::~LuaState() {
    Dispose();
}

void LuaState::Dispose() {
    if (!L_) return;
    lua_State* L = L_;
    core_->L = nullptr;  // references read as released from here on
    L_ = nullptr;
    lua_close(L);
}

void LuaState::OpenLibraries() {
    auto open = [this](lua_CFunction fn) {
        lua_pushcfunction(L_, fn);
        lua_call(L_, 0, 0);
    };
    open(luaopen_pb);
    open(luaopen_lpeg);
    open(luaopen_bit);
    open(luaopen_socket_core);
    open(luaopen_protobuf_c);
    lua_getfield(L_, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushcfunction(L_, luaopen_cjson);
    lua_call(L_, 0, 1);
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

void LuaState::PushErrorHandler(lua_State* L) {
    // One handler per state, kept in the registry: a protected call then allocates nothing.
    static char handlerKey;
    lua_pushlightuserdata(L, &handlerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isfunction(L, -1)) return;
    lua_pop(L, 1);
    lua_pushcfunction(L, Traceback);
    lua_pushlightuserdata(L, &handlerKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void LuaState::PCall(lua_State* L, int nargs, int nresults) {
    int fn = lua_gettop(L) - nargs;
    PushErrorHandler(L);
    lua_insert(L, fn);
    int rc = lua_pcall(L, nargs, nresults, fn);
    if (rc != 0) {
        size_t len = 0;
        const char* m = lua_tolstring(L, -1, &len);
        std::string msg = m ? std::string(m, len) : std::string("unknown script error");
        lua_pop(L, 1);
        lua_remove(L, fn);
        throw ScriptError(msg);
    }
    lua_remove(L, fn);
}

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
    for (int i = top + 1; i <= lua_gettop(L_); ++i)
        results.push_back(ReadValue(L_, i));
    lua_settop(L_, top);
    return results;
}

void LuaState::CallOnSelf(const LuaTable& table, const char* name) {
    lua_State* L = table.State();
    if (!L) throw Error("the table's state is closed");
    StackBalance balance(L);
    int top = lua_gettop(L);
    table.Push(L);
    lua_getfield(L, -1, name);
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
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (true) {
        size_t dot = name.find('.', start);
        std::string_view part = name.substr(start, dot == std::string_view::npos ? name.npos : dot - start);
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
    return static_cast<size_t>(lua_gc(L_, LUA_GCCOUNT, 0)) * 1024 +
           static_cast<size_t>(lua_gc(L_, LUA_GCCOUNTB, 0));
}

}  // namespace engine::lua
