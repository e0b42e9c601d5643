#pragma once
#include <cstdint>
#include <optional>
#include <string>

class AccountTicket;
class MsgLoginRolesRep;
class MsgListRoleRep;
class MsgPlayerInfoSync;
class MsgPlayerValueSync;
class MsgPlayerVarSync;
class MsgGuildInfoSync;
class MsgGuildValueSync;
class MsgGuildVarSync;

// What the network client reaches in libraries above it (shell::Port slots). The receivers of the
// login and game-data messages sit there: the login flow, and the player, guild and role records
// of the script host; each installs its implementation. Without one a reply goes nowhere. Main
// thread only.

// The login manager and its records, as the message handlers and the role controller use them.
class LoginReplyPort {
  public:
    // The values of the login manager's errorcode_verify that the handlers write.
    static constexpr int32_t kBadArguments = 1;
    static constexpr int32_t kWrongPassword = 2;
    static constexpr int32_t kGameVerifyRejected = 5;
    static constexpr int32_t kOverLimit = 6;

    virtual ~LoginReplyPort() = default;
    // LoginManager.OnLoginVerifyRep: true with the ticket, or false with none.
    virtual void OnLoginVerifyRep(bool /*ok*/, const AccountTicket* /*ticket*/) {}
    // Sets errorcode_verify, which the waiting step reads at its next resume.
    virtual void SetVerifyErrorCode(int32_t /*code*/) {}
    virtual void OnGameVerifyRep(bool /*ok*/) {}
    // LoginRecord.AddRecord for the zone.
    virtual void AddLoginRecord(int32_t /*zone*/) {}
    virtual void OnLogout(int32_t /*reason*/) {}
    virtual void ReadyToEnterGame() {}
    virtual void QueueToEnterGame(int32_t /*position*/) {}
    // True with the reply's roles, or false with none.
    virtual void OnLoginRolesRep(bool /*ok*/, const MsgLoginRolesRep* /*reply*/) {}
    // The login manager's box for a verification error code.
    virtual void ShowVerifyErrorMessageBox(int32_t /*code*/) {}
};

// The player's and guild's records and the role controller, as the message handlers fill them.
class GameDataPort {
  public:
    virtual ~GameDataPort() = default;
    virtual void SetAccountId(uint64_t /*accid*/) {}
    // RoleController.OnListRoleResponse with the reply's roles.
    virtual void OnListRoleResponse(const MsgListRoleRep& /*reply*/) {}
    virtual void OnCreateRoleResponse(uint64_t /*roleId*/) {}
    virtual void OnRemoveRoleResponse(uint64_t /*roleId*/) {}
    // The role has entered the game ("Player"."OnLogin").
    virtual void NotifyLogin() {}
    // A server script message's bytes, for "Rpc"."OnCallScript".
    virtual void DeliverScriptMessage(const std::string& /*bytes*/) {}
    virtual void SetPlayerInfo(const MsgPlayerInfoSync& /*info*/) {}
    virtual void ApplyPlayerValues(const MsgPlayerValueSync& /*sync*/) {}
    virtual void ApplyPlayerVars(const MsgPlayerVarSync& /*sync*/) {}
    virtual void SetGuildInfo(const MsgGuildInfoSync& /*info*/) {}
    virtual void ApplyGuildValues(const MsgGuildValueSync& /*sync*/) {}
    virtual void ApplyGuildVars(const MsgGuildVarSync& /*sync*/) {}
};

// What the SDK's reports and purchases read of the player session: attributes by key (1 balance,
// 5 level, 6 power, 17 VIP level; 0 when absent), the role and the guild. The script host's player
// records fill it; the default knows no player.
class SDKPlayerData {
  public:
    virtual ~SDKPlayerData() = default;
    virtual int64_t Attribute(uint32_t /*key*/) { return 0; }
    virtual uint64_t RoleId() { return 0; }
    virtual std::optional<std::string> RoleName() { return std::nullopt; }
    virtual std::optional<std::string> GuildName() { return std::nullopt; }
};
