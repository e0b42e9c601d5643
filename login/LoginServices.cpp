/*
 * Connects the ports that lower layers call to the login flow's managers. InstallLoginServices
 * sets one service object per port; those written here keep no state and look their manager up on
 * each call, so they hold no pointer that could go stale. Calls meant for LoginManager are dropped
 * while there is none, whereas the record calls go to class-wide functions and work without it.
 */
#include "login/LoginServices.h"

#include <memory>

#include "login/LoginManager.h"
#include "login/LoginRecord.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/PanelManagersWraps.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "login/startup/ResUpdatePanelBridge.h"
#include "net/NetPorts.h"
#include "net/proto/LoginMessages.pb.h"
#include "resources/ResourcesPorts.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"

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
    shell::ScriptValue GetInstance() override { return WaitingPanelManagerScriptValue(); }
    void SetForceSilentMode(bool on) override {
        UI_Waiting_Panel_Manager::GetInstance()->SetForceSilentMode(on);
    }
    // The port's reconnect mode is the panel's plain silent mode, separate from the forced one
    // above.
    void SetReconnectSilentMode(bool on) override {
        UI_Waiting_Panel_Manager::GetInstance()->SetSilentMode(on);
    }
    void ShowUI(FloatType kind) override { UI_Waiting_Panel_Manager::GetInstance()->ShowUI(kind); }
    void HideUI(FloatType kind) override { UI_Waiting_Panel_Manager::GetInstance()->HideUI(kind); }
};

class FadeService : public shell::FadePort {
  public:
    bool Exists() override { return UI_FadeInOut_Manager::IsExist(); }
    shell::ScriptValue GetInst() override { return FadeInOutManagerScriptValue(); }
    void CloseUI() override {
        // Tested first so that closing does not ask GetInst for a manager when none exists.
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
    }
};

class MessageBoxService : public shell::MessageBoxPort {
  public:
    bool ShowMessageBox(const shell::MessageBoxRequest& request) override {
        MessageBoxManager& boxes = MessageBoxManager::GetInstance();
        // Must be read before Show, since the result is drawn from how the count changes: for a
        // checked request, 2 keys before and 3 after give true, while 2 before and still 2 after
        // give false.
        const size_t keys = boxes.ContentHashes().size();
        // Only a request with both flags is judged by the key count; the others report true
        // whatever Show did with them.
        const bool checked = request.suppressDuplicate && request.keepDisplaced;
        boxes.Show(request.title, request.content, request.onOk, request.onCancel, nullptr, nullptr,
                   request.showCancel, request.okText, request.cancelText, false, request.suppressDuplicate,
                   request.keepDisplaced);
        // A checked request that added no key was a duplicate.
        return !checked || MessageBoxManager::GetInstance().ContentHashes().size() > keys;
    }
    void CloseMessageBox() override { MessageBoxManager::GetInstance().CloseAndShowNext(); }
    void CloseAll() override { MessageBoxManager::GetInstance().CloseAll(); }
};

// The message handlers' replies, to the login manager while it exists.
class LoginReplyService : public LoginReplyPort {
  public:
    void OnLoginVerifyRep(bool ok, const AccountTicket* ticket) override {
        if (LoginManager* m = LoginManager::Instance()) m->OnLoginVerifyRep(ok, ticket);
    }
    // GameServerVerifyStep::Run reads this code after a refusal to decide whether to try the next
    // address, so it has to be stored before the step's next frame handles that refusal.
    void SetVerifyErrorCode(int32_t code) override {
        if (LoginManager* m = LoginManager::Instance())
            m->errorcode_verify = static_cast<VerifyErrorCode>(code);
    }
    void OnGameVerifyRep(bool ok) override {
        if (LoginManager* m = LoginManager::Instance()) m->OnGameVerifyRep(ok);
    }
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
        // A positive answer without a message counts as a failure, so the manager is not given
        // true with a null list.
        if (!ok || !reply) return m->OnLoginRolesRep(false, nullptr);
        // The roles are copied out of the message into a local vector, so the pointer passed on is
        // valid only during the call.
        std::vector<LoginManager::LoginRole> roles(reply->roles().begin(), reply->roles().end());
        m->OnLoginRolesRep(true, &roles);
    }
    void ShowVerifyErrorMessageBox(int32_t code) override {
        if (LoginManager* m = LoginManager::Instance())
            m->ShowVerifyErrorMessageBox(static_cast<VerifyErrorCode>(code));
    }
};

}  // namespace

void InstallLoginServices() {
    // Only a factory is registered for the manager; the ports can be set before any LoginManager
    // exists, because the services ask for it on each call.
    ManagerFactories::Install("LoginManager", ManagerFactoryOf<LoginManager>("LoginManager"));
    shell::Port<shell::LoginManagerPort>::Set(std::make_shared<LoginManagerService>());
    shell::Port<shell::WaitingPanelPort>::Set(std::make_shared<WaitingPanelService>());
    shell::Port<shell::FadePort>::Set(std::make_shared<FadeService>());
    shell::Port<shell::MessageBoxPort>::Set(std::make_shared<MessageBoxService>());
    shell::Port<LoginReplyPort>::Set(std::make_shared<LoginReplyService>());
    shell::Port<ResUpdatePanelSource>::Set(std::make_shared<ResUpdatePanelFromPanels>());
}
