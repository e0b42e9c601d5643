/*
 * Runs the network exchanges of the login as coroutines. A concrete Run opens the connection,
 * subscribes, then hands over to VerifyAndWait, which sends the request and polls in Wait. The
 * callbacks only set _replyState and _disconnected; Wait turns those flags, or the clock, into
 * Result and unsubscribes. Result is meaningful once the routine has ended. The game server step
 * repeats this over a shuffled address list, while the reverify step subscribes before it
 * connects.
 */
#include "login/LoginSteps.h"

#include <utility>

#include "config/json/Client.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "login/LoginManager.h"
#include "net/Net.h"
#include "net/NetUtil.h"

namespace {

constexpr LoginStep::Lines kLoginServerLines = {
    "登录服务器连接中...", "登录服务器连接失败", "登录服务器连接成功", "登录服务器验证中...",
    "登录服务器验证成功",  "登录服务器验证失败", "登录服务器验证超时", "登录服务器验证断开"};
constexpr LoginStep::Lines kRoleSyncLines = {"登录角色同步服务器连接中...", "登录角色同步服务器连接失败",
                                             "登录角色同步服务器连接成功",  "登录角色同步服务器同步中...",
                                             "登录角色同步服务器同步成功",  "登录角色同步服务器同步失败",
                                             "登录角色同步服务器同步超时",  "登录角色同步服务器同步断开"};
// Only the first three texts hold {0} and {1}, so they go through HostLine; the others are logged
// as they are.
constexpr LoginStep::Lines kGameServerLines = {"游戏服务器[{0}:{1}]连接中...", "游戏服务器[{0}:{1}]连接失败",
                                               "游戏服务器[{0}:{1}]连接成功",  "游戏服务器验证中...",
                                               "游戏服务器验证成功",           "游戏服务器验证失败",
                                               "游戏服务器验证超时",           "游戏服务器验证断开"};
constexpr LoginStep::Lines kReverifyLines = {
    "游戏服务器重新连接中...", "游戏服务器重新连接失败", "游戏服务器重新连接成功", "游戏服务器重新验证中...",
    "游戏服务器重新验证成功",  "游戏服务器重新验证失败", "游戏服务器重新验证超时", "游戏服务器重新验证断开"};

std::string HostLine(const char* line, const std::string& host, int32_t port) {
    return engine::Format(line, {host, std::to_string(port)});
}

}  // namespace

// A routine that is dropped in mid-wait does not reach the Unsubscribe in Wait, and the handlers
// would keep lambdas with a dangling this.
LoginStep::~LoginStep() {
    Unsubscribe();
}

void LoginStep::Info(const std::string& line) {
    engine::Log::Info(line);
}

// Needed before each further address: a _disconnected left over from the last one would end Wait
// before its first frame, and an old Rejected would be taken as the new server's answer.
void LoginStep::ResetAttempt() {
    _startTime = 0;
    Result = StepResult::Success;
    _disconnected = false;
    _replyState = ReplyState::Waiting;
}

void LoginStep::Subscribe() {
    if (subscribed_) return;
    Net& net = Net::Instance();
    LoginManager* manager = LoginManager::Instance();
    // The handles remember the very objects subscribed to, so Unsubscribe removes the key from
    // these even if Instance() returns another by then, and skips one that is gone.
    net_.Reset(&net);
    manager_.Reset(manager);
    const engine::ListenerKey key{this, 1};
    net.OnDisconnectHandler.Add([this] { OnDisconnected(); }, key);
    if (manager) {
        auto reply = [this](bool ok) { OnReply(ok); };
        switch (field_) {
            case ReplyField::LoginVerified:
                manager->LoginVerifiedHandler.Add(reply, key);
                break;
            case ReplyField::LoginRolesSync:
                manager->LoginRolesSyncHandler.Add(reply, key);
                break;
            case ReplyField::GameVerified:
                manager->GameVerifiedHandler.Add(reply, key);
                break;
        }
    }
    subscribed_ = true;
}

void LoginStep::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    const engine::ListenerKey key{this, 1};
    if (Net* net = net_.Get()) net->OnDisconnectHandler.Remove(key);
    if (LoginManager* manager = manager_.Get()) {
        manager->LoginVerifiedHandler.Remove(key);
        manager->LoginRolesSyncHandler.Remove(key);
        manager->GameVerifiedHandler.Remove(key);
    }
}

engine::Routine LoginStep::VerifyAndWait(bool disconnectOnTimeout, bool subscribe) {
    Info(lines_.verifying);
    if (subscribe) Subscribe();
    if (LoginManager* manager = LoginManager::Instance()) SendRequest(*manager);
    // The clock starts once the request call has returned, so time spent connecting does not
    // count. With a start of 1000 and a limit of 20000, Wait gives up on the first frame at 21001
    // or later.
    _startTime = NetUtil::NowMs();
    auto wait = Wait(disconnectOnTimeout);
    co_await wait;
}

engine::Routine LoginStep::Wait(bool disconnectOnTimeout) {
    while (!_disconnected) {
        co_await engine::NextFrame{};
        // A reply that came in time counts even when the frame that looks at it is late.
        if (_replyState == ReplyState::Accepted) {
            Result = StepResult::Success;
            Info(lines_.success);
            break;
        }
        if (_replyState == ReplyState::Rejected) {
            Result = StepResult::Failed;
            Info(lines_.failure);
            break;
        }
        if (_startTime + timeoutMs_ < NetUtil::NowMs()) {
            if (disconnectOnTimeout) Net::Instance().Disconnect();
            Result = StepResult::TimedOut;
            Info(lines_.timeout);
            break;
        }
    }
    // A lost connection outweighs whatever else happened in the same frame.
    if (_disconnected) {
        Result = StepResult::TimedOut;
        Info(lines_.disconnected);
    }
    Unsubscribe();
}

