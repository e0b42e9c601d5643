/*
 * Gives scripts the player record's fields and tables, the way to the guild proxy and the sending
 * of script messages. Reads and writes go straight to the record, and setters change it locally
 * without telling the server.
 */
#include "script/player/LuaPlayer.h"

#include "net/Net.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "script/player/GuildData.h"
#include "script/player/LuaGuild.h"
#include "script/player/PlayerSession.h"

// Creates the guild record if there is none yet. The guild pointer is not owned, so the guild
// record must live as long as this proxy is used.
LuaPlayer::LuaPlayer(PlayerSession* player) : player(player), guild(&GuildData::Instance().Proxy()) {}

uint64_t LuaPlayer::Id() const {
    return player ? player->Id : 0;
}

uint32_t LuaPlayer::Role() const {
    return player ? player->Role : 0;
}

std::optional<std::string> LuaPlayer::NickName() const {
    return player ? player->NickName : std::nullopt;
}

uint64_t LuaPlayer::GuildId() const {
    return player ? player->GuildId : 0;
}

std::optional<std::string> LuaPlayer::AutoGraph() const {
    return player ? player->AutoGraph : std::nullopt;
}

void LuaPlayer::SetRole(uint32_t role) {
    if (player) player->Role = role;
}

void LuaPlayer::SetNickName(std::string name) {
    if (player) player->NickName = std::move(name);
}

void LuaPlayer::SetAutoGraph(std::string text) {
    if (player) player->AutoGraph = std::move(text);
}

// Only 0 clears the guild's tables; going from guild 5 to guild 7 leaves them as they are.
void LuaPlayer::SetGuildId(uint64_t id) {
    if (!player) return;
    player->GuildId = id;
    if (id == 0) guild->ClearTables();
}

// The player's own GuildId decides, not the Id in the guild record; over no record it reads 0, so
// the result is null.
LuaGuild* LuaPlayer::GetMyGuild() const {
    return GuildId() == 0 ? nullptr : guild;
}

int64_t LuaPlayer::GetValue(uint32_t key) const {
    return player ? player->ValueTable().GetValue(key) : 0;
}

// The halves form one 64-bit key: high 1 and low 2 read key 4294967298.
int64_t LuaPlayer::GetVar(uint32_t high, uint32_t low) const {
    return player ? player->VarTable().GetVar(high, low) : 0;
}

void LuaPlayer::CallServerScript(const std::string& bytes) const {
    MsgScriptRpc message;
    message.set_data(bytes);
    Net::Instance().Send(MsgId::ScriptRpc, message, true);
}
