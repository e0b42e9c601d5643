/*
 * Runs the login from account check to game entry, and the way back to the launcher. Each stage is
 * a routine that awaits a step object, then branches on the step's Result and leaves its outcome
 * in LastError for whoever awaited it. Replies come in through the On...Rep methods, which store
 * the ticket or role list before calling the handler. A successful game login starts the
 * heartbeat, the automatic re-login wait and the entry queue; StopWatches ends the last two. The
 * ways out that change scene meet in ReturnToLauncher.
 */
#include "login/LoginManager.h"

#include <charconv>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "config/localisation/LanguageService.h"
#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "login/LoginRecord.h"
#include "login/LoginScriptEvents.h"
#include "login/LoginSteps.h"
#include "login/LoginWaitSteps.h"
#include "login/panels/MessageBoxManager.h"
#include "login/panels/UI_Waiting_Panel_Manager.h"
#include "net/Net.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "net/sdk/SDKManager.h"
#include "resources/facade/ResourceManager.h"
#include "resources/update/LauncherConfigLoader.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/player/PlayerSession.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/notice/NoticeConfig.h"

namespace {

engine::Handle<LoginManager>& TheInstance() {
    static engine::Handle<LoginManager> instance;
    return instance;
}

bool SceneLoaded(std::string_view name) {
    engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull();
    return scenes && scenes->IsSceneLoaded(name);
}

// A hint id without a text gives an empty string, so the box that asked for it still opens.
std::string HintText(int32_t id) {
    return LanguageService::Instance()->GetFromFile(TextType::Hint, id).value_or("");
}

void WaitingOn() {
    UI_Waiting_Panel_Manager::GetInstance()->ShowUI(FloatType::NETCONNECTING);
}
void WaitingOff() {
    UI_Waiting_Panel_Manager::GetInstance()->HideUI(FloatType::NETCONNECTING);
}

// Empty unless a test sets it; ResourceRecheckRoutine then uses LauncherRecheck.
LoginManager::ResourceRecheck& RecheckOverride() {
    static LoginManager::ResourceRecheck recheck;
    return recheck;
}

// Hears, while it lives, whether the network client reports a lost connection.
class LossWatch {
  public:
    // The listener holds this object's address, and the same key (this, 1) is used to add and to
    // remove it, so the two must stay alike.
    LossWatch() : net_(&Net::Instance()) {
        net_.Get()->OnDisconnectHandler.Add([this] { lost = true; }, engine::ListenerKey{this, 1});
    }
    ~LossWatch() {
        // The handle is asked again here because the watch lives across a co_await, during which
        // the network client may have gone.
        if (Net* net = net_.Get()) net->OnDisconnectHandler.Remove(engine::ListenerKey{this, 1});
    }
    // A copy would have an address under which nothing was registered, so its lost flag would stay
    // false.
    LossWatch(const LossWatch&) = delete;
    LossWatch& operator=(const LossWatch&) = delete;

    bool lost = false;

  private:
    engine::Handle<Net> net_;
};

// The result goes out through a reference, so the caller's bool must outlive the routine.
// ResourceRecheckRoutine keeps it in its own coroutine frame, which lasts while it awaits this
// one.
engine::Routine LauncherRecheck(bool& passed) {
    LauncherConfigLoader& launcher = LauncherConfigLoader::Instance();
    auto recheck = launcher.RecheckResourcesUpdate();
    co_await recheck;
    passed = launcher.RecheckPassed();
}

}  // namespace

LoginManager* LoginManager::Instance() {
    return TheInstance().Get();
}

void LoginManager::SetResourceRecheckForTesting(ResourceRecheck recheck) {
    RecheckOverride() = std::move(recheck);
}

LoginManager::LoginManager() = default;
LoginManager::~LoginManager() = default;

// The instance from creation on: a login begun before the manager's first frame sends its
// requests and hears the replies through it.
void LoginManager::OnCreate() {
    TheInstance().Reset(this);
}

