/*
 * Runs the native side of the login screen: the typed account login, the channel SDK login and the
 * step into the game. RequestSdkLogin asks the SDK; its callbacks set Login_State, tell the
 * scripts and, on success, run a continuation that can lead to LoginWithSdkToken, which hands the
 * token to the LoginManager or asks again. SDKManager's static flags and token choose the path,
 * and sdkReloginCount bounds the repeats. Delays run on the panel's own timers, which advance in
 * OnUpdate.
 */
#include "login/UI_Login_Panel_Update.h"

#include "config/json/ServerListConfig.h"
#include "config/localisation/LanguageService.h"
#include "engine/base/Log.h"
#include "engine/prefs/CredentialStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "login/LoginManager.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "net/sdk/SDKManager.h"
#include "resources/facade/ResourceManager.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/ui/PanelManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/notice/NoticeConfig.h"

namespace {

std::string Text(int32_t table, int32_t id) {
    return LanguageService::Instance()->GetFromFile(static_cast<TextType>(table), id).value_or("");
}

void OkBox(const std::string& content) {
    MessageBoxManager::GetInstance().ShowOk(
        std::string(), content, [] { MessageBoxManager::GetInstance().CloseAndShowNext(); }, "", "", false,
        true, true);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

UI_Waiting_Panel_Manager& Waiting() {
    return *UI_Waiting_Panel_Manager::GetInstance();
}

LoginManager* Login() {
    LoginManager* login = LoginManager::Instance();
    if (!login) engine::Log::Error("[UI_Login_Panel]no login manager");
    return login;
}

bool OriginMode() {
    return ServerListConfig::Instance().IsOriginLoginMode;
}

void Raise(const char* name) {
    LoginManager::CallLuaFunction(name);
}

// The scripts receive the state as a plain number: AwaitSdkLogin arrives as 6.0, SdkLoginDone as
// 2.0.
void RaiseState(LoginPanelState state) {
    LoginManager::CallLuaFunction("UpdateLoginUI", {static_cast<double>(static_cast<int32_t>(state))});
}

}  // namespace

void UI_Login_Panel_Update::OnStart() {
    StartRoutine(StartUp());
}

// Init is raised before the login, so the scripts hear it ahead of the state events that login
// raises. Outside origin mode the login waits for a later call.
engine::Routine UI_Login_Panel_Update::StartUp() {
    if (ResourceUpdateModule* update = ResourceUpdateModule::GetInst()) update->CloseUpdateUI();
    co_await engine::WaitEndOfFrame{};
    Raise("Init");
    if (OriginMode()) LoginWithNewMode();
}

void UI_Login_Panel_Update::OnUpdate() {
    // The SDK guard and the indicator's delay depend on this tick; without it neither would fire.
    timers.Tick(engine::Clock::Delta());
}

void UI_Login_Panel_Update::OnAppPause(bool paused) {
    if (!paused) StartRoutine(ForegroundRoutine());
}

// Asks the SDK again only while the panel awaits a login with no token and no reported failure;
// after a failure the login button is back and the player decides.
engine::Routine UI_Login_Panel_Update::ForegroundRoutine() {
    co_await engine::WaitSeconds(kForegroundDelaySeconds);
    if (Login_State == LoginPanelState::AwaitSdkLogin && !SDKManager::sdkLoginToken && !sdkLoginFailed)
        RequestSdkLogin([this] { ContinueUnlessOriginMode(); }, false);
}

void UI_Login_Panel_Update::OnLoginButtonClick() {
    // A missing input field reads as empty and ends in the same message as a blank one.
    const std::string account = InputField_Account ? InputField_Account->GetText() : std::string();
    const std::string password = InputField_Password ? InputField_Password->GetText() : std::string();
    if (account.empty() || password.empty()) {
        OkBox(Text(shell::LanguagePort::kInterface, 1021));
        return;
    }
    LoginManager* login = Login();
    if (!login) return;
    login->NeedUpdateRoleListFromServer = false;
    engine::Prefs::Get().SetString("Account", account);
    engine::Prefs::Get().SetInt("IsRemberPassword", 1);
    // The password is remembered only in the owner-only credential store, never in the preferences.
    engine::CredentialStore::Get().SetSecret(kPasswordSecret, password);
    login->Account = account;
    login->Password = password;
    login->AccountLogin();
}

void UI_Login_Panel_Update::RequestSdkLogin(std::function<void()> extra, bool isRetry) {
    // Only a request made with the count at zero arms the ten-second guard; repeats leave a
    // running one alone.
    if (sdkReloginCount == 0) {
        Waiting().ShowUI(FloatType::NETCONNECTING);
        CancelSdkTimeout();
        sdkTimeout = timers.DelayCall(kSdkTimeoutSeconds, [this] {
            engine::Log::Info("SDKLogin回调关闭。");
            CancelSdkTimeout();
        });
    }
    // Clearing the old failure lets ForegroundRoutine ask again if this attempt gets no answer.
    sdkLoginFailed = false;
    Waiting().ShowUI(FloatType::NORMALWAITTING);
    timers.DelayCall(kFloatIndicatorSeconds, [] { Waiting().HideUI(FloatType::NORMALWAITTING); });
    SetState(LoginPanelState::AwaitSdkLogin);
    ShowSdkLoginButton(false);
    // LoginWithSdkToken returns early unless this or one of the relogin or reset flags is set, so
    // the continuation relies on it.
    SDKManager::isWaitSDKLogin = true;
    // The SDK may answer after the panel is gone; then nothing is left to update.
    engine::Handle<UI_Login_Panel_Update> self(this);
    SDKManager& sdk = SDKManager::GetInstance();
    sdk.SetLoginFailCallback([self] {
        UI_Login_Panel_Update* panel = self.Get();
        if (!panel) return;
        panel->CancelSdkTimeout();
        sdkLoginFailed = true;
        panel->SetState(LoginPanelState::AwaitSdkLogin);
        RaiseState(LoginPanelState::AwaitSdkLogin);
        panel->ShowSdkLoginButton(true);
    });
    // The state is set and told to the scripts before extra runs, since extra may start the next
    // request and put the state back to AwaitSdkLogin.
    sdk.Login([self, extra = std::move(extra), isRetry] {
        UI_Login_Panel_Update* panel = self.Get();
        if (!panel) return;
        panel->SetState(LoginPanelState::SdkLoginDone);
        RaiseState(LoginPanelState::SdkLoginDone);
        if (!isRetry) Raise("CheckOpenNotice");
        if (extra) extra();
    });
}

void UI_Login_Panel_Update::CancelSdkTimeout() {
    if (sdkTimeout) {
        timers.RemoveTimer(sdkTimeout);
        sdkTimeout.reset();
    }
    // The waiting panel never counts below zero, so an unmatched release is harmless.
    Waiting().HideUI(FloatType::NETCONNECTING);
}

// In origin mode a successful SDK login stops at SdkLoginDone; the game login then needs another
// call that reaches LoginWithSdkToken, such as LoginWithOldMode.
void UI_Login_Panel_Update::ContinueUnlessOriginMode() {
    if (!OriginMode()) LoginWithSdkToken();
}

void UI_Login_Panel_Update::LoginWithNewMode() {
    engine::Log::Info(std::string("SDKManager.hasReceiveRelogin:") +
                      TrueFalse(SDKManager::hasReceiveRelogin) +
                      "SDKManager.isShouldRelogin:" + TrueFalse(SDKManager::isShouldRelogin));
    if (SDKManager::hasReceiveRelogin || SDKManager::isShouldRelogin) {
        // Only whether a credential is held: the credential itself never goes to the log.
        engine::Log::Info(std::string("重登账号:") + TrueFalse(SDKManager::sdkLoginToken.has_value()));
        LoginWithSdkToken();
        return;
    }
    engine::Log::Info("SDKLogin----");
    Raise("ResetUI");
    RequestSdkLogin([this] { ContinueUnlessOriginMode(); }, false);
}

void UI_Login_Panel_Update::LoginWithOldMode() {
    sdkReloginCount = 0;
    LoginWithSdkToken();
}

void UI_Login_Panel_Update::LoginWithSdkToken() {
    // Goes on only if an SDK login was requested or a relogin or reset is flagged. The reset flag
    // is used up here, so it admits one call.
    if (!SDKManager::isWaitSDKLogin && !SDKManager::isShouldRelogin && !SDKManager::hasReceiveRelogin &&
        !SDKManager::hasResetLogin)
        return;
    if (SDKManager::hasResetLogin) SDKManager::hasResetLogin = false;
    engine::Log::Info(std::string("SDK login game start:") +
                      TrueFalse(SDKManager::sdkLoginToken.has_value()));
    if (!SDKManager::sdkLoginToken) {
        // Counting comes first, so the request goes out as a repeat. Starting from zero, missing
        // tokens take the count to 1, 2 and on to 6; the sixth success without a token finds 6
        // above the limit of 5 in RetrySdkTokenLogin and stops.
        sdkReloginCount += 1;
        RequestSdkLogin([this] { RetrySdkTokenLogin(); }, true);
        return;
    }
    CancelSdkTimeout();
    LoginManager* login = Login();
    if (!login) return;
    // The token travels as the password beside a fixed account name. Both are set before
    // SetLoginParams is raised, so its handlers can already read them.
    login->Account = "undefined";
    sdkReloginCount = 0;
    login->Password = *SDKManager::sdkLoginToken;
    Raise("SetLoginParams");
    if (OriginMode())
        login->OriginLogin();
    else
        login->AccountLogin();
}

void UI_Login_Panel_Update::RetrySdkTokenLogin() {
    if (sdkReloginCount <= kMaxSdkRelogins) {
        LoginWithSdkToken();
        return;
    }
    engine::Log::Info("sdkReloginCount > 5 HideUI");
    Waiting().HideUI(FloatType::NETCONNECTING);
}

void UI_Login_Panel_Update::OnClickLoginRetry() {
    RequestSdkLogin([this] { ContinueUnlessOriginMode(); }, false);
}

void UI_Login_Panel_Update::OnEnterGameButtonClick() {
    // A server in state 4 is refused with a message before the waiting background or the game
    // login starts.
    if (ServerListConfig::Instance().GetServerState(InitServerID) == 4) {
        OkBox(Text(shell::LanguagePort::kHint, 32));
        return;
    }
    Waiting().ShowImageBG();
    if (LoginManager* login = Login()) login->GameLogin();
}

void UI_Login_Panel_Update::OnResetCache() {
    if (ResourceUpdateModule* update = ResourceUpdateModule::GetInst())
        update->DeleteLocalCacheDialog(true);
    else
        engine::Log::Error("[UI_Login_Panel]no resource update module to clear the cache");
}

bool UI_Login_Panel_Update::CheckLoginNoticeExist() {
    return GameNoticeInfo::NoticeConfig::Instance().CheckNoticeExist(NoticeInfoType::LoginNotice);
}

void UI_Login_Panel_Update::ShowLoginNoticeUI(const std::string& btnText, bool isManual) {
    const std::string label = btnText.empty() ? Text(shell::LanguagePort::kInterface, 1024) : btnText;
    GameNoticeInfo::NoticeConfig::Instance().ShowNoticeUI(
        NoticeInfoType::LoginNotice, [](engine::SceneObject*) {}, label, "", isManual);
}

void UI_Login_Panel_Update::CloseUI() {
    // The name is copied before closing, because the panel and its members may be gone when the
    // logo is released.
    const std::string logo = Obj_LogoName;
    ClientFramework::PanelManager::ClosePanelUI(&Owner(), false);
    ClientFramework::ResourceManager::ReleaseResource(logo);
}

void UI_Login_Panel_Update::ShowSdkLoginButton(bool shown) {
    if (engine::SceneObject* button = Button_Sdk_Login.Get()) button->SetActive(shown);
}
