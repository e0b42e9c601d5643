/*
 * Checks the login manager one operation at a time, on a fake connection and with SDK calls that
 * are recorded and counted. The tests call the manager directly and read the result from outside:
 * the message box on screen, the SDK calls, the script events, the log or the manager's own state.
 * Several paths end in the return to the update check, which spans frames, so tests run frames
 * before starting another one. The client version and the origin mode outlive a test and are set
 * back afterwards.
 */
#include <gtest/gtest.h>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/base/Error.h"
#include "engine/input/InputSystem.h"
#include "login/LoginFixture.h"
#include "login/LoginWaitSteps.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/protocol/MessageIds.h"

namespace {

class LoginManagerTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        net = MakeFakeNet();
        // The game manager's reset takes frames: the return to the update check spans them.
        engine::SceneObject::Create("GameManager");
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>("GameManager");
        auto* object = engine::SceneObject::Create("LoginManager");
        manager = object->Add<LoginManager>();
        // One frame runs here so that work the new component leaves to its first frame is done
        // before a test calls it.
        rt.Frame();
    }
    // Both values are static. The version test ends on "1.0.x", which would make the next manager
    // created log a version error if it stayed.
    void TearDown() override {
        ServerListConfig::Instance().IsOriginLoginMode = false;
        Client::Version = "1.0.0.1";
        LoginFixture::TearDown();
    }
    Net* net = nullptr;
    LoginManager* manager = nullptr;
};

TEST_F(LoginManagerTest, LogoutReasons) {
    struct Case {
        int reason;
        std::string box;
    };
    // Reasons 0 and 4 show no box, so for them the return must already be running when OnLogout
    // comes back. Reasons 1 to 3 hold it until OK is pressed.
    const std::vector<Case> cases = {
        {0, "<none>"}, {1, "hint 15"}, {2, "hint 11"}, {3, "hint 32"}, {4, "<none>"}};
    for (const Case& c : cases) {
        // Cleared for each reason, so that the single "Logout" expected below belongs to this case
        // alone.
        sdk->calls.clear();
        // Both waits are started first; finding their steps null afterwards then shows that the
        // logout cancelled them.
        manager->StartAutoReloginWait();
        manager->QueueToEnterGame(3);
        manager->OnLogout(c.reason);
        EXPECT_EQ(manager->AutoReloginStep(), nullptr);
        EXPECT_EQ(manager->EnterGameStep(), nullptr);
        EXPECT_EQ(BoxText(), c.box) << c.reason;
        if (Box()) {
            EXPECT_FALSE(manager->ReturningToLauncher());
            Box()->Press(Box()->ok);
        }
        // Every reason ends in the update check: the SDK's logout for it, then the return.
        EXPECT_EQ(sdk->Count("Logout"), 1) << c.reason;
        EXPECT_TRUE(manager->ReturningToLauncher()) << c.reason;
        EXPECT_EQ(BoxText(), "<none>");
        // Lets the return finish. A return still running would swallow the one the next reason
        // asks for.
        rt.Frames(10);
        EXPECT_FALSE(manager->ReturningToLauncher());
    }
}

TEST_F(LoginManagerTest, ReturnToLauncherRunsOnceAndClosesAllBoxes) {
    manager->SetLoginUIInited();
    manager->ShowVerifyErrorMessageBox(VerifyErrorCode::WrongPassword);
    manager->ShowVerifyErrorMessageBox(VerifyErrorCode::OverLimit);
    // One of the two boxes is on screen and the other waits, so the return has both kinds to
    // close.
    EXPECT_EQ(MessageBoxManager::PendingCount(), 1u);
    manager->JumpToCheckUpdate();
    manager->JumpToCheckUpdate();
    // The SDK is told on both calls, but the release runs for the first only: the second call
    // finds a return already under way.
    EXPECT_EQ(sdk->Count("Logout"), 2);
    EXPECT_EQ(Releases(), 1);
    EXPECT_FALSE(manager->LoginUiInited());
    EXPECT_EQ(BoxText(), "<none>");
    EXPECT_EQ(MessageBoxManager::PendingCount(), 0u);
    rt.Frames(10);
    // Once the launcher load was asked for, a new return may start.
    manager->Logout();
    EXPECT_EQ(Releases(), 2);
    EXPECT_EQ(SentCount(MsgId::LogoutReq), 0u);  // no connection to send on
}

