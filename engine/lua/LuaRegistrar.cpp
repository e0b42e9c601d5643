/*
 * Builds the tables scripts see for modules, classes and enumerations. The open table sits on top
 * of the Lua stack: a Begin call pushes it, registrations write into it, and the matching End call
 * pops it. path_ and named_ follow that nesting to form qualified names, so Begin and End calls
 * must pair up.
 */
#include "engine/lua/LuaRegistrar.h"

#include "engine/lua/LuaDescribe.h"
#include "engine/lua/LuaRaw.h"

namespace engine::lua {

// Leaves the named table on top of its parent, reusing one that exists. A value there that is not
// a table is replaced.
void Registrar::OpenTable(const std::string& name) {
    RawGetField(L_, -1, name.c_str());
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        lua_newtable(L_);
        lua_pushvalue(L_, -1);
        RawSetField(L_, -3, name.c_str());
    }
}

void Registrar::BeginModule(const char* name) {
    if (!name) {
        lua_pushvalue(L_, LUA_GLOBALSINDEX);
        // The global table adds no name to path_; false tells EndModule not to remove one.
        named_.push_back(false);
        return;
    }
    OpenTable(name);
    path_.push_back(name);
    named_.push_back(true);
}

void Registrar::EndModule() {
    lua_pop(L_, 1);
    if (!named_.empty()) {
        if (named_.back()) path_.pop_back();
        named_.pop_back();
    }
}

std::string Registrar::Qualify(const std::string& member) const {
    std::string s;
    for (const auto& p : path_) {
        s += p;
        s += '.';
    }
    return s + member;
}

void Registrar::BeginClassTable(const std::string& name, const ClassInfo& info) {
    OpenTable(name);
    PrepareClassTable(L_, -1, info);
    path_.push_back(name);
    named_.push_back(true);
}

void Registrar::EndClass() {
    EndModule();
}

void Registrar::BeginStaticLib(const std::string& name) {
    OpenTable(name);
    // Qualify must run before name joins path_, or the result would repeat it, as in
    // LuaProfiler.LuaProfiler.
    PrepareStaticTable(L_, -1, Qualify(name));
    path_.push_back(name);
    named_.push_back(true);
}

void Registrar::EndStaticLib() {
    EndModule();
}

namespace {
int IntToEnum(lua_State* L) {
    // The number comes back unchanged, a fraction included; luaL_checknumber raises a script error
    // for what is not a number.
    lua_pushnumber(L, luaL_checknumber(L, 1));
    return 1;
}
[[maybe_unused]] const bool kIntToEnumDescribed =
    (RecordDescription(IntToEnum, [] { return std::string(".(integer) => integer"); }), true);
}  // namespace

void Registrar::EndEnum() {
    Function("IntToEnum", IntToEnum);
    EndModule();
}

void Registrar::Function(const std::string& name, lua_CFunction fn) {
    std::string q = Qualify(name);
    lua_pushlstring(L_, q.data(), q.size());
    // The qualified name becomes upvalue 1 of the closure.
    lua_pushcclosure(L_, fn, 1);
    RawSetField(L_, -2, name.c_str());
}

void Registrar::Variable(const std::string& name, lua_CFunction getter, lua_CFunction setter) {
    std::string q = Qualify(name);
    for (auto [field, fn] : {std::pair{".get", getter}, std::pair{".set", setter}}) {
        // A null setter adds nothing to .set, which is how a variable is registered as read-only.
        if (!fn) continue;
        lua_pushstring(L_, field);
        lua_rawget(L_, -2);
        if (!lua_istable(L_, -1)) {
            lua_pop(L_, 1);
            lua_newtable(L_);
            lua_pushstring(L_, field);
            lua_pushvalue(L_, -2);
            lua_rawset(L_, -4);
        }
        lua_pushlstring(L_, q.data(), q.size());
        lua_pushcclosure(L_, fn, 1);
        RawSetField(L_, -2, name.c_str());
        lua_pop(L_, 1);
    }
}

void Registrar::Constant(const std::string& name, double value) {
    lua_pushstring(L_, ".const");
    lua_rawget(L_, -2);
    if (!lua_istable(L_, -1)) {
        lua_pop(L_, 1);
        lua_newtable(L_);
        lua_pushstring(L_, ".const");
        lua_pushvalue(L_, -2);
        lua_rawset(L_, -4);
    }
    lua_pushnumber(L_, value);
    RawSetField(L_, -2, name.c_str());
    lua_pop(L_, 1);
}

void Registrar::GlobalAlias(const std::string& name, const char* global) {
    // A nil global stores nil, which leaves the name absent from the table.
    lua_getglobal(L_, global);
    RawSetField(L_, -2, name.c_str());
}

}  // namespace engine::lua
