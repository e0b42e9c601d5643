/*
 * Connects the port interfaces that other libraries call to the login, SDK and player objects that
 * do the work. The adapters hold no state of their own: each call looks up its target again, so
 * they stay valid when a LoginManager comes or goes. Calls meant for a LoginManager are dropped
 * while none exists, whereas login records are reached through static functions and work without
 * one. InstallLoginServices puts the adapters into their ports, and until then callers do not
 * reach this code.
 */
#include <memory>

#include "boot/ClientBoot.h"
#include "login/LoginManager.h"
#include "login/LoginPorts.h"
#include "login/LoginRecord.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/protocol/ProtocolPorts.h"
#include "net/sdk/SDKAndroidBridge.h"
#include "net/sdk/SDKManager.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/ports/LoginPorts.h"
#include "shell/ports/NetPorts.h"
#include "shell/ports/Port.h"
#include "shell/ports/ScriptHostPorts.h"

namespace boot {

namespace {

// Logout and the jump to the update check need a live manager and otherwise do nothing. Resetting
// the record does not depend on one.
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
    // Reconnecting uses the panel's ordinary silent mode, which is set separately from the forced
    // one above.
    void SetReconnectSilentMode(bool on) override { UI_Waiting_Panel_Manager::GetInstance()->SetSilentMode(on); }
    void ShowUI(FloatType kind) override { UI_Waiting_Panel_Manager::GetInstance()->ShowUI(kind); }
    void HideUI(FloatType kind) override { UI_Waiting_Panel_Manager::GetInstance()->HideUI(kind); }
};

class FadeService : public shell::FadePort {
  public:
    bool Exists() override { return UI_FadeInOut_Manager::IsExist(); }
    engine::Object* GetInst() override { return UI_FadeInOut_Manager::GetInst(); }
    void CloseUI() override {
        // Closing is skipped when there is no fade manager, so callers need not ask Exists first.
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
    }
};

class MessageBoxService : public shell::MessageBoxPort {
  public:
    bool ShowMessageBox(const shell::MessageBoxRequest& request) override {
        // Without a panel manager no box can reach the screen: the caller takes its own way out.
        if (!shell::Port<shell::PanelManagerPort>::Installed()) return shell::MessageBoxPort::ShowMessageBox(request);
        MessageBoxManager& boxes = MessageBoxManager::GetInstance();
        // Taken before Show, because the only sign of a rejected duplicate is that the number of
        // keys has not grown.
        const size_t keys = boxes.ContentHashes().size();
        // The count is trusted only when both flags are set; every other request reports true.
        // With both set and 2 keys before the call, 3 afterwards means the box was accepted and
        // returns true, while 2 means a duplicate and returns false.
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
    // The second logout request is kept in the flag isReloginSuccess. ClearSecondLogoutRequest
    // resets that flag alone, while ResetState resets the SDK manager as a whole.
    bool SecondLogoutRequested() override { return SDKManager::isReloginSuccess; }
    void ResetState() override { SDKManager::GetInstance().Reset(); }
    void ClearSecondLogoutRequest() override { SDKManager::isReloginSuccess = false; }
    void PayItem(const std::string& item, std::shared_ptr<shell::ScriptFunction> callback) override {
        SDKManager::GetInstance().Pay(item, std::move(callback));
    }
    void OnBuyPrivilege() override { SDKManager::GetInstance().OnBuyPrivilege(); }
    // A channel of -1 is reported as 0 and other values pass through unchanged, so callers cannot
    // tell -1 from a real 0.
    int32_t GetSDKChannel() override { return SDKManager::sdkChannel == -1 ? 0 : SDKManager::sdkChannel; }
    // Read from the Android bridge, so it is a separate value from GetSDKChannel and does not get
    // the -1 conversion.
    int32_t ChannelID() override { return SDKAndroidBridge::GetInstance().GetChannelId(); }
};

// The login flow's view of the player's records and the role controller.
class LoginPlayerService : public LoginPlayerPort {
  public:
    void ClearSynchronisedValues() override { PlayerSession::Instance().ClearTables(); }
    void OnLogoutAndRelease() override {
        // Logout listeners are told first, and release follows only when that call has returned.
        PlayerSession::Instance().NotifyLogout();
        PlayerSession::Instance().NotifyRelease();
    }
    void ListRole() override { RoleController::Instance()->ListRole(); }
};

// The message handlers' replies, to the login manager while it exists.
class LoginReplyService : public LoginReplyPort {
  public:
    void OnLoginVerifyRep(bool ok, const AccountTicket* ticket) override {
        if (LoginManager* m = LoginManager::Instance()) m->OnLoginVerifyRep(ok, ticket);
    }
    void SetVerifyErrorCode(int32_t code) override {
        // Only stores the code in the manager. Showing it to the player is a separate call,
        // ShowVerifyErrorMessageBox.
        if (LoginManager* m = LoginManager::Instance()) m->errorcode_verify = static_cast<VerifyErrorCode>(code);
    }
    void OnGameVerifyRep(bool ok) override {
        if (LoginManager* m = LoginManager::Instance()) m->OnGameVerifyRep(ok);
    }
    // Goes to the static record, so the zone is noted even when no manager exists.
    void AddLoginRecord(int32_t zone) override { LoginRecord::AddRecord(zone); }
    void OnLogout(int32_t reason) override {
        if (LoginManager* m = LoginManager::Instance()) m->OnLogout(reason);
    }
    void ReadyToEnterGame() override {
        if (LoginManager* m = LoginManager::Instance()) m->ReadyToEnterGame();
    }
    void QueueToEnterGame(int32_t position) override {
        if (LoginManager* m = LoginManager::Instance()) m->QueueToEnterGame(position);
    }
    void OnLoginRolesRep(bool ok, const MsgLoginRolesRep* reply) override {
        LoginManager* m = LoginManager::Instance();
        if (!m) return;
        // A failed reply and a missing message end the same way, as false with no list. A
        // successful reply with no roles is different: it arrives as true with an empty list.
        if (!ok || !reply) return m->OnLoginRolesRep(false, nullptr);
        // The roles are copied out of the message into a local vector. The pointer handed on is
        // valid only during the call, so the manager must copy whatever it wants to keep.
        std::vector<LoginManager::LoginRole> roles(reply->roles().begin(), reply->roles().end());
        m->OnLoginRolesRep(true, &roles);
    }
    void ShowVerifyErrorMessageBox(int32_t code) override {
        if (LoginManager* m = LoginManager::Instance()) m->ShowVerifyErrorMessageBox(static_cast<VerifyErrorCode>(code));
    }
};

}  // namespace

// Registers the LoginManager factory under its manager name, then fills each port with a new
// adapter. Since the adapters have no fields, running this again replaces them without losing
// anything.
void InstallLoginServices() {
    ManagerFactories::Install("LoginManager", ManagerFactoryOf<LoginManager>("LoginManager"));
    shell::Port<shell::LoginManagerPort>::Set(std::make_shared<LoginManagerService>());
    shell::Port<shell::WaitingPanelPort>::Set(std::make_shared<WaitingPanelService>());
    shell::Port<shell::FadePort>::Set(std::make_shared<FadeService>());
    shell::Port<shell::MessageBoxPort>::Set(std::make_shared<MessageBoxService>());
    shell::Port<shell::SdkPort>::Set(std::make_shared<SdkService>());
    shell::Port<LoginPlayerPort>::Set(std::make_shared<LoginPlayerService>());
    shell::Port<LoginReplyPort>::Set(std::make_shared<LoginReplyService>());
}

}  // namespace boot
