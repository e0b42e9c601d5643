/*
 * Makes BezierCamera available in two ways, to scripts and as a component with stored settings.
 * Scripts can call SetPos and MoveTo and change the two times and Debug while it runs. The curve
 * and the starting position come in through the component fields alone, because OnStart needs
 * them. One offer at the end carries both registrations.
 */
#include "camera/CameraWraps.h"
#include "camera/control/BezierCamera.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/BezierCurve.h"

using namespace engine::lua;

namespace bezier_camera_wrap {

void BezierCameraWrap(Registrar& r) {
    // Whatever is added up to EndClass belongs to this class, with engine::Component as its base.
    r.BeginClass<BezierCamera, engine::Component>("BezierCamera");
    r.Function("SetPos", Function<&BezierCamera::SetPos>);
    r.Function("MoveTo", Function<&BezierCamera::MoveTo>);
    r.Variable("PercentTime", Getter<&BezierCamera::PercentTime>, Setter<&BezierCamera::PercentTime>);
    r.Variable("MoveTime", Getter<&BezierCamera::MoveTime>, Setter<&BezierCamera::MoveTime>);
    r.Variable("Debug", Getter<&BezierCamera::Debug>, Setter<&BezierCamera::Debug>);
    r.EndClass();
}

void RegisterBezierCameraComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The curve is a handle to another object and so goes through Ref; plain values go through
    // Field.
    registry.Register<BezierCamera>("BezierCamera")
        .Ref("_curve", &BezierCamera::_curve)
        .Field(Member("_beginPercent", &BezierCamera::_beginPercent))
        .Field(Member("PercentTime", &BezierCamera::PercentTime))
        .Field(Member("MoveTime", &BezierCamera::MoveTime))
        .Field(Member("Debug", &BezierCamera::Debug));
}

// Unlike an offer with nullptr, this one names the script class and passes its wrap function too.
const shell::ClassOffer kBezierCameraOffer{"camera", "BezierCamera", BezierCameraWrap,
                                           RegisterBezierCameraComponents};

}  // namespace bezier_camera_wrap
