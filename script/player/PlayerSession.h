#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "script/player/ValueTables.h"

class LuaPlayer;

// The one record of the role the player has entered the game with: its base fields, filled by
// the base-information message, the role controller and the scripts, and its two tables of
// server-pushed values and variables. Also where the native side tells the scripts of the role's
// login and logout and hands them the server's script messages. Scripts see it through its proxy
// LuaPlayer. Main thread only.
class PlayerSession {
  public:
    static PlayerSession& Instance();
    ~PlayerSession();

    LuaPlayer& Proxy() { return *proxy; }
    PlayerValueTable& ValueTable() { return valueTable; }
    PlayerVarTable& VarTable() { return varTable; }

    // Empties the value and variable tables.
    void ClearTables();
    // "Player"."OnLogin" with the proxy (the role has entered the game).
    void NotifyLogin();
    // "Player"."OnLogout" with the proxy.
    void NotifyLogout();
    // "Player"."OnRelease" with the proxy; then the player's and the guild's fields and tables
    // start afresh, so that nothing of this account or role reaches the next login.
    void NotifyRelease();
    // "Rpc"."OnCallScript" with the bytes of a server script message, as one byte string.
    void DeliverScriptMessage(const std::string& bytes);

    // Drops the single record and the guild's (tests).
    static void ResetForTesting();

  private:
    PlayerSession();
    void ResetFields();

    std::unique_ptr<LuaPlayer> proxy;
    PlayerValueTable valueTable;
    PlayerVarTable varTable;

  public:
    uint64_t Id = 0;
    uint32_t Role = 0;
    std::optional<std::string> NickName;
    std::optional<std::string> AutoGraph;
    uint64_t GuildId = 0;
    // The account's id from the login server's ticket.
    uint64_t AccountId = 0;
};
