#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/RoleMessages.pb.h"
#include "shell/game/GameModule.h"

// The account's roles on the game server: asks for the list, enters the game with the first role
// at once or, with none, hands over to the scripts' role creation, and creates and removes roles
// on the scripts' request. Every request goes out kept for retransmission; the answers arrive
// through the message handlers. Main thread only.
class RoleController : public GameModule {
  public:
    using RoleInfo = MsgListRoleRep::RoleItem;

    static std::shared_ptr<RoleController> Instance();

    // Message 7, with the waiting panel raised.
    void ListRole();
    // Keeps the list; enters with its first role, or, with none, lowers the waiting panel and
    // either shows the over-limit box (zone state 2) or closes the resource update and calls
    // "EnterGame"."Enter" with false.
    void OnListRoleResponse(std::vector<RoleInfo> list);
    // Message 9 with the name and the number, with the waiting panel raised.
    void CreateRole(const std::string& name, int32_t param);
    void OnCreateRoleResponse(uint64_t roleId);
    // Message 11; no waiting panel.
    void RemoveRole(uint64_t roleId);
    // Drops the first kept role with that id.
    void OnRemoveRoleResponse(uint64_t roleId);

    const std::optional<std::vector<RoleInfo>>& Roles() const { return roles; }
    const std::string& RequestedRoleName() const { return requestedRoleName; }

    // Drops the single instance (tests).
    static void ResetForTesting();

  private:
    // Sets the player's id, then sends message 13.
    void LoginWithRole(uint64_t roleId);

    std::string requestedRoleName;
    std::optional<std::vector<RoleInfo>> roles;
};
