#include "camera/adapt/GravityCameraTilt.h"

#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

namespace {
engine::Vector3 Reading() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    return input ? input->Acceleration() : engine::Vector3::zero;
}
// The tilt holds all zeros until the first step that finds a configuration.
bool Unset(const engine::Quaternion& q) {
    return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0;
}
}  // namespace

void GravityCameraTilt::BindCamera(engine::Camera& camera) {
    cfg.Reset(camera.Owner().Get<GravityCameraCfg>());
    const engine::Vector3 a = Reading();
    smoothAccelX = a.x;
    smoothAccelY = a.y;
}

void GravityCameraTilt::Step() {
    GravityCameraCfg* c = cfg.Get();
    if (!c) return;
    const engine::Vector3 a = Reading();
    const float k = engine::Clock::Delta() * c->SmoothRotateSpeed;
    const float f = engine::Mathf::Clamp01(k);
    const float px = smoothAccelX;
    const float py = smoothAccelY;
    smoothAccelX = px + (a.x - px) * f;
    smoothAccelY = py + (a.y - py) * f;
    // The target comes from the readings smoothed up to the last frame.
    const engine::Quaternion target =
        engine::Quaternion::Euler((a.y - py) * c->XSpeed, -((a.x - px) * c->YSpeed), 0);
    // The first interpolation from the all-zero start gives the target itself.
    tilt = Unset(tilt) ? target : engine::Quaternion::Lerp(tilt, target, f);
}

engine::Quaternion GravityCameraTilt::GetTilt() const {
    return cfg && !Unset(tilt) ? tilt : engine::Quaternion::identity;
}
