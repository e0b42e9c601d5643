/*
 * Compares floats within a tolerance, drives the scene's ambient light, draws the time as a label
 * and fits an orthographic camera around a box. The light updater and the clock work through
 * component callbacks and keep state between them; the comparisons and the fitter are static and
 * keep none.
 */
#include "shell/display/DisplayHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/GuiPass.h"
#include "engine/text/Format.h"
#include "engine/world/Clock.h"
#include "engine/world/Transform.h"

#include "engine/render/RenderSettings.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

bool FloatCompareUtil::IsNearlyEqual(float a, float b, float tolerance) {
    return std::fabs(a - b) < tolerance;
}

bool FloatCompareUtil::IsNearlyEqual(const engine::Vector2& a, const engine::Vector2& b, float tolerance) {
    // Only a negative tolerance is replaced: 0 is kept and, as the test is strict, matches
    // nothing, not even equal vectors.
    if (tolerance < 0) tolerance = kTolerance;
    return IsNearlyEqual(a.x, b.x, tolerance) && IsNearlyEqual(a.y, b.y, tolerance);
}

void EnvLightingUpdater::OnEnable() {
    saved_ = engine::RenderSettings::Current().ambientLight;
}

void EnvLightingUpdater::OnUpdate() {
    engine::RenderSettings::Current().ambientLight = AmbientColor;
}

void EnvLightingUpdater::OnDisable() {
    // The flag is read here, so a change made while the component is enabled still counts.
    if (ResetWhenDisable) engine::RenderSettings::Current().ambientLight = saved_;
}

void Clock::OnCreate() {
    fontSize = 30;
    textColor = engine::Color(0, 1, 1, 1);
}

void Clock::OnGuiPass() {
    engine::GuiPass::Label(rect, engine::Format("{0:F2}", {engine::Clock::Now()}), {fontSize, textColor});
}

void ShadowCameraFitter::FitToBounds(const engine::Bounds& box, engine::Camera& camera) {
    engine::Transform& t = camera.GetTransform();
    t.SetPosition(box.center);
    float halfWidth = 0, halfHeight = 0;
    float nearZ = std::numeric_limits<float>::infinity(), farZ = -std::numeric_limits<float>::infinity();
    for (const engine::Vector3& corner : box.GetCorners()) {
        engine::Vector3 local = t.InverseTransformPoint(corner);
        halfWidth = std::max(halfWidth, std::fabs(local.x));
        halfHeight = std::max(halfHeight, std::fabs(local.y));
        nearZ = std::min(nearZ, local.z);
        farZ = std::max(farZ, local.z);
    }
    // The camera sits at the box's centre, so a box 10 deep along the view gives nearZ -5 and farZ
    // 5; backing off by 5 puts the nearest corner at depth 0, and farZ becomes 5 - (-5) = 10. The
    // half extents stay valid because the move is along the view.
    if (nearZ < 0) {
        t.SetPosition(t.Position() - t.Forward().normalized() * std::fabs(nearZ));
        farZ -= nearZ;
    }
    camera.orthographic = true;
    camera.SetAspect(halfHeight > 0 ? halfWidth / halfHeight : 1.0f);
    camera.orthographicSize = halfHeight > 0 ? halfHeight : 1.0f;
    camera.nearClipPlane = 0;
    const float far = std::fabs(farZ);
    camera.farClipPlane = far > 0 ? far : 0.1f;
}
