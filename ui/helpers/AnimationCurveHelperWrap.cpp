#include "engine/anim/AnimationCurve.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/AnimationCurveHelper.h"

using namespace engine::lua;

namespace animation_curve_helper_wrap {

// The curve crosses as a copy both ways, as a value the scripts keep.
constexpr auto kCurve =
    +[](AnimationCurveHelper* h) { return std::make_shared<engine::AnimationCurve>(h->positionCurve); };
constexpr auto kSetCurve = +[](AnimationCurveHelper* h, engine::AnimationCurve* c) {
    h->positionCurve = c ? *c : engine::AnimationCurve();
};

void AnimationCurveHelperWrap(Registrar& r) {
    r.BeginClass<AnimationCurveHelper, engine::Component>("AnimationCurveHelper");
    r.Function("SetAnimationCurveData", Function<&AnimationCurveHelper::SetAnimationCurveData>);
    r.Function("OpenDebugMode", Function<&AnimationCurveHelper::OpenDebugMode>);
    r.Variable("positionCurve", Getter<kCurve>, Setter<kSetCurve>);
    r.EndClass();
}

void RegisterAnimationCurveHelperComponents(engine::ComponentRegistry& registry) {
    registry.Register<AnimationCurveHelper>("AnimationCurveHelper")
        .Field(engine::fields::Coded("positionCurve", &AnimationCurveHelper::positionCurve,
                                     engine::ParseCurve, engine::CurveToJson));
}

const shell::ClassOffer kAnimationCurveHelperOffer{"ui", "AnimationCurveHelper", AnimationCurveHelperWrap,
                                                   RegisterAnimationCurveHelperComponents};

}  // namespace animation_curve_helper_wrap