void LoginManager::OnStart() {
    engine::Runtime::Current().KeepAcrossScenes(Owner());
    // The function captures nothing and looks the manager up at each call, so it can stay
    // installed after this manager is destroyed. No manager or no role list gives nullopt, which
    // is distinct from an account whose list is empty.
    LoginRecord::serverRoles = []() -> std::optional<std::vector<LoginRecord::ServerRole>> {
        LoginManager* manager = Instance();
        if (!manager || !manager->RoleList()) return std::nullopt;
        std::vector<LoginRecord::ServerRole> roles;
        for (const LoginRole& role : *manager->RoleList())
            roles.push_back({role.zone(), role.level(), role.id(), role.nickname(), role.timestamp()});
        return roles;
    };
    // The part after the last dot is the number: "1.4.37" gives "37" and so a tag of 37, and a
    // version without a dot is taken whole. "1.4." gives an empty part and "1.4.37b" leaves a
    // character unread; both are logged and leave the tag as it was, as does any number below 1.
    const std::string& version = Client::Version;
    const std::string last =
        version.substr(version.rfind('.') == std::string::npos ? 0 : version.rfind('.') + 1);
    int32_t number = 0;
    auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), number);
    if (last.empty() || error != std::errc() || end != last.data() + last.size()) {
        engine::Log::Error("get last version number failed:" + std::string("not a 32-bit integer: \"") +
                           last + "\"");
        return;
    }
    if (number >= 1) crashSceneTag = number;
}

void LoginManager::OnUpdate() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    // Escape counts only after the login UI is up and while no "Loading" scene is there, so a
    // change of scene is not interrupted by the exit prompt.
    if (input && input->GetKeyDown(engine::KeyCode::Escape) && !SceneLoaded("Loading") && _loginUiInited)
        SDKManager::GetInstance().ExitGame();
}

void LoginManager::OnDestroy() {
    // Cleared only if this manager is still the registered one: if a newer one was created first,
    // its entry must survive the destruction of the old.
    if (TheInstance().Get() == this) TheInstance().Reset(nullptr);
}

uint64_t LoginManager::Accid() const {
    // 0 stands for no ticket, before a verification or after a reply that carried none.
    return _accountInfo ? _accountInfo->accid() : 0;
}

bool LoginManager::IsOriginLoginMode() const {
    return ServerListConfig::Instance().IsOriginLoginMode;
}

void LoginManager::CallLuaFunction(const std::string& name, const shell::ScriptValues& args) {
    engine::Log::Info(engine::Format("CallLuaFunction > {0},{1}", {name, std::to_string(args.size())}));
    // A lone argument is passed on as the event's third value. With none, or with two or more,
    // that value is empty; the log line above still gives the count.
    shell::ScriptValue third = args.size() == 1 ? args[0] : shell::ScriptValue();
    LoginScriptEvents::OnGlobalEvent({std::string("OnCallUILoginFunction"), name, third});
}

void LoginManager::ShowLoginPanel() {
    // Outside the login scene the game manager is left alone and only the waiting panel's manager
    // is fetched.
    if (SceneLoaded("Scenes_Login")) {
        auto* game = GameFacade::Instance().RegisterManager<ClientFramework::GameManager>("GameManager");
        if (game) game->Init();
        StartRoutine(ShowLoginUIRoutine());
    }
    UI_Waiting_Panel_Manager::GetInstance();
}

engine::Routine LoginManager::ShowLoginUIRoutine() {
    // The script is called only once the game manager has initialised. If that has happened
    // already, nothing is awaited.
    auto ready = engine::WaitUntil([] { return ClientFramework::GameManager::initialize; });
    if (!ClientFramework::GameManager::initialize) co_await ready;
    CallLuaFunction("ShowLoginUI");
}

