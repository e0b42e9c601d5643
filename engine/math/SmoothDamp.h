#pragma once
#include <algorithm>
#include <cmath>

namespace engine::detail {

// The one critically damped smoothing step behind Mathf::SmoothDamp and the vector forms. V is a
// float or a vector type; dot is its dot product (a * b for a float). The change towards the target
// is limited in length to maxSpeed * smoothTime; the step is the usual rational approximation of
// exp(-omega * dt). If the result passes the target (the target lies ahead of current and the
// result lies beyond it), the result is the target and the velocity is zeroed.
template <class V, class Dot>
V SmoothDampStep(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime,
                 Dot dot) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    V change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = dot(change, change);
    if (sqrChange > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrChange));
    const V reachable = current - change;

    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    V result = reachable + (change + temp) * e;

    if (dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = V{};
    }
    return result;
}

}  // namespace engine::detail
