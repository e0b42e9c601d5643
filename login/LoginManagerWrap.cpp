/*
 * Makes LoginManager usable from Lua. Most members go through the Function, Getter and Setter
 * templates; two bindings are written by hand, one for a call with a variable number of arguments
 * and one that turns the role list into Lua tables. LoginManagerWrap puts them in the registrar
 * between BeginClass and EndClass, and a second function registers the component under its base.
 * The constant at the end hands both functions over in one offer.
 */
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "login/LoginManager.h"
#include "net/proto/LoginMessages.pb.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;

namespace login_manager_wrap {

// CallLuaFunction(name, ...): the optional values after the name go on as they are.
int CallLuaFunction(lua_State* L) {
    return Guard(L, [&] {
        // Only the name is required; a call with an empty stack has nothing at index 1 to check.
        if (lua_gettop(L) < 1) ThrowNoOverload(L);
        const std::string name = Stack<std::string>::Check(L, 1);
        shell::ScriptValues args;
        // Lua indices start at 1 and the name holds the first, so a call with ("Open", 7, true)
        // collects indices 2 and 3. The top is read again on each pass, so ReadScriptValue has to
        // leave the stack height unchanged.
        for (int i = 2; i <= lua_gettop(L); ++i)
            args.push_back(ReadScriptValue(L, i));
        LoginManager::CallLuaFunction(name, args);
        return 0;
    });
}

// RoleList: the roles of the last role list as a script array of tables {zone, id, nickname,
// level, timestamp}, a copy; nil before any list arrived.
std::string RoleListText() {
    return ":{table} or nil";
}
int GetRoleList(lua_State* L) {
    (void)Described<&GetRoleList, &RoleListText>::recorded;
    return Guard(L, [&] {
        LoginManager* self = detail::Self<LoginManager>(L);
        // The conditional yields a shared_ptr by value and the reference extends its life, so the
        // roles stay alive during the copy even if the manager replaces its list.
        const auto& roles = self ? self->RoleList() : nullptr;
        // A list that arrived empty is not null and gives an empty table, so scripts can tell it
        // from nil.
        if (!roles) {
            lua_pushnil(L);
            return 1;
        }
        lua_createtable(L, static_cast<int>(roles->size()), 0);
        for (size_t i = 0; i < roles->size(); ++i) {
            const LoginManager::LoginRole& role = (*roles)[i];
            lua_createtable(L, 0, 5);
            lua_pushnumber(L, role.zone());
            // The value is on top, so the role table is at -2; setfield pops the value and leaves
            // the table on top for the next field.
            lua_setfield(L, -2, "zone");
            lua_pushnumber(L, static_cast<double>(role.id()));
            lua_setfield(L, -2, "id");
            // Passing the length keeps names with embedded zero bytes whole.
            lua_pushlstring(L, role.nickname().data(), role.nickname().size());
            lua_setfield(L, -2, "nickname");
            lua_pushnumber(L, static_cast<double>(role.level()));
            lua_setfield(L, -2, "level");
            lua_pushnumber(L, static_cast<double>(role.timestamp()));
            lua_setfield(L, -2, "timestamp");
            // Lua arrays start at 1, so role 0 goes to slot 1. This pops the role table and leaves
            // the outer array on top, ready for the next role or the return.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
        return 1;
    });
}

// A default argument is not part of a member function pointer, so the call without arguments needs
// its own function; it uses hint 12 from the declaration.
constexpr auto kSwitchAccount0 = +[](LoginManager& m) { m.SwitchAccount(); };
}  // namespace login_manager_wrap

static void LoginManagerWrap(Registrar& r) {
    using namespace login_manager_wrap;
    r.BeginClass<LoginManager, Manager>("LoginManager");
    // Registered directly, because the function reads its own arguments from the stack.
    r.Function("CallLuaFunction", CallLuaFunction);
    r.Function("ShowLoginPanel", Function<&LoginManager::ShowLoginPanel>);
    r.Function("SetLoginUIInited", Function<&LoginManager::SetLoginUIInited>);
    r.Function("LoginVerifyReq", Function<&LoginManager::LoginVerifyReq>);
    r.Function("LoginRolesReq", Function<&LoginManager::LoginRolesReq>);
    r.Function("GameVerifyReq", Function<&LoginManager::GameVerifyReq>);
    r.Function("Logout", Function<&LoginManager::Logout>);
    r.Function("UnLogin", Function<&LoginManager::UnLogin>);
    r.Function("OriginLogin", Function<&LoginManager::OriginLogin>);
    r.Function("AccountLogin", Function<&LoginManager::AccountLogin>);
    r.Function("GameLogin", Function<&LoginManager::GameLogin>);
    r.Function("Relogin", Function<&LoginManager::Relogin>);
    r.Function("LoginRolesSync", Function<&LoginManager::LoginRolesSync>);
    r.Function("ShowVerifyErrorMessageBox", Function<&LoginManager::ShowVerifyErrorMessageBox>);
    r.Function("JumpToCheckUpdate", Function<&LoginManager::JumpToCheckUpdate>);
    r.Function("CloseLogin", Function<&LoginManager::CloseLogin>);
    r.Function("RealSwitchAccount", Function<&LoginManager::RealSwitchAccount>);
    // Accepts both SwitchAccount() and SwitchAccount(hintId).
    r.Function("SwitchAccount", Overloads<kSwitchAccount0, &LoginManager::SwitchAccount>);
    r.Function("ExitGame", Function<&LoginManager::ExitGame>);
    r.Function("IsInGame", Function<&LoginManager::IsInGame>);
    r.Function("ForceLogOut", Function<&LoginManager::ForceLogOut>);
    // The script name differs from the C++ name; scripts find the method by this string.
    r.Function("TestHoskException", Function<&LoginManager::TestCSharpException>);
    r.Variable("Account", Getter<&LoginManager::Account>, Setter<&LoginManager::Account>);
    r.Variable("Password", Getter<&LoginManager::Password>, Setter<&LoginManager::Password>);
    // Where nullptr stands in place of a setter, scripts get no way to assign the value.
    r.Variable("Accid", Getter<&LoginManager::Accid>, nullptr);
    r.Variable("RoleList", GetRoleList, nullptr);
    r.Variable("NeedUpdateRoleListFromServer", Getter<&LoginManager::NeedUpdateRoleListFromServer>,
               Setter<&LoginManager::NeedUpdateRoleListFromServer>);
    r.Variable("IsOriginLoginMode", Getter<&LoginManager::IsOriginLoginMode>, nullptr);
    r.Variable("LastError", Getter<&LoginManager::LastError>, Setter<&LoginManager::LastError>);
    r.Variable("errorcode_connect", Getter<&LoginManager::errorcode_connect>,
               Setter<&LoginManager::errorcode_connect>);
    r.Variable("errorcode_verify", Getter<&LoginManager::errorcode_verify>,
               Setter<&LoginManager::errorcode_verify>);
    r.Variable("Instance", Getter<&LoginManager::Instance>, nullptr);
    r.EndClass();
}

namespace {

void RegisterLoginManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<LoginManager>("LoginManager").Base("Manager");
}

const shell::ClassOffer kLoginManagerOffer{"login", "LoginManager", LoginManagerWrap,
                                           RegisterLoginManagerComponents};

}  // namespace
