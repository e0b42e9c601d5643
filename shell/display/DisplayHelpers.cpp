#include "shell/display/DisplayHelpers.h"

#include <cmath>

#include "shell/ports/Port.h"
#include "shell/ports/PresentationPorts.h"

bool FloatCompareUtil::IsNearlyEqual(float a, float b, float tolerance) {
    return std::fabs(a - b) < tolerance;
}

bool FloatCompareUtil::IsNearlyEqual(const engine::Vector2& a, const engine::Vector2& b, float tolerance) {
    if (tolerance < 0) tolerance = kTolerance;
    return IsNearlyEqual(a.x, b.x, tolerance) && IsNearlyEqual(a.y, b.y, tolerance);
}

void EnvLightingUpdater::OnEnable() {
    saved_ = shell::Port<shell::AmbientLightPort>::Get().GetAmbientLight();
}

void EnvLightingUpdater::OnUpdate() {
    shell::Port<shell::AmbientLightPort>::Get().SetAmbientLight(AmbientColor);
}

void EnvLightingUpdater::OnDisable() {
    if (ResetWhenDisable) shell::Port<shell::AmbientLightPort>::Get().SetAmbientLight(saved_);
}