bool LoginManager::IsInGame() const {
    // ReturnToLauncher clears _loginUiInited, so this turns false as soon as the way back begins,
    // before the scene has changed.
    return _loginUiInited && !SceneLoaded("Scenes_Login");
}

void LoginManager::TestCSharpException() {
    // Scripts use it to see a native failure arrive as a script error.
    throw engine::Error("TestCSharpException: null reference");
}

// Requests.

void LoginManager::LoginVerifyReq() {
    MsgLoginVerifyReq req;
    req.set_sdkchannel(Client::SDKChannel());
    req.set_account(Account.value_or(""));
    req.set_password(Password.value_or(""));
    req.set_sdkid(Client::sdkid());
    Net::Instance().Send(MsgId::LoginVerifyReq, req, false);
}

void LoginManager::GameVerifyReq(bool firstLogin) {
    MsgGameVerifyReq req;
    // The ticket is the one kept by OnLoginVerifyRep. Without one the request still goes out, with
    // its ticket field unset.
    if (_accountInfo) *req.mutable_ticket() = *_accountInfo;
    req.set_firstlogin(firstLogin);
    req.set_zone(Client::Zone);
    Net::Instance().Send(MsgId::GameVerifyReq, req, false);
}

void LoginManager::LoginRolesReq() {
    MsgLoginRolesReq req;
    if (_accountInfo) *req.mutable_ticket() = *_accountInfo;
    Net::Instance().Send(MsgId::LoginRolesReq, req, false);
}

// Replies.

void LoginManager::OnLoginVerifyRep(bool ok, const AccountTicket* ticket) {
    // The ticket is copied, so the caller's message need not outlive the call. A reply without a
    // ticket drops the earlier one, even if ok is true. All this comes before the handler, which
    // can therefore already read Accid.
    _accountInfo = ticket ? std::make_shared<AccountTicket>(*ticket) : nullptr;
    if (ok && _accountInfo) LoginRecord::SaveLastUserACCID(_accountInfo->accid());
    if (LoginVerifiedHandler) LoginVerifiedHandler(ok);
}

void LoginManager::OnLoginRolesRep(bool ok, const std::vector<LoginRole>* roles) {
    // A failed reply keeps the list from before; a good reply with no roles pointer clears it.
    if (ok) roleList_ = roles ? std::make_shared<std::vector<LoginRole>>(*roles) : nullptr;
    if (LoginRolesSyncHandler) LoginRolesSyncHandler(ok);
}

void LoginManager::OnGameVerifyRep(bool ok) {
    if (GameVerifiedHandler) GameVerifiedHandler(ok);
}

void LoginManager::ReadyToEnterGame() {
    // The server's word may arrive before StartEnterGameQueue has run. The step is then created
    // here and reused there, so the ready mark or queue position is not lost.
    if (!_enterGameQueueStep) _enterGameQueueStep = std::make_shared<EnterGameQueueStep>();
    _enterGameQueueStep->MarkReady();
}

void LoginManager::QueueToEnterGame(int32_t position) {
    if (!_enterGameQueueStep) _enterGameQueueStep = std::make_shared<EnterGameQueueStep>();
    _enterGameQueueStep->SetQueueNumber(position);
}

// Boxes.

void LoginManager::OkBox(int32_t hintId, std::function<void()> ok) {
    MessageBoxManager::GetInstance().ShowOk(std::string(), HintText(hintId), [ok] {
        // The box is closed before ok runs: ok may open a box of its own, and closing afterwards
        // could take that one away.
        MessageBoxManager::GetInstance().CloseAndShowNext();
        if (ok) ok();
    });
}

// Either function may be null; its button then only closes the box.
void LoginManager::TwoButtonBox(int32_t hintId, std::function<void()> ok, std::function<void()> cancel) {
    MessageBoxManager::GetInstance().Show(
        std::string(), HintText(hintId),
        [ok] {
            MessageBoxManager::GetInstance().CloseAndShowNext();
            if (ok) ok();
        },
        [cancel] {
            MessageBoxManager::GetInstance().CloseAndShowNext();
            if (cancel) cancel();
        },
        nullptr, nullptr, true);
}