TEST_F(LoginManagerTest, UnLoginStopsTheQueueSoALaterPermissionDoesNothing) {
    manager->StartEnterGameQueue();
    EnterGameQueueStep* step = manager->EnterGameStep();
    ASSERT_NE(step, nullptr);
    manager->UnLogin();
    EXPECT_EQ(manager->EnterGameStep(), nullptr);
    rt.Frame();
    // The permission arrives with no step waiting for it. Three frames give a leftover step the
    // chance to ask for the role list, which must not happen.
    manager->ReadyToEnterGame();
    rt.Frames(3);
    EXPECT_EQ(ListRoles(), 0);
    // A later game login finds the fresh step already ready.
    manager->StartEnterGameQueue();
    EXPECT_EQ(ListRoles(), 1);
}

TEST_F(LoginManagerTest, ScriptEventsPassOneArgumentOnly) {
    LoginManager::CallLuaFunction("A");
    LoginManager::CallLuaFunction("B", {std::string("x")});
    // With two arguments neither is passed on: the event goes out with nil, and the log line names
    // the function and the number of arguments.
    LoginManager::CallLuaFunction("C", {std::string("x"), std::string("y")});
    EXPECT_EQ(events, (std::vector<std::string>{"OnCallUILoginFunction A nil", "OnCallUILoginFunction B x",
                                                "OnCallUILoginFunction C nil"}));
    EXPECT_TRUE(logs.Contains("CallLuaFunction > C,2"));
}

TEST_F(LoginManagerTest, VersionGivesTheCrashReportSceneTag) {
    struct Case {
        const char* version;
        std::optional<int32_t> tag;
        bool error;
    };
    for (const Case& c : std::vector<Case>{{"1.0.0.5", 5, false},
                                           {"1.0.0.0", std::nullopt, false},
                                           {"1.0.-3", std::nullopt, false},
                                           {"1.0.x", std::nullopt, true}}) {
        // The tag is static, so a value from the case before would otherwise pass for this one's.
        LoginManager::crashSceneTag.reset();
        logs.Clear();
        Client::Version = c.version;
        auto* object = engine::SceneObject::Create("Another");
        // The fixture's manager has already read its version; a second one is needed to read the
        // case's.
        object->Add<LoginManager>();
        rt.Frame();
        EXPECT_EQ(LoginManager::crashSceneTag, c.tag) << c.version;
        EXPECT_EQ(logs.Contains(engine::LogLevel::Error, "get last version number failed:"), c.error)
            << c.version;
        rt.DestroyNow(object);
    }
}

TEST_F(LoginManagerTest, RequestsCarryTheTicketOnlyWhenOneIsStored) {
    AccountTicket ticket;
    ticket.set_accid(99);
    manager->OnLoginVerifyRep(true, &ticket);
    EXPECT_EQ(manager->Accid(), 99u);
    EXPECT_EQ(LoginRecord::LastUserACCID(), "99");
    // A failed answer drops the stored ticket, but the recorded id of the last user stays.
    manager->OnLoginVerifyRep(false, nullptr);
    EXPECT_EQ(manager->AccountInfo(), nullptr);
    EXPECT_EQ(LoginRecord::LastUserACCID(), "99");
}

