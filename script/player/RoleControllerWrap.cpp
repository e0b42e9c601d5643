/*
 * Offers the role controller to the scripts, which reach the single instance through the Instance
 * variable and call its requests. The answer handlers are bound too, so scripts can feed in
 * answers themselves and take the same path as server messages.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "script/player/RoleController.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace role_controller_wrap {
// Hands out a bare pointer; the controller stays alive through the static shared pointer until
// ResetForTesting.
constexpr auto kInstance = +[]() { return RoleController::Instance().get(); };
// Scripts name the roles of a list by their ids.
constexpr auto kOnListRoleResponse = +[](RoleController& controller, std::vector<uint64_t> ids) {
    // Each item gets an id and leaves its other fields at their defaults. Ids 7 and 9 give two
    // items, and the controller then enters with 7; an empty list takes the path without roles.
    std::vector<RoleController::RoleInfo> list(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        list[i].set_id(ids[i]);
    controller.OnListRoleResponse(std::move(list));
};
}  // namespace role_controller_wrap

static void RoleControllerWrap(Registrar& r) {
    using namespace role_controller_wrap;
    r.BeginClass<RoleController, GameModule>("RoleController");
    r.Function("ListRole", Function<&RoleController::ListRole>);
    r.Function("OnListRoleResponse", Function<kOnListRoleResponse>);
    r.Function("CreateRole", Function<&RoleController::CreateRole>);
    r.Function("OnCreateRoleResponse", Function<&RoleController::OnCreateRoleResponse>);
    r.Function("RemoveRole", Function<&RoleController::RemoveRole>);
    r.Function("OnRemoveRoleResponse", Function<&RoleController::OnRemoveRoleResponse>);
    r.Variable("Instance", Getter<kInstance>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kRoleControllerOffer{"script", "RoleController", RoleControllerWrap, nullptr};

}  // namespace
