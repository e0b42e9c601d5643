/*
 * Checks the login panel's operations on a panel built by hand, with SDK answers injected by the
 * test. Two ways in are covered: the typed account and password, and the SDK login, whose
 * credential ends up as the manager's password. An SDK success either starts the account login at
 * once or, in origin mode, waits for the scripts to continue. The panel reacts as frames run, so
 * the helpers step frames, and the retry guard, the light indicator and the foreground delay are
 * measured in that frame time. Much of the state is static and is reset around each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "config/json/ServerListConfig.h"
#include "engine/io/Files.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/ui/InputField.h"
#include "engine/world/ComponentRegistry.h"
#include "login/LoginComponents.h"
#include "login/LoginFixture.h"
#include "login/UI_Login_Panel_Update.h"
#include "support/TempFolder.h"

namespace {

// The log checks search for "sdk-session" and "sdk-user", so those texts must change together with
// this answer.
constexpr const char* kLoginOk = R"({"result_code":100,"user_id":"sdk-user","session_id":"sdk-session"})";

// The login panel over a login manager whose account login is the launcher's re-check (counted by
// the fake launcher), the fake panels, the recording SDK and the scripts' events as texts.
class LoginPanelTest : public LoginFixture {
  protected:
    // The server list, the failure flag and the stored password are shared between tests. Each is
    // put back to a known start here, before the manager and the panel can read it.
    void SetUp() override {
        LoginFixture::SetUp();
        ServerListConfig::Instance().IsOriginLoginMode = false;
        ServerListConfig::Instance().serverList.games = std::make_shared<ServerListConfig::Games>();
        UI_Login_Panel_Update::sdkLoginFailed = false;
        engine::CredentialStore::Get().Open("");
        engine::CredentialStore::Get().DeleteSecret(UI_Login_Panel_Update::kPasswordSecret);
        manager = engine::SceneObject::Create("LoginManager")->Add<LoginManager>();
        // The waiting panel is there before the panel opens, as after the update.
        UI_Waiting_Panel_Manager::GetInstance();
        // The fake panels hold a requested panel back until it is delivered, so this first Frame
        // is what brings the waiting panel in.
        Frame();
    }
    void TearDown() override {
        ServerListConfig::Instance().IsOriginLoginMode = false;
        ServerListConfig::Instance().serverList.games = std::make_shared<ServerListConfig::Games>();
        UI_Login_Panel_Update::sdkLoginFailed = false;
        engine::CredentialStore::Get().Open("");
        LoginFixture::TearDown();
    }
    // A test that steps the runtime directly would skip the delivery of the waiting panel. The
    // default step of 0.1 s is also what Seconds counts on.
    void Frame(float dt = 0.1f) {
        rt.Frame(dt);
        panels->Deliver(UI_Waiting_Panel_Manager::kPanelPath);
    }
    void Seconds(float seconds) {
        // Runs one frame for each 0.1 s: 0.4 gives frames at 0, 0.1, 0.2 and 0.3, so four. The
        // small margin keeps rounding in the sum from adding a fifth.
        for (float t = 0; t < seconds - 0.001f; t += 0.1f)
            Frame();
    }
    // Builds the panel without its template: two input fields and the SDK button as children of a
    // root. The references are set before the first Frame because the panel's start runs in it.
    // For the same reason a test that wants origin mode has to switch it on before calling Open.
    UI_Login_Panel_Update* Open() {
        engine::SceneObject* root = engine::SceneObject::Create(UI_Login_Panel_Update::kPanelPath);
        auto field = [root](const char* name) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            o->GetTransform().SetParent(&root->GetTransform(), false);
            return o->Add<engine::InputField>();
        };
        engine::SceneObject* sdkButton = engine::SceneObject::Create("Button_Sdk_Login");
        sdkButton->GetTransform().SetParent(&root->GetTransform(), false);
        auto* panel = root->Add<UI_Login_Panel_Update>();
        panel->InputField_Account.Reset(field("InputField_Account"));
        panel->InputField_Password.Reset(field("InputField_Password"));
        panel->Button_Sdk_Login.Reset(sdkButton);
        Frame();  // the start: "Init" at the end of the frame
        return panel;
    }
    void Sdk(const std::string& op, const std::string& json) {
        sdk->Inject(op, json);
        // This frame also moves the panel's clock on by 0.1 s, which matters to tests that measure
        // time.
        Frame();
    }
    // The SDK's init and login answered with success.
    void SdkLogsIn() {
        Sdk("NotifyInitFinish", R"({"result_code":100})");
        Sdk("NotifyLogin", kLoginOk);
    }
    // An SDK success that brought no credential.
    void SdkSucceedsWithoutCredential() {
        SDKManager::sdkLoginToken.reset();
        // The callback is taken out and the static emptied before the call, because the panel may
        // ask for another login inside it and set a new callback. Emptying it afterwards would
        // wipe that one out.
        auto success = std::move(SDKManager::loginSuccessCallback);
        SDKManager::loginSuccessCallback = nullptr;
        // Fails when no login is waiting for an answer. It leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(success);
        success();
    }
    int AccountLogins() const { return launcher->rechecks; }
    // A plain text search through every entry kept, whatever its level. The secret a test uses
    // must therefore be a text that no ordinary log line contains.
    bool LoggedWithout(const std::string& secret) const {
        for (const auto& e : logs.Entries())
            if (e.text.find(secret) != std::string::npos) return false;
        return true;
    }
    UI_Waiting_Panel_Manager& Waiting() const { return *UI_Waiting_Panel_Manager::GetInstance(); }

    LoginManager* manager = nullptr;
};

TEST_F(LoginPanelTest, TheAccountLoginNeedsBothFieldsAndKeepsThePasswordOnlyInTheCredentialStore) {
    TempFolder tmp;
    const std::string store = tmp.Path() + "/credentials.json";
    // Opened on a file in place of the store from SetUp, so that the permissions on disk can be
    // checked at the end.
    engine::CredentialStore::Get().Open(store);
    UI_Login_Panel_Update* panel = Open();
    EXPECT_EQ(EventCount("OnCallUILoginFunction Init nil"), 1);

    struct Case {
        const char* account;
        const char* password;
    };
    // One field is empty in each case. The click must stop at the box and leave no trace: no
    // re-check, no saved account, no manager account and no stored password.
    for (const Case& c : {Case{"alice", ""}, Case{"", "pw"}}) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.password);
        panel->InputField_Account->SetText(c.account);
        panel->InputField_Password->SetText(c.password);
        panel->OnLoginButtonClick();
        EXPECT_EQ(BoxText(), "hint 1021");
        Box()->Press(Box()->ok);
        EXPECT_EQ(AccountLogins(), 0);
        EXPECT_FALSE(engine::Prefs::Get().HasKey("Account"));
        EXPECT_FALSE(manager->Account.has_value());
        EXPECT_FALSE(engine::CredentialStore::Get().GetSecret("Password"));
    }

    // Set to true first, so that finding it false below shows that the click cleared it.
    manager->NeedUpdateRoleListFromServer = true;
    panel->InputField_Account->SetText("alice");
    panel->InputField_Password->SetText("alice-pw");
    panel->OnLoginButtonClick();
    EXPECT_EQ(AccountLogins(), 1);
    EXPECT_EQ(manager->Account, "alice");
    EXPECT_EQ(manager->Password, "alice-pw");
    EXPECT_FALSE(manager->NeedUpdateRoleListFromServer);
    EXPECT_EQ(engine::Prefs::Get().GetString("Account"), "alice");
    EXPECT_EQ(engine::Prefs::Get().GetInt("IsRemberPassword"), 1);
    // The password goes to the credential store alone; the preferences keep only the account name
    // and the remember flag.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("Password"));
    EXPECT_EQ(engine::CredentialStore::Get().GetSecret("Password"), "alice-pw");
    struct stat st {};
    ASSERT_EQ(::stat(store.c_str(), &st), 0);
    // The mask drops the file type bits. 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(LoggedWithout("alice-pw"));
}

TEST_F(LoginPanelTest, InOriginModeThePanelStartsTheSdkLoginAndStopsAfterItsSuccess) {
    // Read when the panel starts, so it has to be set before Open.
    ServerListConfig::Instance().IsOriginLoginMode = true;
    UI_Login_Panel_Update* panel = Open();
    EXPECT_EQ(EventCount("OnCallUILoginFunction ResetUI nil"), 1);
    EXPECT_EQ(panel->Login_State, LoginPanelState::AwaitSdkLogin);
    EXPECT_FALSE(panel->Button_Sdk_Login->ActiveSelf());
    EXPECT_TRUE(SDKManager::isWaitSDKLogin);
    EXPECT_TRUE(logs.Contains("SDKManager.hasReceiveRelogin:FalseSDKManager.isShouldRelogin:False"));
    EXPECT_TRUE(logs.Contains("SDKLogin----"));
    SdkLogsIn();
    EXPECT_EQ(panel->Login_State, LoginPanelState::SdkLoginDone);
    EXPECT_EQ(EventCount("OnCallUILoginFunction UpdateLoginUI 2"), 1);
    EXPECT_EQ(EventCount("OnCallUILoginFunction CheckOpenNotice nil"), 1);
    // This event and the account login are what the SDK's success brings without origin mode. Here
    // both stay out until the scripts call LoginWithOldMode.
    EXPECT_EQ(EventCount("OnCallUILoginFunction SetLoginParams nil"), 0);
    EXPECT_EQ(AccountLogins(), 0);
    // Fills the player values with marks, so that finding them cleared further down shows that the
    // continuation did it.
    MarkPlayerValues();
    EXPECT_EQ(AccountLogins(), 0);  // no OriginLogin yet: the scripts go on

    // The scripts' continuation: the credential, then the origin login.
    panel->LoginWithOldMode();
    // The SDK login has no typed account, so a fixed text takes its place and the credential
    // travels as the password.
    EXPECT_EQ(manager->Account, "undefined");
    EXPECT_EQ(manager->Password, SDKManager::sdkLoginToken);
    EXPECT_TRUE(PlayerValuesCleared());
    // The origin login goes on without the launcher's re-check, so this count stays at zero.
    EXPECT_EQ(AccountLogins(), 0);
}

TEST_F(LoginPanelTest, WithoutOriginModeAnSdkSuccessLogsInAtOnceAndNoCredentialIsLogged) {
    UI_Login_Panel_Update* panel = Open();
    EXPECT_EQ(sdk->Count("InitSDK"), 0);  // nothing starts by itself
    panel->LoginWithNewMode();
    SdkLogsIn();
    EXPECT_EQ(manager->Account, "undefined");
    // Stops the test when there is no credential, as the next line dereferences it.
    ASSERT_TRUE(SDKManager::sdkLoginToken);
    EXPECT_EQ(manager->Password, *SDKManager::sdkLoginToken);
    EXPECT_EQ(EventCount("OnCallUILoginFunction SetLoginParams nil"), 1);
    EXPECT_EQ(AccountLogins(), 1);
    EXPECT_EQ(panel->sdkReloginCount, 0);
    // The answer has arrived, so the guard that waits for it must be gone; left running, it would
    // report a timeout for a login that worked.
    EXPECT_EQ(panel->sdkTimeout, nullptr);
    EXPECT_TRUE(logs.Contains("SDK login game start:True"));
    EXPECT_TRUE(LoggedWithout("sdk-session"));
    EXPECT_TRUE(LoggedWithout("sdk-user"));

    // A relogin the SDK announced goes straight on with the credential, which stays out of the log.
    SDKManager::hasReceiveRelogin = true;
    panel->LoginWithNewMode();
    EXPECT_TRUE(logs.Contains("重登账号:True"));
    EXPECT_EQ(AccountLogins(), 2);
    EXPECT_TRUE(LoggedWithout("sdk-session"));
}

TEST_F(LoginPanelTest, ContinuingWithoutAnySdkFlagDoesNothingNotEvenLog) {
    UI_Login_Panel_Update* panel = Open();
    // Comparing the number of entries catches any new line, whatever its text.
    const size_t lines = logs.Entries().size();
    panel->LoginWithOldMode();
    panel->LoginWithSdkToken();
    EXPECT_EQ(logs.Entries().size(), lines);
    EXPECT_EQ(AccountLogins(), 0);
    EXPECT_EQ(sdk->calls.size(), 0u);
}

TEST_F(LoginPanelTest, AMissingCredentialIsRetriedFiveTimesWithoutTheGuardThenGivenUp) {
    UI_Login_Panel_Update* panel = Open();
    // Set by hand to stand for an SDK that is ready and a login that is awaited, so the test can
    // begin at the missing credential.
    SDKManager::isInitSuccess = true;
    SDKManager::isWaitSDKLogin = true;
    panel->LoginWithOldMode();  // no credential: the first retry
    EXPECT_TRUE(logs.Contains("SDK login game start:False"));
    EXPECT_EQ(panel->sdkReloginCount, 1);
    EXPECT_EQ(panel->sdkTimeout, nullptr);  // retries arm no guard
    EXPECT_EQ(Waiting().NormalCount(), 0);
    // The button asks again during the row, also without the guard.
    panel->OnClickLoginRetry();
    EXPECT_EQ(panel->sdkTimeout, nullptr);
    // One login from the first retry and one from the button. The button leaves the retry count at
    // 1.
    EXPECT_EQ(sdk->Count("Login"), 2);
    // Each success without a credential adds one to the count and asks for one more login: the
    // count goes from 1 to 6 and the logins from 2 to 7. The limit is tested before a retry, so
    // the next success finds 6 > 5 and gives up without an eighth login.
    for (int i = 0; i < 5; ++i)
        SdkSucceedsWithoutCredential();
    EXPECT_EQ(panel->sdkReloginCount, 6);
    EXPECT_EQ(sdk->Count("Login"), 7);
    EXPECT_FALSE(logs.Contains("sdkReloginCount > 5 HideUI"));
    SdkSucceedsWithoutCredential();
    EXPECT_TRUE(logs.Contains("sdkReloginCount > 5 HideUI"));
    EXPECT_EQ(sdk->Count("Login"), 7);
    // Only the button's login asks for the notice, not the retries; none logged in.
    EXPECT_EQ(EventCount("OnCallUILoginFunction CheckOpenNotice nil"), 1);
    EXPECT_EQ(AccountLogins(), 0);

    // A credential in hand ends the row.
    SDKManager::isWaitSDKLogin = true;
    SDKManager::sdkLoginToken = "t";
    panel->LoginWithSdkToken();
    EXPECT_EQ(panel->sdkReloginCount, 0);
    EXPECT_EQ(AccountLogins(), 1);
}

TEST_F(LoginPanelTest, TheGuardAndTheFloatIndicatorRunOnThePanelsFrameTime) {
    UI_Login_Panel_Update* panel = Open();
    SDKManager::isInitSuccess = true;
    panel->OnClickLoginRetry();
    // Holding the old timer keeps its memory in use, so the new one cannot get the same address
    // and make the comparison below fail by chance.
    std::shared_ptr<KTimer> first = panel->sdkTimeout;
    ASSERT_NE(first, nullptr);
    // The full indicator's request is given back at once by the guard's reset; the light one stays.
    EXPECT_EQ(Waiting().NormalCount(), 0);
    EXPECT_EQ(Waiting().FloatCount(), 1);
    // Checked at 0.4 s and again at 0.6 s, which places the end of the light indicator between the
    // two.
    Seconds(0.4f);
    EXPECT_EQ(Waiting().FloatCount(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Waiting().FloatCount(), 0);

    // A retry arms a new guard in place of the old one.
    panel->OnClickLoginRetry();
    ASSERT_NE(panel->sdkTimeout, nullptr);
    EXPECT_NE(panel->sdkTimeout, first);
    // The old guard must also leave the timer list. It was started 0.6 s earlier and would end the
    // new wait too soon.
    for (const auto& t : panel->timers.Timers())
        EXPECT_NE(t, first);

    // No answer within 10 s: the guard ends; a late answer still counts.
    Seconds(9.8f);
    EXPECT_FALSE(logs.Contains("SDKLogin回调关闭。"));
    Seconds(0.4f);
    EXPECT_TRUE(logs.Contains("SDKLogin回调关闭。"));
    EXPECT_EQ(panel->sdkTimeout, nullptr);
    EXPECT_EQ(Waiting().NormalCount(), 0);
    EXPECT_EQ(Waiting().FloatCount(), 0);
    // The end of the guard stops the waiting, not the login: the callback stays in place and this
    // answer still logs in.
    Sdk("NotifyLogin", kLoginOk);
    EXPECT_EQ(AccountLogins(), 1);
}

TEST_F(LoginPanelTest, AnSdkFailureOffersTheButtonAndTheForegroundDoesNotRestartIt) {
    UI_Login_Panel_Update* panel = Open();
    SDKManager::isInitSuccess = true;
    panel->LoginWithNewMode();
    Sdk("NotifyLogin", R"({"result_code":201})");
    EXPECT_TRUE(UI_Login_Panel_Update::sdkLoginFailed);
    EXPECT_EQ(panel->Login_State, LoginPanelState::AwaitSdkLogin);
    EXPECT_EQ(EventCount("OnCallUILoginFunction UpdateLoginUI 6"), 1);
    EXPECT_TRUE(panel->Button_Sdk_Login->ActiveSelf());
    // A failure is an answer as well, so the guard ends with it.
    EXPECT_EQ(panel->sdkTimeout, nullptr);
    rt.SendAppPause(true);
    rt.SendAppPause(false);
    // Longer than the 0.5 s delay after which the foreground would ask again, so a restart would
    // show in the count.
    Seconds(1);
    EXPECT_EQ(sdk->Count("Login"), 1);

    // Without an answer (no failure, no credential) the foreground asks again after 0.5 s.
    UI_Login_Panel_Update::sdkLoginFailed = false;
    rt.SendAppPause(false);
    Seconds(0.4f);
    EXPECT_EQ(sdk->Count("Login"), 1);
    Seconds(0.2f);
    EXPECT_EQ(sdk->Count("Login"), 2);
}

TEST_F(LoginPanelTest, EnteringChecksTheChosenServersState) {
    auto zone = [](int32_t id, int32_t state) {
        auto game = std::make_shared<ServerListConfig::Game>();
        game->id = id;
        game->state = state;
        return game;
    };
    // Server 3 has state 4, which refuses entry with hint 32; server 5 has state 1, which lets the
    // player in.
    ServerListConfig::Instance().serverList.games->push_back(zone(3, 4));
    ServerListConfig::Instance().serverList.games->push_back(zone(5, 1));
    UI_Login_Panel_Update* panel = Open();
    struct Case {
        int32_t id;
        bool enters;
    };
    int logins = 0;
    // Id 99 is not in the list: a server whose state is unknown does not block the login. Server 5
    // goes through the other button's operation, so both are covered.
    for (const Case& c : {Case{3, false}, Case{5, true}, Case{99, true}}) {
        SCOPED_TRACE(c.id);
        panel->InitServerID = c.id;
        // Marked again in each round, so that a cleared value can only come from this click.
        MarkPlayerValues();
        if (c.id == 5)
            panel->OnServerLoginButtonClick();
        else
            panel->OnEnterGameButtonClick();
        if (c.enters) {
            ++logins;
            EXPECT_TRUE(PlayerValuesCleared());  // GameLogin
            EXPECT_NE(BoxText(), "hint 32");
            // Entering may leave some other box open; closing it keeps it from being read as the
            // next case's.
            MessageBoxManager::GetInstance().CloseAll();
        } else {
            EXPECT_EQ(BoxText(), "hint 32");
            EXPECT_FALSE(PlayerValuesCleared());
            Box()->Press(Box()->ok);
        }
    }
    EXPECT_EQ(logins, 2);
}

TEST_F(LoginPanelTest, ClosingDestroysThePanelAndAnSdkAnswerAfterwardsIsIgnored) {
    UI_Login_Panel_Update* panel = Open();
    SDKManager::isInitSuccess = true;
    panel->LoginWithNewMode();
    // The panel pointer is not used after this call, since closing destroys the panel.
    panel->CloseUI();
    ASSERT_FALSE(panels->closes.empty());
    EXPECT_EQ(panels->closes.back(),
              (std::pair<std::string, bool>{UI_Login_Panel_Update::kPanelPath, false}));
    // The login was asked for before the close, so its answer can still arrive. It must neither
    // start an account login nor send the scripts an event.
    Sdk("NotifyLogin", kLoginOk);
    EXPECT_EQ(AccountLogins(), 0);
    EXPECT_EQ(EventCount("OnCallUILoginFunction UpdateLoginUI 2"), 0);
}

}  // namespace

// The layout's references that only the scripts use are reference fields of the panel: each takes
// a target of its kind and refuses another.
TEST_F(LoginPanelTest, TheScriptsLayoutReferencesAreTypedReferenceFields) {
    engine::ComponentRegistry registry;
    RegisterLoginComponents(registry);
    const engine::ComponentType* type = registry.Find("UI_Login_Panel_Update");
    ASSERT_NE(type, nullptr);
    // Fields are looked up by these texts, so renaming one in the panel has to be matched here and
    // in the layouts that name it.
    for (const char* name : {"Text_VersionNumber",
                             "Obj_LogoImg",
                             "Obj_LogoRoot",
                             "Node_SwitchServer",
                             "Node_SelectServer",
                             "Node_Login",
                             "Button_SelectServer",
                             "Text_SelectServerName",
                             "Image_SelectServerState",
                             "Toggle_ServerOption",
                             "ToggleGroup_ServerOptionParent",
                             "Content_OptionScrollView",
                             "ScrollView_Option",
                             "Toggle_MyServerOption",
                             "Grid_ServerContainer",
                             "Grid_RoleServerContainer",
                             "Button_FixServerItem",
                             "Text_FixServerItemName",
                             "Image_FixServerItemState",
                             "Image_ServerItemHighlight",
                             "Button_ServerItem",
                             "Text_TitleRecommedServerName",
                             "Text_TitleRoleServerName",
                             "Button_OpenNotice",
                             "Node_Sdk_Login_UI",
                             "Node_OpenNotice",
                             "Node_ResetCache"}) {
        const engine::ComponentField* field = type->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->IsReference()) << name;
    }
    // No frame is run, so the panel takes its references without having started.
    auto* panel = engine::SceneObject::Create("Panel")->Add<UI_Login_Panel_Update>();
    engine::SceneObject* node = engine::SceneObject::Create("Node_Login");
    const engine::ComponentField* login = type->FindField("Node_Login");
    EXPECT_TRUE(login->readRef(*panel, node));
    EXPECT_EQ(panel->Node_Login.Get(), node);
    const engine::ComponentField* version = type->FindField("Text_VersionNumber");
    EXPECT_FALSE(version->readRef(*panel, node)) << "a scene object is no text";
    // The refused target must also leave the reference empty, not half set.
    EXPECT_EQ(version->writeRef(*panel), nullptr);
}