void LoginManager::ShowVerifyErrorMessageBox(VerifyErrorCode code) {
    switch (code) {
        case VerifyErrorCode::BadArguments:
        case VerifyErrorCode::WrongPassword:
            OkBox(1, nullptr);
            break;
        case VerifyErrorCode::GameVerifyRejected:
            // The connection is dropped and the launcher entered only when the player presses OK.
            // The manager is looked up at that moment, since it may be gone by then.
            OkBox(9, [] {
                Net::Instance().Disconnect();
                if (LoginManager* m = Instance()) m->JumpToCheckUpdate();
            });
            break;
        case VerifyErrorCode::OverLimit:
            OkBox(40, nullptr);
            break;
        default:
            OkBox(38, nullptr);
            break;
    }
}

// OK repeats the resource recheck before the login itself. If the recheck fails,
// ResourceRecheckRoutine logs out and the login is not retried. Cancel only closes the box.
void LoginManager::ShowLoginRetryBox(bool isAccountLogin) {
    TwoButtonBox(
        10,
        [isAccountLogin] {
            if (LoginManager* m = Instance())
                m->StartRoutine(m->ResourceRecheckRoutine([isAccountLogin] {
                    if (LoginManager* again = Instance()) again->RetryLogin(isAccountLogin);
                }));
        },
        nullptr);
}

void LoginManager::RetryLogin(bool isAccountLogin) {
    // The origin mode is asked first, so there isAccountLogin has no effect: a failure in the game
    // stage also starts again from the account stage.
    if (IsOriginLoginMode())
        OriginLogin();
    else if (isAccountLogin)
        AccountLogin();
    else
        GameLogin();
}

// OK tries the re-login again, and another connection failure brings this box back; cancel gives
// up and goes to the launcher.
void LoginManager::ShowReloginFailedBox() {
    TwoButtonBox(
        10,
        [] {
            if (LoginManager* m = Instance()) m->Relogin();
        },
        [] {
            if (LoginManager* m = Instance()) m->JumpToCheckUpdate();
        });
}

// The login stages.

void LoginManager::AccountLogin() {
    StartRoutine(ResourceRecheckRoutine([this] { ContinueAccountLogin(); }));
}

engine::Routine LoginManager::ResourceRecheckRoutine(std::function<void()> callback) {
    // While a recheck runs, a further request ends here and its callback is not called, so
    // pressing login twice during it starts one login.
    if (_resourceRecheckRunning) co_return;
    _resourceRecheckRunning = true;
    bool passed = false;
    auto recheck = RecheckOverride() ? RecheckOverride()(passed) : LauncherRecheck(passed);
    co_await recheck;
    // Cleared before the callback, so that what the callback starts may ask for a recheck again.
    _resourceRecheckRunning = false;
    if (passed) {
        if (callback) callback();
    } else {
        if (ResourceUpdateModule* update = ResourceUpdateModule::GetInst()) update->ReleaseModule();
        Logout();
    }
}

void LoginManager::ContinueAccountLogin() {
    if (IsOriginLoginMode())
        OriginLogin();
    else
        StartRoutine(AccountLoginRoutine());
}

