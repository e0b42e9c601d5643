#pragma once
#include <string>
#include <vector>

#include "boot/ClientBoot.h"
#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/app/Application.h"
#include "login/LoginFixture.h"
#include "login/LoginServices.h"
#include "net/NetPorts.h"
#include "net/protocol/MessageManager.h"
#include "script/player/PlayerGameData.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"
#include "support/GameServerProcess.h"

// The login flow as the client's start-up wires it (the login services, the real role controller,
// player records and message handlers) against the local game server, started by each test with
// ServerArgs() on a free port that serves as both the login and the game server.
class LiveLoginFixture : public LoginFixture {
  protected:
    virtual std::vector<std::string> ServerArgs() const { return {"--queue", "2"}; }

    void SetUp() override {
        LoginFixture::SetUp();
        engine::Log::BindMainThread();
        boot::RegisterComponentTypes();
        // The real role controller and player records behind the login flow and the handlers.
        InstallLoginServices();
        launcher->Install();
        shell::Port<GameDataPort>::Set(std::make_shared<PlayerGameData>());
        MessageManager::GetInstance()->OnStart();
        ServerListConfig::Instance().IsOriginLoginMode = false;
        ASSERT_TRUE(server.Start(ServerArgs(), 0, GAMESERVER_PATH, ServerLog()));
        const std::string url = "127.0.0.1:" + std::to_string(server.Port());
        Client::LoginUrls = std::make_shared<std::vector<std::string>>(std::vector<std::string>{url});
        Client::GameUrls = std::make_shared<std::vector<std::string>>(std::vector<std::string>{url});
        Client::Zone = 1;
        manager = engine::SceneObject::Create("LoginManager")->Add<LoginManager>();
    }
    void TearDown() override {
        server.Kill();
        Client::LoginUrls.reset();
        Client::GameUrls.reset();
        Client::Zone = 0;
        LoginFixture::TearDown();
        MessageManager::ResetForTesting();
        RoleController::ResetForTesting();
        PlayerSession::ResetForTesting();
        engine::Application::Get().Reset();
    }
    // Where the server's log lines go: a file per test below the temporary folder.
    std::string ServerLog() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return testing::TempDir() + "gameserver-" + info->test_suite_name() + "-" + info->name() + ".log";
    }

    GameServerProcess server;
    LoginManager* manager = nullptr;
};
