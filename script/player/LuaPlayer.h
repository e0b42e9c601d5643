#pragma once
#include <cstdint>
#include <optional>
#include <string>

class PlayerSession;
class LuaGuild;

// The scripts' view of the player record. Numbers cross as doubles; numbers from scripts are
// truncated toward zero and saturate at the field's range (negative and NaN give 0). A proxy made
// over no record reads 0 and nil and ignores writes.
class LuaPlayer {
  public:
    // Takes the guild proxy of the one guild record.
    explicit LuaPlayer(PlayerSession* player);

    uint64_t Id() const;
    uint32_t Role() const;
    std::optional<std::string> NickName() const;
    uint64_t GuildId() const;
    std::optional<std::string> AutoGraph() const;

    void SetRole(uint32_t role);
    void SetNickName(std::string name);
    void SetAutoGraph(std::string text);
    // A guild id of 0 also empties the guild's tables (its base fields stay).
    void SetGuildId(uint64_t id);
    // The guild proxy while the player has a guild, else none.
    LuaGuild* GetMyGuild() const;
    int64_t GetValue(uint32_t key) const;
    int64_t GetVar(uint32_t high, uint32_t low) const;
    // Sends the bytes to the server as a script message (101), kept for retransmission.
    void CallServerScript(const std::string& bytes) const;

    PlayerSession* const player;
    LuaGuild* const guild;
};
