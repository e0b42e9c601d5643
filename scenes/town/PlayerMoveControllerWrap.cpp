#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "scenes/ScenesWraps.h"
#include "scenes/town/PlayerMoveController.h"

using namespace engine::lua;

void PlayerMoveControllerWrap(Registrar& r) {
    r.BeginClass<PlayerMoveController, engine::Component>("PlayerMoveController");
    r.Function("StopWalkAni", Function<&PlayerMoveController::StopWalkAni>);
    r.EndClass();
}
