/*
 * Offers PlayerPrefsX and DailyFlag to Lua scripts. Most entries go through the generic Function,
 * Getter and Setter templates, but Get and Set are written by hand because their value may be any
 * Lua value. Set turns it into JSON with ToJson before storing, and Get rebuilds it with PushJson.
 */
#include <cmath>
#include <string>

#include "device/prefs/PlayerPrefsX.h"
#include "engine/base/DateTime.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace player_prefs_x_wrap {

// A script value as JSON: a table with the keys 1..n is an array, any other table an object keyed
// by its keys' texts; functions and other values are null. Deep or cyclic tables stop at 64 levels.
ConfigJson ToJson(lua_State* L, int index, int depth = 0) {
    // A relative index would point elsewhere once the code below pushes values, so it is made
    // absolute first: with 5 values on the stack, -1 becomes 5. Pseudo-indices are no stack
    // positions and stay as they are.
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: {
            const double n = lua_tonumber(L, index);
            // Whole numbers below 2^53 in size become JSON integers, so 3 is kept as 3 and 2.5 as
            // a double. The size test also keeps infinities away from the cast, and NaN fails the
            // first comparison.
            if (std::floor(n) == n && std::fabs(n) < 9007199254740992.0) return static_cast<int64_t>(n);
            return n;
        }
        case LUA_TSTRING: {
            size_t length = 0;
            const char* s = lua_tolstring(L, index, &length);
            return std::string(s, length);
        }
        case LUA_TTABLE: {
            if (depth >= 64) return nullptr;
            const size_t n = lua_objlen(L, index);
            size_t count = 0;
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                ++count;
                lua_pop(L, 1);
            }
            // The table { 10, 20, x = 1 } has length 2 but 3 entries, so it becomes an object with
            // the keys "1", "2" and "x". An empty table becomes an empty object.
            if (count > 0 && count == n) {
                ConfigJson array = ConfigJson::array();
                for (size_t i = 1; i <= n; ++i) {
                    lua_rawgeti(L, index, static_cast<int>(i));
                    array.push_back(ToJson(L, -1, depth + 1));
                    lua_pop(L, 1);
                }
                return array;
            }
            ConfigJson object = ConfigJson::object();
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                // The key is copied because lua_tostring changes a number into a string in place,
                // which would confuse the next lua_next call. Entries whose key is neither a
                // string nor a number are left out.
                lua_pushvalue(L, -2);
                const char* key = lua_tostring(L, -1);
                if (key) object[key] = ToJson(L, -2, depth + 1);
                // Drops the key's copy and the value; the original key must stay on top for
                // lua_next.
                lua_pop(L, 2);
            }
            return object;
        }
        default:
            return nullptr;
    }
}

// Leaves exactly one value on the stack. The round trip is not exact: { [5] = "a" } comes back
// with the string key "5", and a null inside an array or object leaves no entry, since storing nil
// in a Lua table does that.
void PushJson(lua_State* L, const ConfigJson& j) {
    if (j.is_boolean()) {
        lua_pushboolean(L, j.get<bool>());
    } else if (j.is_number()) {
        lua_pushnumber(L, j.get<double>());
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        lua_pushlstring(L, s.data(), s.size());
    } else if (j.is_array()) {
        lua_createtable(L, static_cast<int>(j.size()), 0);
        int i = 1;
        for (const ConfigJson& v : j) {
            PushJson(L, v);
            lua_rawseti(L, -2, i++);
        }
    } else if (j.is_object()) {
        lua_createtable(L, 0, static_cast<int>(j.size()));
        for (const auto& [k, v] : j.items()) {
            PushJson(L, v);
            lua_setfield(L, -2, k.c_str());
        }
    } else {
        lua_pushnil(L);
    }
}

int LuaSet(lua_State* L) {
    // An explicit nil counts as an argument, so Set(key, nil) is accepted and stores JSON null,
    // which Get later returns as nil, just as for an absent key.
    if (lua_gettop(L) != 2) return luaL_error(L, "invalid arguments to method: PlayerPrefsX.Set");
    const std::string key = luaL_checkstring(L, 1);
    PlayerPrefsX::Set(key, ToJson(L, 2));
    return 0;
}

int LuaGet(lua_State* L) {
    if (lua_gettop(L) != 1) return luaL_error(L, "invalid arguments to method: PlayerPrefsX.Get");
    const std::string key = luaL_checkstring(L, 1);
    std::optional<ConfigJson> value;
    try {
        value = PlayerPrefsX::Get(key);
    } catch (const std::exception& e) {
        // Turns the C++ exception into a Lua error that a script can catch with pcall. The "%s"
        // keeps percent signs in the message from being read as a format.
        return luaL_error(L, "%s", e.what());
    }
    if (!value) {
        lua_pushnil(L);
        return 1;
    }
    PushJson(L, *value);
    return 1;
}

// The unary plus turns each captureless lambda into a plain function pointer, which the wrapper
// templates take as an argument.
constexpr auto kNew = +[]() { return std::make_shared<PlayerPrefsX>(); };
constexpr auto kBeginTime = +[]() { return engine::DateTime(DailyFlag::BeginTimeTicks()); };
constexpr auto kSetBeginTime = +[](engine::DateTime t) { DailyFlag::SetBeginTimeTicks(t.Ticks()); };

}  // namespace player_prefs_x_wrap

static void PlayerPrefsXWrap(Registrar& r) {
    using namespace player_prefs_x_wrap;
    r.BeginClass<PlayerPrefsX>("PlayerPrefsX");
    r.Function("DeleteKey", Function<&PlayerPrefsX::DeleteKey>);
    r.Function("HasKey", Function<&PlayerPrefsX::HasKey>);
    r.Function("Get", LuaGet);
    r.Function("Set", LuaSet);
    r.Function("ChecIsNewDayByKey", Function<&PlayerPrefsX::ChecIsNewDayByKey>);
    r.Function("SaveNowTickByKey", Function<&PlayerPrefsX::SaveNowTickByKey>);
    r.Function("GetString", Function<&PlayerPrefsX::GetString>);
    r.Function("SetString", Function<&PlayerPrefsX::SetString>);
    r.Function("GetInt", Function<&PlayerPrefsX::GetInt>);
    r.Function("SetInt", Function<&PlayerPrefsX::SetInt>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

static void DailyFlagWrap(Registrar& r) {
    using namespace player_prefs_x_wrap;
    r.BeginStaticLib("DailyFlag");
    r.Function("HasFlag", Function<&DailyFlag::HasFlag>);
    r.Function("SetFlag", Function<&DailyFlag::SetFlag>);
    r.Variable("BeginTime", Getter<player_prefs_x_wrap::kBeginTime>,
               Setter<player_prefs_x_wrap::kSetBeginTime>);
    r.Variable("ZeroClickRemained", Getter<&DailyFlag::ZeroClickRemained>, nullptr);
    r.EndStaticLib();
}

namespace {

const shell::ClassOffer kPlayerPrefsXOffer{"device", "PlayerPrefsX", PlayerPrefsXWrap, nullptr};
const shell::ClassOffer kDailyFlagOffer{"device", "DailyFlag", DailyFlagWrap, nullptr};

}  // namespace
