// The server logs a player out (the kick of the logout notice) as the client's wiring answers it:
// the box with the reason's hint, and its OK back to the update check in the launcher scene.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "login/LiveLoginFixture.h"
#include "support/TempFolder.h"

namespace {

class LoginKickTest : public LiveLoginFixture {};

TEST_F(LoginKickTest, AKickedPlayerIsToldAndGoesBackToTheUpdateCheckOnOk) {
    TempFolder package;
    package.Write("scenes/Scenes_Launcher.json",
                  R"({"format": 1, "roots": [{"name": "LauncherProbe", "components": [], "children": []}]})");
    engine::SceneManager scenes{rt};
    scenes.AddSource(std::make_shared<engine::FolderSceneSource>(package.Path() + "/scenes"));

    manager->Account = "alice";
    manager->Password = "alice-pw";
    manager->AccountLogin();
    ASSERT_TRUE(PumpUntil([&] { return EventCount("OnCallUILoginFunction AccountLoginOk nil") == 1; }));
    manager->GameLogin();
    ASSERT_TRUE(PumpUntil([&] { return PlayerSession::Instance().NickName.has_value(); }));

    server.Signal(SIGUSR2);
    ASSERT_TRUE(server.WaitLine("kicked 1 sessions"));
    ASSERT_TRUE(PumpUntil([&] { return BoxText() == "hint 15"; })) << BoxText();
    EXPECT_TRUE(HasLine("您已被踢出游戏，请重新登陆"));
    EXPECT_FALSE(Net::Instance().Connected()) << "the kick ends the connection at once";
    EXPECT_EQ(manager->AutoReloginStep(), nullptr) << "no re-login follows a kick";
    EXPECT_FALSE(manager->ReturningToLauncher()) << "the player reads the box first";

    Box()->Press(Box()->ok);
    ASSERT_TRUE(PumpUntil([&] { return rt.FindActive("LauncherProbe") != nullptr; }));
    EXPECT_FALSE(manager->ReturningToLauncher());
    EXPECT_EQ(Releases(), 1) << "the player's scripts were told of the logout once";
}

}  // namespace
