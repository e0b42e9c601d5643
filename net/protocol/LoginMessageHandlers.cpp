/*
 * Turns decoded server messages into calls on the login port, the game data port and the SDK. Each
 * OnMessage runs from ProtoMsgHandler::Handle once the body has been decoded, picks its branch by
 * the result code where there is one, logs a line and forwards the content. The helpers at the top
 * fetch the receivers and build the hint box for failed role creation and failed entry. Receivers
 * are called one after another within the same call, so their order decides what a later one can
 * already see. Pointers handed out point into the message and end with it.
 */
#include "net/protocol/LoginMessageHandlers.h"

#include <functional>
#include <iterator>
#include <string>

#include "config/json/Client.h"
#include "config/localisation/LanguageService.h"
#include "engine/base/Log.h"
#include "net/NetLog.h"
#include "net/NetPorts.h"
#include "net/ServerClock.h"
#include "net/sdk/SDKManager.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/Util.h"

using shell::Port;

namespace {

// The port is looked up at each use and no reference is kept between messages.
LoginReplyPort& Login() {
    return Port<LoginReplyPort>::Get();
}
GameDataPort& GameData() {
    return Port<GameDataPort>::Get();
}
SDKManager& Sdk() {
    return SDKManager::GetInstance();
}

void Info(const std::string& line) {
    netlog::Info(line);
}

// The waiting panel's full indicator (kind 0) off.
void HideWaiting() {
    Port<shell::WaitingPanelPort>::Get().HideUI(FloatType::NETCONNECTING);
}

// A one-button box with a hint text: empty title, the default label, shown once and keeping the
// box it displaces. Its button closes it (showing the next one), then runs `then`.
void ShowHintBox(int32_t hint, std::function<void()> then = {}) {
    shell::MessageBoxRequest box;
    // A hint number without a text gives a box with empty content; the box still appears, so its
    // button and follow-up still work.
    box.content = LanguageService::Instance()->GetFromFile(TextType::Hint, hint).value_or("");
    box.suppressDuplicate = true;
    box.keepDisplaced = true;
    // The follow-up is moved into the button's closure because it runs long after this function
    // has returned. The box closes first, so a box opened by the follow-up is not the one being
    // closed.
    box.onOk = [then = std::move(then)] {
        Port<shell::MessageBoxPort>::Get().CloseMessageBox();
        // Calling an empty std::function would throw, and the callers with hints 42 and 43 pass
        // none.
        if (then) then();
    };
    Port<shell::MessageBoxPort>::Get().ShowMessageBox(box);
}

}  // namespace

void LoginVerifyHandler::OnMessage(const MsgLoginVerifyRep& message) {
    switch (message.result()) {
        case MsgLoginVerifyRep::Success: {
            // A success must carry the ticket that the game server login sends back.
            if (!message.has_ticket()) {
                // Neither success nor failure reaches the login port here, and the account ID
                // stays unchanged.
                netlog::Error("[消息处理]a successful login reply without its account ticket; dropped");
                return;
            }
            const AccountTicket& ticket = message.ticket();
            // The account ID is stored before the login port hears of the success, so code run
            // from that call can already read it.
            GameData().SetAccountId(ticket.accid());
            Info("登陆成功，accid = " + std::to_string(ticket.accid()) +
                 ", expiretime = " + std::to_string(ticket.expiretime()));
            // The ticket belongs to the message, which is destroyed when Handle returns; a
            // receiver that needs it later must copy it.
            Login().OnLoginVerifyRep(true, &ticket);
            Sdk().SetAccountInfo(message.userid(), message.username(), message.sessionid());
            return;
        }
        case MsgLoginVerifyRep::InvalidParameters:
            Info("登陆失败，参数错误");
            Login().OnLoginVerifyRep(false, nullptr);
            // In each failing branch the error code follows the failure report, so it is not yet
            // set while OnLoginVerifyRep runs.
            Login().SetVerifyErrorCode(LoginReplyPort::kBadArguments);
            return;
        case MsgLoginVerifyRep::WrongPassword:
            Info("登陆失败，密码错误");
            Login().OnLoginVerifyRep(false, nullptr);
            Login().SetVerifyErrorCode(LoginReplyPort::kWrongPassword);
            return;
        case MsgLoginVerifyRep::QuantityLimit:
            Info("登陆失败，数量限制");
            Login().OnLoginVerifyRep(false, nullptr);
            Login().SetVerifyErrorCode(LoginReplyPort::kOverLimit);
            return;
        default:  // 3, 4 and 6: the error code stays as it is
            Info("登陆失败，未知错误");
            Login().OnLoginVerifyRep(false, nullptr);
            return;
    }
}

