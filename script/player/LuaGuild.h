#pragma once
#include <cstdint>
#include <optional>
#include <string>

class GuildData;

// The scripts' view of the guild record, with the conversions of LuaPlayer. A proxy made over no
// record reads 0 and nil and ignores writes.
class LuaGuild {
  public:
    explicit LuaGuild(GuildData* data) : data(data) {}

    uint64_t Id() const;
    std::optional<std::string> Name() const;
    std::optional<std::string> GetDeclaration() const;
    void SetName(std::string name);
    void SetDeclaration(std::string text);
    void SetJoinLvlLimit(int32_t limit);
    int32_t GetJionLvlLimit() const;
    int64_t GetValue(uint32_t key) const;
    int64_t GetVar(uint32_t high, uint32_t low) const;
    // Empties the guild's tables (not offered to scripts).
    void ClearTables();

    GuildData* const data;
};
