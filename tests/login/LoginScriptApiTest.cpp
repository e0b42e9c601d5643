#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "login/LoginManager.h"
#include "login/LoginRecord.h"
#include "login/UI_Login_Panel_Update.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "engine/lua/LuaStack.h"
#include "support/ScriptFixture.h"

namespace {

class LoginScriptApiTest : public ScriptFixture {
  protected:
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
    EXPECT_EQ(Eval("d:ToString()"), "[LoginRecord]Data: zone[4],level[9],id[0],nickname[n],timestamp[0],accid[]");
    EXPECT_EQ(Eval("LoginRecord.GetAllRecord(true).Count"), "0");
    EXPECT_EQ(Eval("LoginManager.Instance"), "nil");
    manager->DoString("w = UI_Waiting_Panel_Manager.New(); w:ShowUI(0); w:HideUI(0)");
    EXPECT_EQ(Eval("w._netConnectingState"), "0");
}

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
    engine::lua::Push(L, static_cast<engine::Object*>(panel));
    lua_setglobal(L, "panel");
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
    EXPECT_EQ(panel->Login_State, LoginPanelState::AwaitSdkLogin);
    EXPECT_EQ(panel->InitServerID, 12);
    EXPECT_EQ(panel->m_ServerOptionMax, 9);
}

}  // namespace