// Success and overload finish inside the switch. The other results only choose their log line
// there and share the failure report below it, so an unknown result also sets an error code,
// unlike in LoginVerifyHandler.
void GameVerifyHandler::OnMessage(const MsgGameVerifyRep& message) {
    switch (message.result()) {
        case MsgGameVerifyRep::Success:
            Login().OnGameVerifyRep(true);
            Login().AddLoginRecord(Client::Zone);
            return;
        // Overload returns on its own because its error code differs from the shared one; a break
        // here would overwrite kOverLimit with kGameVerifyRejected.
        case MsgGameVerifyRep::OverLoad:
            Info("登陆失败，超过负载");
            Login().OnGameVerifyRep(false);
            Login().SetVerifyErrorCode(LoginReplyPort::kOverLimit);
            return;
        case MsgGameVerifyRep::InvalidParameters:
            Info("登陆失败，参数错误");
            break;
        case MsgGameVerifyRep::VerifyFailed:
            Info("登陆失败，验证错误");
            break;
        default:
            Info("登陆失败，未知错误");
            break;
    }
    Login().OnGameVerifyRep(false);
    Login().SetVerifyErrorCode(LoginReplyPort::kGameVerifyRejected);
}

// Only a success reaches the game data; a failure leaves nothing but its log line.
void ListRolesHandler::OnMessage(const MsgListRoleRep& message) {
    switch (message.result()) {
        case MsgListRoleRep::Success:
            Info("列举角色成功");
            GameData().OnListRoleResponse(message);
            return;
        case MsgListRoleRep::InvalidParameters:
            Info("列举角色失败，参数错误");
            return;
        default:
            Info("列举角色失败，未知错误");
            return;
    }
}

// A failure shows a hint and takes the waiting panel down, so the player can act again. On success
// this handler leaves the panel alone.
void CreateRoleHandler::OnMessage(const MsgCreateRoleRep& message) {
    switch (message.result()) {
        case MsgCreateRoleRep::Success:
            Info("创建角色成功");
            // The game data learns of the new role before the SDK is told.
            GameData().OnCreateRoleResponse(message.id());
            Sdk().OnRoleCreate(message.id(), message.name(), message.createtime());
            return;
        case MsgCreateRoleRep::InvalidParameters:
            ShowHintBox(42);
            Info("创建角色失败，参数错误");
            HideWaiting();
            return;
        default:
            ShowHintBox(43);
            Info("创建角色失败，未知错误");
            HideWaiting();
            return;
    }
}

// On success only the removed role's ID is passed on; failures are logged without a box.
void DeleteRoleHandler::OnMessage(const MsgRemoveRoleRep& message) {
    switch (message.result()) {
        case MsgRemoveRoleRep::Success:
            Info("删除角色成功");
            GameData().OnRemoveRoleResponse(message.id());
            return;
        case MsgRemoveRoleRep::InvalidParameters:
            Info("删除角色失败，参数错误");
            return;
        default:
            Info("删除角色失败，未知错误");
            return;
    }
}

void EnterGameHandler::OnMessage(const MsgEnterGameRep& message) {
    if (message.errorcode() == MsgEnterGameRep::Success) {
        Info("进入游戏成功");
        // The update module is released before the scripts enter the game, and the SDK hears of
        // the login last, after the game data has announced it.
        Port<shell::ResourceUpdatePort>::Get().ReleaseModule();
        // The scripts' "Enter" runs before the player's "OnLogin".
        Util::CallMethod("EnterGame", "Enter", {true});
        GameData().NotifyLogin();
        Sdk().OnRoleLogin();
        return;
    }
    HideWaiting();
    Info(message.errorcode() == MsgEnterGameRep::InvalidParameters ? "进入游戏失败，参数错误"
                                                                   : "进入游戏失败，未知错误");
    // The account logout waits for the button: it runs after the box has closed, not when the
    // reply arrives.
    ShowHintBox(38, [] { Sdk().LogoutAccount(); });
}