TEST_F(LoginManagerTest, AccountLoginWhileARecheckRunsDoesNothing) {
    // The re-check now spans frames, so the second AccountLogin comes while the first is still
    // running.
    launcher->frames = 3;
    manager->AccountLogin();
    manager->AccountLogin();
    rt.Frames(10);
    EXPECT_EQ(launcher->rechecks, 1);
    // A failed re-check sends the client back to the update check instead.
    launcher->pass = false;
    // With no frames to wait, the failure is known inside AccountLogin, and the return can be
    // checked without running a frame.
    launcher->frames = 0;
    manager->AccountLogin();
    EXPECT_TRUE(manager->ReturningToLauncher());
}

TEST_F(LoginManagerTest, VerifyErrorBoxes) {
    struct Case {
        VerifyErrorCode code;
        std::string box;
    };
    for (const Case& c : std::vector<Case>{{VerifyErrorCode::BadArguments, "hint 1"},
                                           {VerifyErrorCode::WrongPassword, "hint 1"},
                                           {VerifyErrorCode::GameVerifyRejected, "hint 9"},
                                           {VerifyErrorCode::OverLimit, "hint 40"},
                                           {VerifyErrorCode::None, "hint 38"}}) {
        manager->ShowVerifyErrorMessageBox(c.code);
        EXPECT_EQ(BoxText(), c.box);
        Box()->Press(Box()->ok);
        EXPECT_EQ(BoxText(), "<none>");
        rt.Frames(10);
    }
    // The rejected verification's OK goes to the update check.
    EXPECT_EQ(sdk->Count("Logout"), 1);
}

TEST_F(LoginManagerTest, AccountSwitchAndExitBoxes) {
    manager->SwitchAccount();
    EXPECT_EQ(BoxText(), "hint 12");
    Box()->Press(Box()->cancel);
    // The argument replaces the default hint 12 with its own number.
    manager->SwitchAccount(77);
    EXPECT_EQ(BoxText(), "hint 77");
    Box()->Press(Box()->ok);
    // Still one after both boxes: cancelling the first did not log out.
    EXPECT_EQ(sdk->Count("Logout"), 1);
    manager->ForceLogOut();
    EXPECT_EQ(BoxText(), "hint 45");
    manager->RealSwitchAccount();
    // The newer box covers hint 45, which comes back once the newer one is answered.
    EXPECT_EQ(BoxText(), "hint 53");
    Box()->Press(Box()->ok);
    EXPECT_EQ(BoxText(), "hint 45");
    manager->ExitGame();
    EXPECT_EQ(BoxText(), "hint 13");
}

TEST_F(LoginManagerTest, BackKeyAsksTheSdkToExitOnlyOnceTheLoginScreenIsReady) {
    engine::InputSystem input(rt);
    input.KeyDown(27);
    rt.Frame();
    EXPECT_EQ(sdk->Count("ExitGame"), 0);
    // The key is released for a frame so that the next KeyDown counts as a new press.
    input.KeyUp(27);
    rt.Frame();
    manager->SetLoginUIInited();
    input.KeyDown(27);
    rt.Frame();
    EXPECT_EQ(sdk->Count("ExitGame"), 1);
    EXPECT_TRUE(logs.Contains("ExitGame--->"));
}

TEST_F(LoginManagerTest, ShowLoginPanelLoadsTheWaitingPanelAndIsInGameNeedsTheLoginScreen) {
    EXPECT_FALSE(UI_Waiting_Panel_Manager::Exists());
    manager->ShowLoginPanel();
    EXPECT_TRUE(UI_Waiting_Panel_Manager::Exists());
    EXPECT_EQ(panels->Count(UI_Waiting_Panel_Manager::kPanelPath), 1);
    // Outside the login scene nothing asks the scripts for the login screen.
    rt.Frames(3);
    EXPECT_EQ(EventCount("OnCallUILoginFunction ShowLoginUI nil"), 0);
    EXPECT_FALSE(manager->IsInGame());
    manager->SetLoginUIInited();
    EXPECT_TRUE(manager->IsInGame());
}

TEST_F(LoginManagerTest, FaultProbeIsAnErrorNotACrash) {
    EXPECT_THROW(manager->TestCSharpException(), engine::Error);
}

}  // namespace
