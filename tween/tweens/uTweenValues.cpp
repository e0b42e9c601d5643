#include "tween/tweens/uTweenValues.h"

namespace Brenlow {

uTweenFloat* uTweenFloat::Begin(engine::SceneObject* go, float from, float to, float duration, float delay) {
    return BeginValue<uTweenFloat>(Require(go, "uTweenFloat"), from, to, duration, delay);
}

uTweenVector3* uTweenVector3::Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                                    float duration, float delay) {
    return BeginValue<uTweenVector3>(Require(go, "uTweenVector3"), from, to, duration, delay);
}

uTweenLocalPosition* uTweenLocalPosition::Begin(engine::SceneObject* go, engine::Vector3 from,
                                                engine::Vector3 to, float duration, float delay) {
    return BeginValue<uTweenLocalPosition>(Require(go, "uTweenLocalPosition"), from, to, duration, delay);
}

uTweenWorldPosition* uTweenWorldPosition::Begin(engine::SceneObject* go, engine::Vector3 from,
                                                engine::Vector3 to, float duration, float delay) {
    return BeginValue<uTweenWorldPosition>(Require(go, "uTweenWorldPosition"), from, to, duration, delay);
}

}  // namespace Brenlow
