/*
 * Forwards the scripts' calls to the guild record behind the proxy and keeps no copy, so a read
 * shows what the last message or script wrote. The pointer is tested on each call because New can
 * build a proxy over null.
 */
#include "script/player/LuaGuild.h"

#include "script/player/GuildData.h"

uint64_t LuaGuild::Id() const {
    return data ? data->Id : 0;
}

std::optional<std::string> LuaGuild::Name() const {
    return data ? data->Name : std::nullopt;
}

std::optional<std::string> LuaGuild::GetDeclaration() const {
    return data ? data->Declaration : std::nullopt;
}

// Changes the local record only and sends nothing; the next PlayerGameData::SetGuildInfo
// overwrites it.
void LuaGuild::SetName(std::string name) {
    if (data) data->Name = std::move(name);
}

void LuaGuild::SetDeclaration(std::string text) {
    if (data) data->Declaration = std::move(text);
}

void LuaGuild::SetJoinLvlLimit(int32_t limit) {
    if (data) data->JoinLvlLimit = limit;
}

int32_t LuaGuild::GetJionLvlLimit() const {
    return data ? data->JoinLvlLimit : 0;
}

// A result of 0 can mean a stored 0, a key never set, or no record.
int64_t LuaGuild::GetValue(uint32_t key) const {
    return data ? data->ValueTable().GetValue(key) : 0;
}

int64_t LuaGuild::GetVar(uint32_t high, uint32_t low) const {
    return data ? data->VarTable().GetVar(high, low) : 0;
}

void LuaGuild::ClearTables() {
    if (data) data->ClearTables();
}
