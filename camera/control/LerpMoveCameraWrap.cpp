/*
 * Binds LerpMoveCamera to Lua and joins that binding with the component's registration in one
 * ClassOffer. LerpMoveCameraWrap describes the script class to the registrar, and the second
 * function forwards to the component's own RegisterComponent.
 */
#include "camera/CameraWraps.h"
#include "camera/control/LerpMoveCamera.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;

namespace lerp_move_camera_wrap {
// The unary plus turns each lambda into a plain function pointer that can be a template argument.
// It also settles which MoveTo is meant, since the bare member name would be ambiguous.
constexpr auto kMoveToPose =
    +[](LerpMoveCamera& c, engine::Vector3 p, engine::Quaternion q) { c.MoveTo(p, q); };
constexpr auto kMoveToTarget = +[](LerpMoveCamera& c, engine::Transform* t) { c.MoveTo(t); };
}  // namespace lerp_move_camera_wrap

namespace lerp_move_camera_wrap {

void LerpMoveCameraWrap(Registrar& r) {
    r.BeginClass<LerpMoveCamera, engine::Component>("LerpMoveCamera");
    r.Function("MoveTo", Overloads<kMoveToPose, kMoveToTarget>);
    r.Function("SetTarget", Function<&LerpMoveCamera::SetTarget>);
    r.Function("StopMove", Function<&LerpMoveCamera::StopMove>);
    ScriptFunctionVariable<LerpMoveCamera, &LerpMoveCamera::OnMoveFinished>::Register(r, "OnMoveFinished");
    ScriptFunctionVariable<LerpMoveCamera, &LerpMoveCamera::OnPanFinished>::Register(r, "OnPanFinished");
    // The null getter leaves scripts with a property they can set but not read.
    r.Variable("EnableCameraModule", nullptr, Setter<&LerpMoveCamera::SetEnableCameraModule>);
    r.EndClass();
}

void RegisterLerpMoveCameraComponents(engine::ComponentRegistry& registry) {
    LerpMoveCamera::RegisterComponent(registry);
}

const shell::ClassOffer kLerpMoveCameraOffer{"camera", "LerpMoveCamera", LerpMoveCameraWrap,
                                             RegisterLerpMoveCameraComponents};

}  // namespace lerp_move_camera_wrap
