/*
 * Feeds Vector2's own dot product to the shared damping step, so maxSpeed limits the change's
 * length, not each component.
 */
#include "engine/math/Vector2.h"

#include "engine/math/SmoothDamp.h"

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime, &Vector2::Dot);
}

}  // namespace engine
