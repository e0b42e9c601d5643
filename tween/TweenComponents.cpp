#include "tween/TweenComponents.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "tween/drag/MyDragObject.h"
#include "tween/tweens/uTweenAlpha.h"
#include "tween/tweens/uTweenBezier.h"
#include "tween/tweens/uTweenGameObjectTranslate.h"
#include "tween/tweens/uTweenScrollbar.h"
#include "tween/tweens/uTweenShake.h"
#include "tween/tweens/uTweenTransforms.h"
#include "tween/tweens/uTweenValues.h"

using namespace Brenlow;
using engine::fields::Member;

namespace {

// The base's settings: easing kind and style as numbers, the shaping curve as a curve document.
engine::ComponentField CurveField() {
    engine::ComponentField f;
    f.name = "animationCurve";
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        static_cast<uTweener&>(c).animationCurve = engine::ParseCurve(j);
    };
    f.write = [](const engine::Component& c) {
        return engine::CurveToJson(static_cast<const uTweener&>(c).animationCurve);
    };
    return f;
}
template <class E>
engine::ComponentField EnumField(const char* name, E uTweener::*member) {
    engine::ComponentField f;
    f.name = name;
    f.read = [member](engine::Component& c, const nlohmann::json& j) {
        int v = 0;
        engine::fields::Read(j, v);
        static_cast<uTweener&>(c).*member = static_cast<E>(v);
    };
    f.write = [member](const engine::Component& c) {
        return static_cast<int>(static_cast<const uTweener&>(c).*member);
    };
    return f;
}

template <class C, class T>
void Value(engine::ComponentRegistry& registry, const char* name, const char* base) {
    registry.Register<C>(name).Base(base).Field(Member("from", &C::from)).Field(Member("to", &C::to));
}

}  // namespace

void RegisterTweenComponents(engine::ComponentRegistry& registry) {
    registry.Register<uTweener>("uTweener")
        .Field(EnumField("easeType", &uTweener::easeType))
        .Field(EnumField("loopStyle", &uTweener::loopStyle))
        .Field(CurveField())
        .Field(Member("ignoreTimeScale", &uTweener::ignoreTimeScale))
        .Field(Member("delay", &uTweener::delay))
        .Field(Member("duration", &uTweener::duration))
        .Field(Member("tweenGroup", &uTweener::tweenGroup))
        .Field(Member("callWhenFinished", &uTweener::callWhenFinished));
    Value<uTweenFloat, float>(registry, "uTweenFloat", "uTweener");
    Value<uTweenVector3, engine::Vector3>(registry, "uTweenVector3", "uTweener");
    Value<uTweenLocalPosition, engine::Vector3>(registry, "uTweenLocalPosition", "uTweener");
    Value<uTweenWorldPosition, engine::Vector3>(registry, "uTweenWorldPosition", "uTweener");
    registry.Register<uTweenAlpha>("uTweenAlpha")
        .Base("uTweener")
        .Field(Member("from", &uTweenAlpha::from))
        .Field(Member("to", &uTweenAlpha::to))
        .Field(Member("includeChildren", &uTweenAlpha::includeChildren));
    registry.Register<uTweenScrollbar>("uTweenScrollbar")
        .Base("uTweener")
        .Field(Member("from", &uTweenScrollbar::from))
        .Field(Member("to", &uTweenScrollbar::to))
        .Field(Member("NeedCarry", &uTweenScrollbar::NeedCarry));
    registry.Register<uTweenGameObjectTranslate>("uTweenGameObjectTranslate").Base("uTweener");
    registry.Register<uTweenGameObject>("uTweenGameObject").Base("uTweener");
    registry.Register<uTweenGameObjectTranslatePosToScreen>("uTweenGameObjectTranslatePosToScreen")
        .Base("uTweenGameObject");
    registry.Register<uTweenBezier>("uTweenBezier")
        .Base("uTweener")
        .Field(Member("isWorld", &uTweenBezier::isWorld))
        .Field(Member("isUIRT", &uTweenBezier::isUIRT));
    registry.Register<uTweenShake>("uTweenShake").Base("uTweener");
    Value<uTweenPosition, engine::Vector2>(registry, "uTweenPosition", "uTweener");
    Value<uTweenRotation, engine::Vector3>(registry, "uTweenRotation", "uTweener");
    Value<uTweenScale, engine::Vector3>(registry, "uTweenScale", "uTweener");
    Value<uTweenColor, engine::Color>(registry, "uTweenColor", "uTweener");
    Value<uTweenSlider, float>(registry, "uTweenSlider", "uTweener");
    registry.Register<uTweenText>("uTweenText")
        .Base("uTweener")
        .Field(Member("from", &uTweenText::from))
        .Field(Member("to", &uTweenText::to))
        .Field(Member("digits", &uTweenText::digits));
    registry.Register<MyDragObject>("MyDragObject")
        .Field(Member("DropGoBackTime", &MyDragObject::DropGoBackTime));
}
