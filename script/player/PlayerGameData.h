/*
 * Implements the network layer's data port on top of the script side's single records. It has no
 * fields of its own, so every instance acts on the same player, guild and roles.
 */
#pragma once
#include "net/NetPorts.h"

// The message handlers' way into the player and guild records and the role controller.
class PlayerGameData : public GameDataPort {
  public:
    void SetAccountId(uint64_t accid) override;
    void OnListRoleResponse(const MsgListRoleRep& reply) override;
    void OnCreateRoleResponse(uint64_t roleId) override;
    void OnRemoveRoleResponse(uint64_t roleId) override;
    // Passes the player proxy to the scripts, so fields the login handler should see must be set
    // before this call.
    void NotifyLogin() override;
    void DeliverScriptMessage(const std::string& bytes) override;
    void SetPlayerInfo(const MsgPlayerInfoSync& info) override;
    void ApplyPlayerValues(const MsgPlayerValueSync& sync) override;
    void ApplyPlayerVars(const MsgPlayerVarSync& sync) override;
    void SetGuildInfo(const MsgGuildInfoSync& info) override;
    void ApplyGuildValues(const MsgGuildValueSync& sync) override;
    void ApplyGuildVars(const MsgGuildVarSync& sync) override;
};