engine::Routine LoginManager::AccountLoginRoutine() {
    LastError = LoginError::None;
    engine::Log::Info("账号登录开始");
    WaitingOn();
    auto step = std::make_shared<LoginServerVerifyStep>();
    auto run = step->Run();
    co_await run;
    // Only success leaves LastError at None, and that value decides below whether the scripts hear
    // "AccountLoginOk". The connection is closed on success, whereas GameLoginRoutine keeps its
    // own open for play.
    switch (step->Result) {
        case StepResult::Success:
            Net::Instance().Close();
            break;
        case StepResult::Failed:
            ShowVerifyErrorMessageBox(errorcode_verify);
            LastError = LoginError::LoginVerifyFailed;
            engine::Log::Info("登录验证失败");
            break;
        case StepResult::TimedOut:
            ShowLoginRetryBox(true);
            LastError = LoginError::ConnectFailed;
            engine::Log::Info("登录验证失败");
            break;
    }
    WaitingOff();
    engine::Log::Info("账号登录结束");
    if (LastError == LoginError::None) {
        CallLuaFunction("AccountLoginOk");
        if (NeedUpdateRoleListFromServer) LoginRolesSync();
    }
}

void LoginManager::OriginLogin() {
    PlayerSession::Instance().ClearTables();
    StartRoutine(OriginLoginRoutine());
}

engine::Routine LoginManager::OriginLoginRoutine() {
    auto account = AccountLoginRoutine();
    co_await account;
    // AccountLoginRoutine returns no value; LastError is its result. It must be read before
    // GameLoginRoutine starts, as that resets it.
    if (LastError == LoginError::None) {
        auto game = GameLoginRoutine();
        co_await game;
    }
}

void LoginManager::LoginRolesSync() {
    // In origin mode the game login follows the account login directly. A role sync beside it
    // would share the same Net and LastError, and would close the connection on success.
    if (!IsOriginLoginMode()) StartRoutine(RoleSyncRoutine());
}

engine::Routine LoginManager::RoleSyncRoutine() {
    LastError = LoginError::None;
    engine::Log::Info("登录角色同步开始");
    WaitingOn();
    auto step = std::make_shared<RoleSyncStep>();
    auto run = step->Run();
    co_await run;
    if (step->Result != StepResult::Success) {
        LastError = LoginError::Other;
        engine::Log::Info("登录角色同步失败");
        CallLuaFunction("LoginRolesSyncError");
    } else {
        Net::Instance().Close();
    }
    WaitingOff();
    engine::Log::Info("登录角色同步结束");
    CallLuaFunction("RolesSyncOk");
}

void LoginManager::GameLogin() {
    // The player's tables are emptied before a full login. Relogin leaves them alone, since it
    // resumes the same session.
    PlayerSession::Instance().ClearTables();
    StartRoutine(GameLoginRoutine());
}

engine::Routine LoginManager::GameLoginRoutine() {
    LastError = LoginError::None;
    engine::Log::Info("游戏登录开始");
    WaitingOn();
    auto step = std::make_shared<GameServerVerifyStep>();
    auto run = step->Run();
    co_await run;
    switch (step->Result) {
        case StepResult::Success:
            break;
        case StepResult::Failed:
            ShowVerifyErrorMessageBox(errorcode_verify);
            LastError = LoginError::GameVerifyFailed;
            engine::Log::Info("游戏验证失败");
            break;
        case StepResult::TimedOut:
            ShowLoginRetryBox(false);
            LastError = LoginError::ConnectFailed;
            engine::Log::Info("游戏验证失败");
            break;
    }
    engine::Log::Info("游戏登录结束");
    // The box for a failure has been shown above; the heartbeat, the re-login wait and the queue
    // belong to a verified connection only.
    if (step->Result == StepResult::Success) {
        Net::Instance().StartHeartBeat();
        StartAutoReloginWait();
        StartEnterGameQueue();
    }
    WaitingOff();
}

void LoginManager::StartAutoReloginWait() {
    // At most one wait is active: the earlier one is cancelled before its replacement is stored,
    // or one loss could start two re-logins.
    if (_autoReloginStep) _autoReloginStep->Cancel();
    auto step = std::make_shared<AutoReloginWaitStep>();
    _autoReloginStep = step;
    // The step is passed as a parameter, which is copied into the coroutine's frame. A capture
    // would live in the lambda object, which is gone after this statement while the routine may
    // still be suspended.
    StartRoutine([](std::shared_ptr<AutoReloginWaitStep> held) -> engine::Routine {
        auto run = held->Run();
        co_await run;
    }(step));
}