// The reason doubles as the index of its log line: reason 2 logs the third line and is then passed
// to OnLogout as 2.
void LogoutHandler::OnMessage(const MsgLogoutNotify& message) {
    static const char* const kLines[] = {"退出游戏成功", "您已被踢出游戏，请重新登陆",
                                         "该账号已在其它地方登陆，请重新登陆", "服务器关闭",
                                         "退出游戏，未知原因"};
    // The codec refuses every reason outside 0 to 4; the table is not read past its end anyway.
    const int reason = message.reason();
    // With five lines, 4 is the last accepted reason; 5 or -1 returns before the login port is
    // told.
    if (reason < 0 || static_cast<size_t>(reason) >= std::size(kLines)) return;
    Info(kLines[reason]);
    Login().OnLogout(reason);
}

void ServerTimeHandler::OnMessage(const MsgServerTimeNotify& message) {
    // A double holds whole numbers exactly up to 2^53, so present-day millisecond counts lose
    // nothing in the cast.
    ServerClock::Sync(static_cast<double>(message.utcmillis()), static_cast<double>(message.localmillis()));
}

// The message's arrival is the whole signal; its content is not read.
void ReadyEnterGameHandler::OnMessage(const MsgReadyToEnterGame&) {
    Login().ReadyToEnterGame();
}

void EnterGameQueueHandler::OnMessage(const MsgQueueNotify& message) {
    Login().QueueToEnterGame(message.position());
}

// The list pointer is null on failure and otherwise valid only during the call, so a receiver must
// check the flag first and copy what it keeps.
void LoginRolesHandler::OnMessage(const MsgLoginRolesRep& message) {
    if (message.result() == MsgLoginRolesRep::Success) {
        Info("登录角色列表同步成功");
        Login().OnLoginRolesRep(true, &message);
        return;
    }
    Info("登录角色列表同步失败，未知错误");
    Login().OnLoginRolesRep(false, nullptr);
}

void ScriptCallHandler::OnMessage(const MsgScriptRpc& message) {
    // The scripts expect a payload; a message without one carries nothing to hand on.
    if (!message.has_data()) {
        // The test is for presence, not length: a payload that is set but empty is still
        // delivered.
        netlog::Error("[消息处理]a script message without its data; dropped");
        return;
    }
    GameData().DeliverScriptMessage(message.data());
}

void PlayerBaseInfoHandler::OnMessage(const MsgPlayerInfoSync& message) {
    // The player info is stored before the SDK gets the creation time, the same value that
    // CreateRoleHandler passes on for a new role.
    GameData().SetPlayerInfo(message);
    Info("【玩家】基础信息同步，角色ID = " + std::to_string(message.id()) +
         "，职业 = " + std::to_string(message.role()) + ", 昵称 = " + message.nickname() +
         "，创建时间 = " + std::to_string(message.createtime()));
    Sdk().SetRoleCreateTime(message.createtime());
}

void PlayerDataSyncHandler::OnMessage(const MsgPlayerValueSync& message) {
    GameData().ApplyPlayerValues(message);
}

void PlayerVarSyncHandler::OnMessage(const MsgPlayerVarSync& message) {
    GameData().ApplyPlayerVars(message);
}

void GuildBaseInfoHandler::OnMessage(const MsgGuildInfoSync& message) {
    // The whole message goes to the game data; the fields picked out below serve only the log
    // line.
    GameData().SetGuildInfo(message);
    // The guild keeps no level of its own: the line shows its fifth number in that place.
    Info("【公会】基础信息同步，公会ID = " + std::to_string(message.id()) +
         "，等级 = " + std::to_string(message.number5()) + ", 昵称 = " + message.name());
}

void GuildDataSyncHandler::OnMessage(const MsgGuildValueSync& message) {
    GameData().ApplyGuildValues(message);
}

void GuildVarSyncHandler::OnMessage(const MsgGuildVarSync& message) {
    GameData().ApplyGuildVars(message);
}
