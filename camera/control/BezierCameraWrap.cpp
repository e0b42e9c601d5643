#include "camera/CameraWraps.h"
#include "camera/control/BezierCamera.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

using namespace engine::lua;

void BezierCameraWrap(Registrar& r) {
    r.BeginClass<BezierCamera, engine::Component>("BezierCamera");
    r.Function("SetPos", Function<&BezierCamera::SetPos>);
    r.Function("MoveTo", Function<&BezierCamera::MoveTo>);
    r.Variable("PercentTime", Getter<&BezierCamera::PercentTime>, Setter<&BezierCamera::PercentTime>);
    r.Variable("MoveTime", Getter<&BezierCamera::MoveTime>, Setter<&BezierCamera::MoveTime>);
    r.Variable("Debug", Getter<&BezierCamera::Debug>, Setter<&BezierCamera::Debug>);
    r.EndClass();
}
