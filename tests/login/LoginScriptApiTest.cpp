/*
 * Checks what Lua scripts can reach of the login code: the records, the login manager, the login
 * panel, and the fade and waiting services. The tests run script text with DoString, keep its
 * results in Lua globals and read expressions back as text with Eval, while the native objects
 * under test are added as scene components. The record cache is static, so it is reset on both
 * sides of a test.
 */
#include <gtest/gtest.h>

#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaStack.h"
#include "engine/prefs/Prefs.h"
#include "login/LoginManager.h"
#include "login/LoginRecord.h"
#include "login/UI_Login_Panel_Update.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "net/proto/LoginMessages.pb.h"
#include "support/ScriptFixture.h"

namespace {

class LoginScriptApiTest : public ScriptFixture {
  protected:
    // The preferences and the record cache are emptied so that a test starts with "0" as the last
    // account. The stub Main is written before InitStart starts the script manager.
    void SetUp() override {
        ScriptFixture::SetUp();
        engine::Prefs::Get().Open("");
        engine::Prefs::Get().DeleteAll();
        LoginRecord::ResetRecord();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    void TearDown() override {
        LoginRecord::ResetRecord();
        ScriptFixture::TearDown();
    }
};

TEST_F(LoginScriptApiTest, RecordsAndManagersAreReachable) {
    EXPECT_EQ(Eval("LoginRecord.LastUserACCID"), "0");
    manager->DoString("d = LoginRecord.Data.New(); d.zone = 4; d.level = 9; d.nickname = 'n'");
    EXPECT_EQ(Eval("d:ToString()"),
              "[LoginRecord]Data: zone[4],level[9],id[0],nickname[n],timestamp[0],accid[]");
    // The Data made above is a loose object: creating one from a script does not add it to the
    // record list.
    EXPECT_EQ(Eval("LoginRecord.GetAllRecord(true).Count"), "0");
    // No LoginManager component was added in this test, and scripts see the missing instance as
    // nil rather than as an error.
    EXPECT_EQ(Eval("LoginManager.Instance"), "nil");
    manager->DoString("w = UI_Waiting_Panel_Manager.New(); w:ShowUI(0); w:HideUI(0)");
    EXPECT_EQ(Eval("w._netConnectingState"), "0");
}

// The native call fails on a null reference, and the binding has to turn that into a Lua error. A
// script can then catch it with pcall and read the reason in the message.
TEST_F(LoginScriptApiTest, TheFaultProbeIsAScriptError) {
    auto* object = engine::SceneObject::Create("LoginManager");
    object->Add<LoginManager>();
    runtime.Frame();
    manager->DoString("ok, err = pcall(function() LoginManager.Instance:TestHoskException() end)");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_NE(Eval("err").find("null reference"), std::string::npos);
}

TEST_F(LoginScriptApiTest, TheLoginPanelsStateAndOperationsAreReachableByName) {
    auto* object = engine::SceneObject::Create("UI_Login_Panel");
    auto* panel = object->Add<UI_Login_Panel_Update>();
    lua_State* L = manager->State()->L();
    // Pushed through its base type, yet the script below uses members of UI_Login_Panel_Update, so
    // the binding has to find the object's real type.
    engine::lua::Push(L, static_cast<engine::Object*>(panel));
    lua_setglobal(L, "panel");
    // Names that do not resolve to a function are gathered into one string, so a failure shows
    // which ones are gone. The fields are written from the script and checked from C++ afterwards.
    manager->DoString(R"(
        local p = panel
        p.Login_State = 6
        p.InitServerID = 12
        p.m_ServerOptionMax = p.m_ServerOptionMax + 1
        names = {}
        for _, n in ipairs({"CheckLoginNoticeExist", "ShowLoginNoticeUI", "SetServerList",
                            "OnSwitchServerButtonClick", "OnServerItemButtonClick", "OnServerLoginButtonClick",
                            "OnResetCache", "OnBackButtonClick", "LoginWithNewMode", "LoginWithOldMode",
                            "OnLoginButtonClick", "OnEnterGameButtonClick", "CloseUI", "OnClickLoginRetry"}) do
            if type(p[n]) ~= "function" then names[#names + 1] = n end
        end
        missing = table.concat(names, ",")
        p:SetServerList()
    )");
    EXPECT_EQ(Eval("missing"), "");
    // Scripts write the state as a plain number, and 6 arrives as AwaitSdkLogin. The option
    // maximum started at 8, so reading it and writing it back plus one gives 9.
    EXPECT_EQ(panel->Login_State, LoginPanelState::AwaitSdkLogin);
    EXPECT_EQ(panel->InitServerID, 12);
    EXPECT_EQ(panel->m_ServerOptionMax, 9);
}

// The role list reads as a copy in script tables, nil before a list arrived; the record callbacks
// of the base library's module take native records; the fade and waiting services are plain
// objects (no engine object, so no __eq).
TEST_F(LoginScriptApiTest, RoleListRecordCallbacksAndPlainServices) {
    auto* object = engine::SceneObject::Create("LoginManager");
    LoginManager* login = object->Add<LoginManager>();
    runtime.Frame();
    EXPECT_EQ(Eval("tostring(LoginManager.Instance.RoleList)"), "nil");
    std::vector<LoginManager::LoginRole> roles(2);
    roles[0].set_zone(3);
    // Too large for 32 bits, so an id cut short on its way into Lua would show in the comparison
    // below.
    roles[0].set_id(12345678901);
    roles[0].set_nickname("阿");
    roles[0].set_level(40);
    roles[1].set_zone(5);
    login->OnLoginRolesRep(true, &roles);
    // Lua counts from 1, so RoleList[1] is roles[0]. The assignment case expects pcall to report
    // false: scripts can read the list but not replace it.
    const struct {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"#LoginManager.Instance.RoleList", "2"},
        {"LoginManager.Instance.RoleList[1].zone .. LoginManager.Instance.RoleList[1].nickname", "3阿"},
        {"string.format('%.0f', LoginManager.Instance.RoleList[1].id) .. ' ' .. "
         "LoginManager.Instance.RoleList[1].level",
         "12345678901 40"},
        {"LoginManager.Instance.RoleList[2].zone", "5"},
        {"select(1, pcall(function() LoginManager.Instance.RoleList = {} end))", "false"},
        {"type(System.Predicate_LoginRecord_Data) .. type(System.Action_LoginRecord_Data) .. "
         "type(System.Comparison_LoginRecord_Data)",
         "functionfunctionfunction"},
        {"getmetatable(UI_Waiting_Panel_Manager.New()).__eq == nil and "
         "getmetatable(UI_FadeInOut_Manager.New()).__eq == nil",
         "true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
    manager->DoString(
        "byLevel = System.Comparison_LoginRecord_Data(function(a, b) return a.level - b.level end)");
    lua_State* L = manager->State()->L();
    lua_getglobal(L, "byLevel");
    // Turns the script's function into a C++ callable, so the call below hands two native records
    // to Lua and takes a number back: 9 - 2 = 7.
    auto compare =
        engine::lua::ToDelegate<int(std::shared_ptr<LoginRecord::Data>, std::shared_ptr<LoginRecord::Data>)>(
            L, -1);
    lua_pop(L, 1);
    auto a = std::make_shared<LoginRecord::Data>();
    auto b = std::make_shared<LoginRecord::Data>();
    a->level = 9;
    b->level = 2;
    EXPECT_EQ(compare(a, b), 7);
}

}  // namespace