LoginServerVerifyStep::LoginServerVerifyStep()
    : LoginStep(kTimeoutMs, kLoginServerLines, ReplyField::LoginVerified) {}

void LoginServerVerifyStep::SendRequest(LoginManager& manager) {
    manager.LoginVerifyReq();
}

engine::Routine LoginServerVerifyStep::Run() {
    std::vector<std::string> urls = Client::LoginUrls ? *Client::LoginUrls : std::vector<std::string>();
    Info(lines().connecting);
    Net& net = Net::Instance();
    auto open = net.Open(urls);
    co_await open;
    if (!Net::Instance().Connected()) {
        Result = StepResult::TimedOut;
        Info(lines().connectFailed);
        co_return;
    }
    Info(lines().connected);
    Subscribe();
    // The second false says that Subscribe has already been called; the first leaves the
    // connection open on a time-out.
    auto verify = VerifyAndWait(false, false);
    co_await verify;
}

// Run is inherited, so this step also connects to Client::LoginUrls; only the texts, the reply
// field and the request differ.
RoleSyncStep::RoleSyncStep()
    : LoginServerVerifyStep(kTimeoutMs, kRoleSyncLines, ReplyField::LoginRolesSync) {}

void RoleSyncStep::SendRequest(LoginManager& manager) {
    manager.LoginRolesReq();
}

GameServerVerifyStep::GameServerVerifyStep()
    : LoginStep(kTimeoutMs, kGameServerLines, ReplyField::GameVerified) {}

void GameServerVerifyStep::SendRequest(LoginManager& manager) {
    manager.GameVerifyReq(true);
}

engine::Routine GameServerVerifyStep::Run() {
    urls = Client::GameUrls ? *Client::GameUrls : std::vector<std::string>();
    const int count = static_cast<int>(urls.size());
    for (int k = 0; k < count - 1; ++k) {
        // Shuffles in place: with 3 addresses, k is 0 and then 1, and each slot is swapped with
        // itself or a later one. Range must exclude its upper bound, as urls[count] lies past the
        // end.
        const int j = engine::Random::Range(k, count);
        std::swap(urls[k], urls[j]);
    }
    // No game server to try is no usable answer, never a success.
    if (urls.empty()) {
        engine::Log::Error("[Login]no game server address to connect to");
        Result = StepResult::TimedOut;
        co_return;
    }
    for (int i = 0; i < count; ++i) {
        ResetAttempt();
        // Counted before the address is parsed, so a malformed entry is an attempt too.
        ++attempts_;
        std::string host;
        int32_t port = 0;
        if (!NetUtil::SplitAddress(urls[i], host, port)) {
            engine::Log::Error("[Login]game server address is not host:port: " + urls[i]);
            Result = StepResult::TimedOut;
            continue;
        }
        auto attempt = Attempt(host, port);
        co_await attempt;
        if (Result == StepResult::Success) break;
        // A refusal ends the search unless its code is OverLimit, which moves on to the next
        // address, as does the lack of a usable answer. If the list runs out, Result keeps the
        // outcome of the last address.
        if (Result == StepResult::Failed) {
            LoginManager* manager = LoginManager::Instance();
            if (!manager || manager->errorcode_verify != VerifyErrorCode::OverLimit) break;
        }
    }
}

engine::Routine GameServerVerifyStep::Attempt(std::string host, int32_t port) {
    Info(HostLine(lines().connecting, host, port));
    auto open = Net::Instance().Open(host, port);
    co_await open;
    if (!Net::Instance().Connected()) {
        Result = StepResult::TimedOut;
        Info(HostLine(lines().connectFailed, host, port));
        co_return;
    }
    Info(HostLine(lines().connected, host, port));
    Subscribe();
    auto verify = VerifyAndWait(false, false);
    co_await verify;
}

GameServerReverifyStep::GameServerReverifyStep()
    : LoginStep(kTimeoutMs, kReverifyLines, ReplyField::GameVerified) {}

void GameServerReverifyStep::SendRequest(LoginManager& manager) {
    Net& net = Net::Instance();
    // Only this request carries the re-verifying sequence number.
    net.SetUseReverifyingSeq(true);
    manager.GameVerifyReq(false);
    // The switch is turned back right after the call, so GameVerifyReq has to take its sequence
    // number before it returns.
    net.SetUseReverifyingSeq(false);
}

engine::Routine GameServerReverifyStep::Run() {
    // Subscribed before connecting, so a loss during the connect is noted too; if the connection
    // is up again afterwards, _disconnected still makes Wait finish at once with TimedOut.
    Subscribe();
    Info(lines().connecting);
    Net& net = Net::Instance();
    net.ResetSeqAndWaitRestore();
    auto connect = net.Connect();
    co_await connect;
    if (!Net::Instance().Connected()) {
        Result = StepResult::TimedOut;
        Info(lines().connectFailed);
        // This path does not run Wait, which otherwise unsubscribes.
        Unsubscribe();
        co_return;
    }
    Info(lines().connected);
    auto verify = VerifyAndWait(true, false);
    co_await verify;
}
