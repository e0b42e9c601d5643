/*
 * Takes the account from the role list into the game: ListRole asks, OnListRoleResponse picks the
 * first role or opens role creation, and a created role is entered as soon as its id arrives.
 * LoginWithRole is the common end of both ways. The waiting panel raised by a request stays up on
 * the way into the game and is lowered here only when the list is empty.
 */
#include "script/player/RoleController.h"

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "net/Net.h"
#include "net/NetPorts.h"
#include "net/protocol/MessageIds.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/player/PlayerSession.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/Util.h"

using shell::Port;

namespace {

std::shared_ptr<RoleController>& TheController() {
    static std::shared_ptr<RoleController> controller;
    return controller;
}

// The waiting panel's kind 0, the full indicator.
constexpr FloatType kWaiting = FloatType::NETCONNECTING;

}  // namespace

std::shared_ptr<RoleController> RoleController::Instance() {
    auto& controller = TheController();
    if (!controller) controller = std::make_shared<RoleController>();
    return controller;
}

void RoleController::ResetForTesting() {
    TheController().reset();
}

void RoleController::ListRole() {
    engine::Log::Info("列举角色列表...");
    Port<shell::WaitingPanelPort>::Get().ShowUI(kWaiting);
    Net::Instance().Send(MsgId::ListRoleReq, MsgListRoleReq(), true);
}

// After this call the kept list is set even when empty, which differs from the unset state before
// the first answer.
void RoleController::OnListRoleResponse(std::vector<RoleInfo> list) {
    roles = std::move(list);
    if (!roles->empty()) {
        // For roles 7 and 9 the player enters with 7; no choice is offered. The panel stays
        // raised, since another request follows.
        LoginWithRole(roles->front().id());
        return;
    }
    Port<shell::WaitingPanelPort>::Get().HideUI(kWaiting);
    // The over-limit state is checked only here, so an account that already has a role gets in
    // regardless, and a new one is stopped before role creation.
    if (ServerListConfig::Instance().GetServerState(Client::Zone) == 2) {
        Port<LoginReplyPort>::Get().ShowVerifyErrorMessageBox(LoginReplyPort::kOverLimit);
        return;
    }
    // The module may not exist, so it is released only when there is one, before the scripts take
    // over.
    if (ResourceUpdateModule* update = ResourceUpdateModule::GetInst()) update->ReleaseModule();
    Util::CallMethod("EnterGame", "Enter", {false});
}

void RoleController::CreateRole(const std::string& name, int32_t param) {
    engine::Log::Info("创建角色" + name + "...");
    Port<shell::WaitingPanelPort>::Get().ShowUIAfter(kWaiting, 0.0f);
    MsgCreateRoleReq request;
    request.set_name(name);
    // Kept because the answer carries only the new role's id, not its name.
    requestedRoleName = name;
    request.set_param(param);
    Net::Instance().Send(MsgId::CreateRoleReq, request, true);
}

// Enters at once; the new role is not added to the kept list.
void RoleController::OnCreateRoleResponse(uint64_t roleId) {
    LoginWithRole(roleId);
}

void RoleController::RemoveRole(uint64_t roleId) {
    engine::Log::Info("删除角色" + std::to_string(roleId) + "...");
    MsgRemoveRoleReq request;
    request.set_id(roleId);
    Net::Instance().Send(MsgId::RemoveRoleReq, request, true);
}

void RoleController::OnRemoveRoleResponse(uint64_t roleId) {
    // Without a list received there is nothing to remove.
    if (!roles) return;
    for (auto it = roles->begin(); it != roles->end(); ++it) {
        if (it->id() == roleId) {
            // Erasing invalidates the iterator, so the loop must end here.
            roles->erase(it);
            return;
        }
    }
}

void RoleController::LoginWithRole(uint64_t roleId) {
    // The id is stored before the request goes out, so the player record already names the role
    // while the answer is pending.
    PlayerSession::Instance().Id = roleId;
    engine::Log::Info("登陆角色" + std::to_string(roleId) + "...");
    MsgEnterGameReq request;
    request.set_id(roleId);
    Net::Instance().Send(MsgId::EnterGameReq, request, true);
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kRoleControllerRegistered =
    engine::StaticState::Register("RoleController", [] { RoleController::ResetForTesting(); });
}  // namespace
