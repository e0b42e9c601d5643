#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "login/LoginManager.h"
#include "login/LoginRecord.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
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

}  // namespace
