#include <memory>

#include "boot/ClientBoot.h"
#include "login/LoginManager.h"
#include "login/LoginRecord.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "net/sdk/SDKAndroidBridge.h"
#include "net/sdk/SDKManager.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/ports/LoginPorts.h"
#include "shell/ports/NetPorts.h"
#include "shell/ports/Port.h"
#include "shell/ports/ScriptHostPorts.h"

namespace boot {

namespace {

class LoginManagerService : public shell::LoginManagerPort {
  public:
    void Logout() override {
        if (LoginManager* m = LoginManager::Instance()) m->Logout();
    }
    void JumpToCheckUpdate() override {
        if (LoginManager* m = LoginManager::Instance()) m->JumpToCheckUpdate();
    }
    void ResetRecord() override { LoginRecord::ResetRecord(); }
};

class WaitingPanelService : public shell::WaitingPanelPort {
  public:
    engine::Object* GetInstance() override { return UI_Waiting_Panel_Manager::GetInstance(); }
    void SetForceSilentMode(bool on) override { UI_Waiting_Panel_Manager::GetInstance()->SetForceSilentMode(on); }
    void SetReconnectSilentMode(bool on) override { UI_Waiting_Panel_Manager::GetInstance()->SetSilentMode(on); }
    void ShowUI(FloatType kind) override { UI_Waiting_Panel_Manager::GetInstance()->ShowUI(kind); }
    void HideUI(FloatType kind) override { UI_Waiting_Panel_Manager::GetInstance()->HideUI(kind); }
};

class FadeService : public shell::FadePort {
  public:
    bool Exists() override { return UI_FadeInOut_Manager::IsExist(); }
    engine::Object* GetInst() override { return UI_FadeInOut_Manager::GetInst(); }
    void CloseUI() override {
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
    }
};

class MessageBoxService : public shell::MessageBoxPort {
  public:
    bool ShowMessageBox(const shell::MessageBoxRequest& request) override {
        // Without a panel manager no box can reach the screen: the caller takes its own way out.
        if (!shell::Port<shell::PanelManagerPort>::Installed()) return shell::MessageBoxPort::ShowMessageBox(request);
        MessageBoxManager& boxes = MessageBoxManager::GetInstance();
        const size_t keys = boxes.ContentHashes().size();
        const bool checked = request.suppressDuplicate && request.keepDisplaced;
        boxes.Show(request.title, request.content, request.onOk, request.onCancel, nullptr, nullptr,
                   request.showCancel, request.okText, request.cancelText, false, request.suppressDuplicate,
                   request.keepDisplaced);
        // A checked request that added no key was a duplicate.
        return !checked || MessageBoxManager::GetInstance().ContentHashes().size() > keys;
    }
    void CloseMessageBox() override { MessageBoxManager::GetInstance().CloseAndShowNext(); }
};

class SdkService : public shell::SdkPort {
  public:
    bool LogoutRequested() override { return SDKManager::hasReceiveLogout; }
    bool SecondLogoutRequested() override { return SDKManager::isReloginSuccess; }
    void ResetState() override { SDKManager::GetInstance().Reset(); }
    void ClearSecondLogoutRequest() override { SDKManager::isReloginSuccess = false; }
    void PayItem(const std::string& item, std::shared_ptr<shell::ScriptFunction> callback) override {
        SDKManager::GetInstance().Pay(item, std::move(callback));
    }
    void OnBuyPrivilege() override { SDKManager::GetInstance().OnBuyPrivilege(); }
    int32_t GetSDKChannel() override { return SDKManager::sdkChannel == -1 ? 0 : SDKManager::sdkChannel; }
    int32_t ChannelID() override { return SDKAndroidBridge::GetInstance().GetChannelId(); }
};

}  // namespace

void InstallLoginServices() {
    ManagerFactories::Install("LoginManager", ManagerFactoryOf<LoginManager>("LoginManager"));
    shell::Port<shell::LoginManagerPort>::Set(std::make_shared<LoginManagerService>());
    shell::Port<shell::WaitingPanelPort>::Set(std::make_shared<WaitingPanelService>());
    shell::Port<shell::FadePort>::Set(std::make_shared<FadeService>());
    shell::Port<shell::MessageBoxPort>::Set(std::make_shared<MessageBoxService>());
    shell::Port<shell::SdkPort>::Set(std::make_shared<SdkService>());
}

}  // namespace boot
