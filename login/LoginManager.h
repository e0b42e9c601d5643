#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/world/Routine.h"
#include "shell/ScriptValue.h"
#include "shell/framework/Base.h"

class AccountTicket;
class MsgLoginRolesRep_LoginRole;
class AutoReloginWaitStep;
class EnterGameQueueStep;
namespace engine::lua {
class Registrar;
}

enum class LoginError : int32_t {
    None = 0,
    ConnectFailed = 1,
    LoginVerifyFailed = 2,
    GameVerifyFailed = 3,
    Other = 5
};
enum class VerifyErrorCode : int32_t {
    None = 0,
    BadArguments = 1,
    WrongPassword = 2,
    GameVerifyRejected = 5,
    OverLimit = 6
};

// The one controller of the login sequence: the login server's account verification, the
// optional role list, the game server's verification with failover, then the enter-game queue;
// in the game it watches the connection and re-verifies after a loss. It also ends logins and
// games (logout, kick, account switch, exit, the return to the update check). Its routines resume
// once per frame on the main thread; each exchange is one login step.
class LoginManager : public Manager {
  public:
    using LoginRole = MsgLoginRolesRep_LoginRole;

    static LoginManager* Instance();
    static void CallLuaFunction(const std::string& name, const shell::ScriptValues& args = {});

    // Reply callbacks; the waiting login steps subscribe.
    engine::Delegate<void(bool)> LoginVerifiedHandler;
    engine::Delegate<void(bool)> LoginRolesSyncHandler;
    engine::Delegate<void(bool)> GameVerifiedHandler;

    std::optional<std::string> Account;
    std::optional<std::string> Password;
    bool NeedUpdateRoleListFromServer = false;
    LoginError LastError = LoginError::None;
    int32_t errorcode_connect = 0;
    VerifyErrorCode errorcode_verify = VerifyErrorCode::None;

    uint64_t Accid() const;
    const std::shared_ptr<std::vector<LoginRole>>& RoleList() const { return roleList_; }
    bool IsOriginLoginMode() const;
    const AccountTicket* AccountInfo() const { return _accountInfo.get(); }

    void ShowLoginPanel();
    void SetLoginUIInited() { _loginUiInited = true; }
    bool IsInGame() const;
    void AccountLogin();
    void OriginLogin();
    void GameLogin();
    void LoginRolesSync();
    void Relogin();
    void LoginVerifyReq();
    void LoginRolesReq();
    void GameVerifyReq(bool firstLogin);
    void ShowVerifyErrorMessageBox(VerifyErrorCode code);
    void CloseLogin();
    // The script-callable fault probe: a script error, never a crash.
    void TestCSharpException();

    // Leaving.
    void Logout();
    void UnLogin();
    void OnLogout(int32_t reason);
    void ForceLogOut();
    void SwitchAccount(int32_t hintId = 12);
    void RealSwitchAccount();
    void ExitGame();
    void JumpToCheckUpdate();

    // Replies, from the message handlers.
    void OnLoginVerifyRep(bool ok, const AccountTicket* ticket);
    void OnLoginRolesRep(bool ok, const std::vector<LoginRole>* roles);
    void OnGameVerifyRep(bool ok);
    void ReadyToEnterGame();
    void QueueToEnterGame(int32_t position);

    void StartAutoReloginWait();
    void StartEnterGameQueue();

    // What tests read.
    AutoReloginWaitStep* AutoReloginStep() const { return _autoReloginStep.get(); }
    EnterGameQueueStep* EnterGameStep() const { return _enterGameQueueStep.get(); }
    bool LoginUiInited() const { return _loginUiInited; }
    bool ReturningToLauncher() const { return _returningToLauncher; }
    // The crash reporter's scene tag taken from the client version, when it had one.
    static inline std::optional<int32_t> crashSceneTag;
    // The launcher's resource re-check before an account login (it sets passed); tests of this
    // library alone may stand in for it, none puts the launcher's back.
    using ResourceRecheck = std::function<engine::Routine(bool& passed)>;
    static void SetResourceRecheckForTesting(ResourceRecheck recheck);

    LoginManager();
    ~LoginManager() override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine ShowLoginUIRoutine();
    engine::Routine ResourceRecheckRoutine(std::function<void()> callback);
    void ContinueAccountLogin();
    engine::Routine AccountLoginRoutine();
    engine::Routine OriginLoginRoutine();
    engine::Routine RoleSyncRoutine();
    engine::Routine GameLoginRoutine();
    engine::Routine ReloginRoutine();
    void ShowLoginRetryBox(bool isAccountLogin);
    void ShowReloginFailedBox();
    void RetryLogin(bool isAccountLogin);
    void StopWatches();
    void SendLogoutRequest();
    void ReturnToLauncher();
    engine::Routine ReturnToLauncherRoutine();

    void OkBox(int32_t hintId, std::function<void()> ok);
    void TwoButtonBox(int32_t hintId, std::function<void()> ok, std::function<void()> cancel);

    bool _loginUiInited = false;
    std::shared_ptr<AccountTicket> _accountInfo;
    std::shared_ptr<std::vector<LoginRole>> roleList_;
    std::shared_ptr<AutoReloginWaitStep> _autoReloginStep;
    std::shared_ptr<EnterGameQueueStep> _enterGameQueueStep;
    bool _resourceRecheckRunning = false;
    bool _returningToLauncher = false;
};
