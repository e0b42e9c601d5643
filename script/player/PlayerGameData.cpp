/*
 * Routes decoded server messages to the single player record, guild record and role controller,
 * fetching each through Instance() at every call. Base-information messages overwrite fields,
 * value syncs may report changes to the scripts, and variable syncs are stored silently.
 */
#include "script/player/PlayerGameData.h"

#include "net/proto/RoleMessages.pb.h"
#include "script/player/GuildData.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"

namespace {

// A template because the player's and the guild's messages carry different entry types. Entries
// are set in order, so a key sent twice, with 1 and then 3, ends as 3.
template <class Entries>
void SetVars(VarTable& table, const Entries& entries) {
    for (const auto& entry : entries)
        table.SetVar(entry.key(), entry.value());
}

}  // namespace

void PlayerGameData::SetAccountId(uint64_t accid) {
    PlayerSession::Instance().AccountId = accid;
}

// Copies the items into a vector, since the controller keeps the list after the message is gone.
void PlayerGameData::OnListRoleResponse(const MsgListRoleRep& reply) {
    RoleController::Instance()->OnListRoleResponse({reply.roles().begin(), reply.roles().end()});
}

void PlayerGameData::OnCreateRoleResponse(uint64_t roleId) {
    RoleController::Instance()->OnCreateRoleResponse(roleId);
}

void PlayerGameData::OnRemoveRoleResponse(uint64_t roleId) {
    RoleController::Instance()->OnRemoveRoleResponse(roleId);
}

void PlayerGameData::NotifyLogin() {
    PlayerSession::Instance().NotifyLogin();
}

void PlayerGameData::DeliverScriptMessage(const std::string& bytes) {
    PlayerSession::Instance().DeliverScriptMessage(bytes);
}

// Leaves GuildId and AccountId alone. The texts are set even when empty, so after this message
// scripts read an empty string rather than nil.
void PlayerGameData::SetPlayerInfo(const MsgPlayerInfoSync& info) {
    PlayerSession& player = PlayerSession::Instance();
    player.Id = info.id();
    player.Role = info.role();
    player.NickName = info.nickname();
    player.AutoGraph = info.autograph();
}

// Merges into the table: keys that the message does not name keep their values.
void PlayerGameData::ApplyPlayerValues(const MsgPlayerValueSync& sync) {
    PlayerSession::Instance().ValueTable().ApplySync(sync);
}

void PlayerGameData::ApplyPlayerVars(const MsgPlayerVarSync& sync) {
    SetVars(PlayerSession::Instance().VarTable(), sync.vars());
}

// Replaces the base fields only; the guild's values and variables come by their own syncs below.
void PlayerGameData::SetGuildInfo(const MsgGuildInfoSync& info) {
    GuildData& guild = GuildData::Instance();
    guild.Id = info.id();
    guild.Name = info.name();
    guild.Declaration = info.declaration();
    guild.JoinLvlLimit = info.joinlvllimit();
    guild.Number5 = info.number5();
}

void PlayerGameData::ApplyGuildValues(const MsgGuildValueSync& sync) {
    GuildData::Instance().ValueTable().ApplySync(sync);
}

void PlayerGameData::ApplyGuildVars(const MsgGuildVarSync& sync) {
    SetVars(GuildData::Instance().VarTable(), sync.vars());
}