void LoginManager::StartEnterGameQueue() {
    // A step that ReadyToEnterGame or QueueToEnterGame has already made is kept, with what it was
    // told.
    if (!_enterGameQueueStep) _enterGameQueueStep = std::make_shared<EnterGameQueueStep>();
    auto step = _enterGameQueueStep;
    step->BeginWaitForGame();
    StartRoutine([](std::shared_ptr<EnterGameQueueStep> held) -> engine::Routine {
        auto run = held->Run();
        co_await run;
    }(step));
}

void LoginManager::Relogin() {
    StartRoutine(ReloginRoutine());
}

engine::Routine LoginManager::ReloginRoutine() {
    bool success = false;
    LastError = LoginError::None;
    engine::Log::Info("重登开始");
    WaitingOn();
    auto step = std::make_shared<GameServerReverifyStep>();
    auto run = step->Run();
    co_await run;
    switch (step->Result) {
        case StepResult::Success: {
            // The re-verification has stopped listening for a loss and the next automatic wait
            // has not begun to: a loss reported while the kept requests go out again is reported
            // once only, so it is this re-login's. Without it nothing would ever act on it.
            LossWatch watch;
            auto retransmit = std::make_shared<RetransmitStep>();
            auto resend = retransmit->Run();
            co_await resend;
            // A loss outweighs a finished resend: even with m_Done set, the connection the
            // requests went over is gone.
            if (watch.lost) {
                ShowReloginFailedBox();
                LastError = LoginError::ConnectFailed;
                engine::Log::Info("游戏重传失败");
            } else if (retransmit->m_Done) {
                success = true;
            } else {
                engine::Log::Info("游戏重传失败");
            }
            break;
        }
        case StepResult::Failed:
            ShowVerifyErrorMessageBox(errorcode_verify);
            LastError = LoginError::GameVerifyFailed;
            engine::Log::Info("游戏重新验证失败");
            break;
        case StepResult::TimedOut:
            ShowReloginFailedBox();
            LastError = LoginError::ConnectFailed;
            engine::Log::Info("游戏重新验证失败");
            break;
    }
    WaitingOff();
    engine::Log::Info("重登结束");
    // The watch ended with its case block, and the new wait takes over here. Do not add a co_await
    // between the two, or a loss reported during it would go unheard.
    if (success) {
        Net::Instance().StartHeartBeat();
        StartAutoReloginWait();
    }
}

void LoginManager::CloseLogin() {
    // The login panel does not register itself here yet, so there is nothing to close.
}

// Leaving.

void LoginManager::StopWatches() {
    // Cancel comes before the release because the running routine holds its own reference to the
    // step; dropping the member alone would leave it waiting. With the members empty, a second
    // call does nothing, and the next login gets a fresh queue step.
    if (_autoReloginStep) _autoReloginStep->Cancel();
    _autoReloginStep.reset();
    if (_enterGameQueueStep) _enterGameQueueStep->Cancel();
    _enterGameQueueStep.reset();
}

void LoginManager::SendLogoutRequest() {
    Net::Instance().Send(MsgId::LogoutReq, MsgLogoutReq(), false);
}

void LoginManager::Logout() {
    CloseLogin();
    GameNoticeInfo::NoticeConfig::Instance().CloseNoticeUI();
    // The request must go out while the connection still stands. The watches stop before
    // Disconnect, so that the re-login wait does not answer a disconnect made on purpose.
    SendLogoutRequest();
    StopWatches();
    Net::Instance().Disconnect();
    ReturnToLauncher();
}

// The same order as in Logout, but the scene, the player session and the notices stay as they are.
void LoginManager::UnLogin() {
    SendLogoutRequest();
    StopWatches();
    Net::Instance().Disconnect();
}

