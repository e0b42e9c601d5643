// The demo content's login module over the content's login panel template: the module opens the
// panel, binds its buttons to the panel's operations, types the demo account and presses login;
// a finger then taps the enter button through the input and event systems.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "login/LoginFixture.h"
#include "login/UI_Login_Panel_Update.h"
#include "support/ScriptHostFixture.h"
#include "support/UiFixture.h"

namespace {

std::string Content(const std::string& file) {
    auto bytes = engine::files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/" + file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class LoginModuleScriptTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        engine::Prefs::Get().Open("");
        engine::Prefs::Get().DeleteAll();
        engine::CredentialStore::Get().Open("");
        testing_support::MakeTappableUiRoot();
        login = engine::SceneObject::Create("LoginManager")->Add<LoginManager>();
        launcher->Install();
        auto doc = nlohmann::json::parse(Content("ui/panels.vbdl/ui_login_panel.template.json"));
        templates->Put(UI_Login_Panel_Update::kPanelPath, "UI_Login_Panel", doc["root"]);
        runtime.Frame();
        Lua("DemoAccount = { account = 'alice', password = 'alice-pw' }");
        Lua(Content("Lua_UI_64.vbdl/UI_Login_Panel.lua.bytes"));
    }
    void TearDown() override {
        ScriptHostFixture::TearDown();
        engine::CredentialStore::Get().Open("");
        engine::Application::Get().Reset();
    }
    void Tap(engine::Vector2 at) {
        input.TouchDown(0, at);
        runtime.Frame();
        input.TouchUp(0);
        runtime.Frame();
    }

    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    LoginManager* login = nullptr;
    engine::InputSystem input{runtime};
};

TEST_F(LoginModuleScriptTest, TheModuleLogsInThroughThePanelAndItsEnterButtonEntersTheGame) {
    Lua("UI_Login_Panel.Show()");
    runtime.Frames(3);
    ASSERT_EQ(Eval("UI_Login_Panel.panel ~= nil"), "true");
    auto* panel = engine::Runtime::Current().FindFirst<UI_Login_Panel_Update>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->InputField_Account->GetText(), "alice");
    EXPECT_EQ(panel->InputField_Password->GetText(), "alice-pw");
    // The login button's operation: the manager's account login with what was typed.
    EXPECT_EQ(launcher->rechecks, 1);
    EXPECT_EQ(login->Account, "alice");
    EXPECT_EQ(login->Password, "alice-pw");
    EXPECT_EQ(engine::Prefs::Get().GetString("Account"), "alice");
    EXPECT_EQ(engine::CredentialStore::Get().GetSecret("Password"), "alice-pw");
    EXPECT_TRUE(logs.Contains("[UI_Login_Panel] logging in as alice"));

    // Past the click cool-down of the start and the module's wait for the panel: no second login.
    runtime.Frames(40, 0.02f);
    EXPECT_FALSE(logs.Contains("[UI_Login_Panel] no panel"));
    EXPECT_EQ(launcher->rechecks, 1);
    Tap({100, 100});
    EXPECT_FALSE(logs.Contains("游戏登录开始"));
    Tap({667, 375 - 190});  // the enter button
    EXPECT_TRUE(logs.Contains("游戏登录开始"));
    runtime.Frames(15, 0.02f);  // the click cool-down
    Tap({667, 375 - 90});       // the login button again
    EXPECT_EQ(launcher->rechecks, 2);
}

}  // namespace
