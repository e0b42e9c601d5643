#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "camera/timer/KTimerManager.h"
#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace engine {
class InputField;
class SceneObject;
}  // namespace engine

// The login screen's states. The panel sets only SdkLoginDone and AwaitSdkLogin; the scripts give
// the others their meaning.
enum class LoginPanelState : int32_t {
    State0 = 0,
    State1 = 1,
    SdkLoginDone = 2,
    State3 = 3,
    State4 = 4,
    State5 = 5,
    AwaitSdkLogin = 6,
};

// The native part of the login screen, whose layout and server list are the scripts'. It does
// what must not depend on them: the account login, the channel SDK's login with its guard,
// indicator and retries, the server check before entering, the login notice and the cache reset.
// It tells the scripts its state through the login manager's script event.
class UI_Login_Panel_Update : public engine::Component {
  public:
    static constexpr const char* kPanelPath = "UI_Login_Panel";
    // Where the remembered password lives in the platform's credential store.
    static constexpr const char* kPasswordSecret = "Password";

    void OnLoginButtonClick();
    void LoginWithNewMode();
    void LoginWithOldMode();
    void OnClickLoginRetry();
    void OnEnterGameButtonClick();
    void OnServerLoginButtonClick() { OnEnterGameButtonClick(); }
    void OnResetCache();
    bool CheckLoginNoticeExist();
    void ShowLoginNoticeUI(const std::string& btnText, bool isManual);
    void CloseUI();
    // The scripts handle these buttons.
    void SetServerList() {}
    void OnSwitchServerButtonClick() {}
    void OnServerItemButtonClick() {}
    void OnBackButtonClick() {}

    // Continues an SDK login with the credential the SDK holds.
    void LoginWithSdkToken();

    LoginPanelState Login_State = LoginPanelState::State0;
    int32_t InitServerID = 0;
    int32_t m_ServerOptionMax = 8;
    std::string Obj_LogoName = "UI_P_Logo_01";
    int32_t sdkReloginCount = 0;
    KTimerManager timers;
    std::shared_ptr<KTimer> sdkTimeout;
    engine::Handle<engine::InputField> InputField_Account;
    engine::Handle<engine::InputField> InputField_Password;
    engine::Handle<engine::SceneObject> Button_Sdk_Login;

    // The SDK reported a failed login since the last SDK login started; it outlives the panel.
    static inline bool sdkLoginFailed = false;

    static constexpr float kSdkTimeoutSeconds = 10.0f;
    static constexpr float kFloatIndicatorSeconds = 0.5f;
    static constexpr float kForegroundDelaySeconds = 0.5f;
    static constexpr int32_t kMaxSdkRelogins = 5;

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;

  private:
    engine::Routine StartUp();
    engine::Routine ForegroundRoutine();
    void RequestSdkLogin(std::function<void()> extra, bool isRetry);
    void CancelSdkTimeout();
    void ContinueUnlessOriginMode();
    void RetrySdkTokenLogin();
    void SetState(LoginPanelState state) { Login_State = state; }
    void ShowSdkLoginButton(bool shown);
};
