#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "shell/timers/KTimerManager.h"

namespace engine {
class Button;
class GridLayout;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
class Toggle;
class ToggleGroup;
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
    // The layout's references that only the scripts use.
    engine::Handle<engine::Text> Text_VersionNumber;
    engine::Handle<engine::Image> Obj_LogoImg;
    engine::Handle<engine::SceneObject> Obj_LogoRoot;
    engine::Handle<engine::SceneObject> Node_SwitchServer;
    engine::Handle<engine::SceneObject> Node_SelectServer;
    engine::Handle<engine::SceneObject> Node_Login;
    engine::Handle<engine::Button> Button_SelectServer;
    engine::Handle<engine::Text> Text_SelectServerName;
    engine::Handle<engine::Image> Image_SelectServerState;
    engine::Handle<engine::Toggle> Toggle_ServerOption;
    engine::Handle<engine::ToggleGroup> ToggleGroup_ServerOptionParent;
    engine::Handle<engine::RectTransform> Content_OptionScrollView;
    engine::Handle<engine::ScrollRect> ScrollView_Option;
    engine::Handle<engine::Toggle> Toggle_MyServerOption;
    engine::Handle<engine::GridLayout> Grid_ServerContainer;
    engine::Handle<engine::GridLayout> Grid_RoleServerContainer;
    engine::Handle<engine::Button> Button_FixServerItem;
    engine::Handle<engine::Text> Text_FixServerItemName;
    engine::Handle<engine::Image> Image_FixServerItemState;
    engine::Handle<engine::Image> Image_ServerItemHighlight;
    engine::Handle<engine::Button> Button_ServerItem;
    engine::Handle<engine::Text> Text_TitleRecommedServerName;
    engine::Handle<engine::Text> Text_TitleRoleServerName;
    engine::Handle<engine::Button> Button_OpenNotice;
    engine::Handle<engine::SceneObject> Node_Sdk_Login_UI;
    engine::Handle<engine::SceneObject> Node_OpenNotice;
    engine::Handle<engine::SceneObject> Node_ResetCache;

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