// Handles a logout that came from the other side, so no request is sent back. The re-login wait is
// cancelled before the disconnect, as in Logout.
void LoginManager::OnLogout(int32_t reason) {
    if (_autoReloginStep) _autoReloginStep->Cancel();
    _autoReloginStep.reset();
    Net::Instance().Disconnect();
    if (_enterGameQueueStep) _enterGameQueueStep->Cancel();
    _enterGameQueueStep.reset();
    auto toUpdate = [] {
        if (LoginManager* m = Instance()) m->JumpToCheckUpdate();
    };
    // Reasons 1 to 3 explain themselves in a box and go to the launcher once OK is pressed; reason
    // 2, for example, shows hint 11. Any other reason goes there at once without a box.
    switch (reason) {
        case 1:
            OkBox(15, toUpdate);
            break;
        case 2:
            OkBox(11, toUpdate);
            break;
        case 3:
            OkBox(32, toUpdate);
            break;
        default:
            JumpToCheckUpdate();
            break;
    }
}

void LoginManager::ForceLogOut() {
    OkBox(45, [] { SDKManager::GetInstance().LogoutAccount(); });
}

void LoginManager::SwitchAccount(int32_t hintId) {
    TwoButtonBox(
        hintId, [] { SDKManager::GetInstance().LogoutAccount(); }, nullptr);
}

void LoginManager::RealSwitchAccount() {
    TwoButtonBox(
        53, [] { SDKManager::GetInstance().OnExitGameConfirm(); }, nullptr);
}

void LoginManager::ExitGame() {
    TwoButtonBox(
        13, [] { engine::Application::Get().Quit(); }, nullptr);
}

void LoginManager::JumpToCheckUpdate() {
    // The SDK is logged out first, which Logout does not do itself; no logout request goes to the
    // server on this path.
    SDKManager::GetInstance().LogoutForUpdate();
    ReturnToLauncher();
}

void LoginManager::ReturnToLauncher() {
    // Several paths can ask for the launcher at once, such as a box's button and a server logout.
    // The flag is set before the listeners below are told, so a call made from one of them ends
    // here.
    if (_returningToLauncher) return;
    _loginUiInited = false;
    _returningToLauncher = true;
    if (UI_Waiting_Panel_Manager::Exists()) UI_Waiting_Panel_Manager::GetInstance()->ClosedUI();
    CloseLogin();
    StopWatches();
    Net::Instance().Close();
    PlayerSession::Instance().NotifyLogout();
    PlayerSession::Instance().NotifyRelease();
    if (auto* resources = ClientFramework::ResourceManager::GetInst()) {
        // Both flags are cleared so that the resources count as not loaded when the launcher comes
        // up again.
        resources->ResourceLoadOk = false;
        resources->ResourceLoading = false;
    }
    StartRoutine(ReturnToLauncherRoutine());
    // Boxes still open belong to the session that has ended; their buttons could otherwise start a
    // re-login from the launcher.
    MessageBoxManager::GetInstance().CloseAll();
}

engine::Routine LoginManager::ReturnToLauncherRoutine() {
    auto* game = GameFacade::Instance().LookupManager<ClientFramework::GameManager>("GameManager");
    if (game) {
        // The game manager's reset is awaited to its end before the launcher scene is loaded.
        // Without a game manager the scene is loaded directly.
        auto reset = game->Reset();
        co_await reset;
    }
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull())
        scenes->LoadScene("Scenes_Launcher");
    // Held until the load has been asked for; from here a new return can begin.
    _returningToLauncher = false;
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kLoginManagerRegistered = engine::StaticState::Register("LoginManager", [] {
    // OnStart writes crashSceneTag only for a last version number of 1 or more, so without this a
    // tag from one run would remain in the next.
    RecheckOverride() = nullptr;
    LoginManager::crashSceneTag.reset();
});
}  // namespace
