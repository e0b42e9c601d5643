#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "script/player/ValueTables.h"

class LuaGuild;

// The one record of the guild the player's role belongs to: its base fields, filled by the guild
// base-information message and the scripts, and its tables of values and variables. Scripts see
// it through its proxy LuaGuild. Main thread only.
class GuildData {
  public:
    static GuildData& Instance();
    ~GuildData();

    LuaGuild& Proxy() { return *proxy; }
    GuildValueTable& ValueTable() { return valueTable; }
    GuildVarTable& VarTable() { return varTable; }

    // Empties the value and variable tables; the base fields stay.
    void ClearTables();
    // The base fields and the tables as at creation.
    void Reset();

    // Drops the single record (tests; through PlayerSession::ResetForTesting, whose proxies hold
    // the guild's).
    static void ResetForTesting();

  private:
    GuildData();

    std::unique_ptr<LuaGuild> proxy;
    GuildValueTable valueTable;
    GuildVarTable varTable;

  public:
    uint64_t Id = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Declaration;
    int32_t JoinLvlLimit = 0;
    // The base-information message's fifth number, kept with the guild; nothing reads it.
    int32_t Number5 = 0;
};
