// The login from the login screen against the local game server: the demo content's panel
// template on a canvas, its buttons bound to the panel's operations as the login module binds
// them, and a finger tapping them through the input and event systems.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UiSystem.h"
#include "login/LiveLoginFixture.h"
#include "login/LoginWaitSteps.h"
#include "login/UI_Login_Panel_Update.h"
#include "net/proto/RoleMessages.pb.h"
#include "script/player/LuaPlayer.h"
#include "support/UiFixture.h"

namespace {

class LoginPanelFlowTest : public LiveLoginFixture {
  protected:
    void SetUp() override {
        LiveLoginFixture::SetUp();
        canvas = testing_support::MakeTappableUiRoot();
        engine::UiSystem::Current().RunCanvasPass();
        LiveFrame();
    }
    // The demo content's login panel, on the canvas, its buttons bound as the login module binds them.
    UI_Login_Panel_Update* OpenPanel() {
        const std::string path =
            std::string(CLIENT_SOURCE_DIR) + "/content/ui/panels.vbdl/ui_login_panel.template.json";
        auto bytes = engine::files::ReadBytes(path);
        if (!bytes) return nullptr;
        auto tmpl = engine::Template::FromJson("UI_Login_Panel", nlohmann::json::parse(*bytes));
        if (!tmpl) return nullptr;
        engine::SceneObject* object = engine::Instantiate(*tmpl, &canvas->Owner().GetTransform());
        auto* panel = object ? object->Get<UI_Login_Panel_Update>() : nullptr;
        if (!panel) return nullptr;
        auto bind = [&](const char* name, void (UI_Login_Panel_Update::*operation)()) {
            engine::Transform* t = object->GetTransform().FindChildPath(name);
            auto* button = t ? t->Owner().Get<engine::Button>() : nullptr;
            EXPECT_NE(button, nullptr) << name;
            engine::Handle<UI_Login_Panel_Update> self(panel);
            if (button)
                button->onClick.Add([self, operation] {
                    if (UI_Login_Panel_Update* p = self.Get()) (p->*operation)();
                });
        };
        bind("Button_Login", &UI_Login_Panel_Update::OnLoginButtonClick);
        bind("Button_EnterGame", &UI_Login_Panel_Update::OnEnterGameButtonClick);
        engine::UiSystem::Current().RunCanvasPass();
        LiveFrame();
        return panel;
    }
    void Tap(engine::Vector2 at) {
        input.TouchDown(0, at);
        LiveFrame();
        input.TouchUp(0);
        LiveFrame();
    }
    // Where the template places the buttons: centred, 90 and 190 below the middle of the screen.
    static constexpr engine::Vector2 kLoginButton{667, 375 - 90};
    static constexpr engine::Vector2 kEnterButton{667, 375 - 190};
    // The account field: 520 x 64, centred 110 above the middle (rows 233..297 from the top).
    static constexpr engine::Vector2 kAccountField{667, 375 + 110};

    engine::Canvas* canvas = nullptr;
    engine::InputSystem input{rt};
};

TEST_F(LoginPanelFlowTest, FromTheScreensButtonsToARoleInTheGameThroughADropAndBackToTheScreen) {
    UI_Login_Panel_Update* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(EventCount("OnCallUILoginFunction Init nil"), 1);
    panel->InputField_Account->SetText("alice");
    panel->InputField_Password->SetText("alice-pw");

    Tap({100, 100});  // beside every button
    EXPECT_EQ(launcher->rechecks, 0);
    Tap(kLoginButton);
    EXPECT_EQ(launcher->rechecks, 1);
    ASSERT_TRUE(PumpUntil([&] { return EventCount("OnCallUILoginFunction AccountLoginOk nil") == 1; }));
    EXPECT_EQ(manager->Accid(), 10001u);
    EXPECT_EQ(engine::Prefs::Get().GetString("Account"), "alice");

    Tap(kEnterButton);
    ASSERT_TRUE(PumpUntil([&] { return HasLine("游戏服务器验证成功"); }));
    // The queue, the role list, the first role entered and the player's data in the records.
    ASSERT_TRUE(PumpUntil([&] { return PlayerSession::Instance().NickName.has_value(); }));
    LuaPlayer player(&PlayerSession::Instance());
    EXPECT_EQ(player.Id(), 2000101u);
    EXPECT_EQ(player.NickName(), "Alys");
    EXPECT_EQ(player.Role(), 3u);
    EXPECT_TRUE(logs.Contains("游戏排队开始"));
    ASSERT_TRUE(PumpUntil([&] { return manager->AutoReloginStep() != nullptr; }));

    // The server drops every session; a message kept meanwhile goes out again after the re-login.
    server.Signal(SIGUSR1);
    ASSERT_TRUE(server.WaitLine("killed"));
    ASSERT_TRUE(PumpUntil([&] { return HasLine("重登开始"); }));
    player.CallServerScript("kept");
    ASSERT_TRUE(PumpUntil([&] { return HasLine("重登结束"); }));
    EXPECT_TRUE(logs.Contains("游戏服务器重新验证成功"));
    ASSERT_TRUE(PumpUntil([&] { return Net::Instance().PendingPackets().empty(); }));
    EXPECT_FALSE(logs.Contains("游戏重传失败"));

    // Logout: the connection closed, back to the update check, which opens the screen again.
    manager->Logout();
    EXPECT_FALSE(Net::Instance().Connected());
    EXPECT_EQ(manager->AutoReloginStep(), nullptr);
    panel->CloseUI();
    LiveFrame();
    UI_Login_Panel_Update* again = OpenPanel();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(EventCount("OnCallUILoginFunction Init nil"), 2);
    again->InputField_Account->SetText("alice");
    again->InputField_Password->SetText("alice-pw");
    Tap(kLoginButton);
    ASSERT_TRUE(PumpUntil([&] { return EventCount("OnCallUILoginFunction AccountLoginOk nil") == 2; }));
}

}  // namespace

// Tapping the empty account field shows its caret at the field's left edge, blinking by the game
// clock: gone half a blink later.
TEST_F(LoginPanelFlowTest, TheTappedAccountFieldShowsItsCaretBlinking) {
    ASSERT_NE(OpenPanel(), nullptr);
    auto caretColumns = [] {
        const auto screen = engine::RenderSystem::Current().ScreenPixels();
        std::vector<int> columns;
        for (int x = 407; x < 927; ++x)
            for (int y = 233; y < 297; ++y)
                if (screen->GetPixel(x, y) == engine::Color32(50, 50, 50, 255)) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    EXPECT_TRUE(caretColumns().empty());
    Tap(kAccountField);
    EXPECT_EQ(caretColumns(), std::vector<int>{407});
    LiveFrame(0.6f);
    EXPECT_TRUE(caretColumns().empty());
}
