/*
 * Orbits the camera around a pivot object, using touches polled on each update. HandleTouches
 * compares the fingers with those in m_LastTouches and turns the difference into Rotate or Zoom,
 * which change the yaw, pitch or distance and let ApplyOrbit write the camera module's pose.
 * Active(true) must come first: it finds the pivot and the module and takes the orbit values from
 * the present pose.
 */
#include "camera/control/TouchCamera.h"

#include "camera/module/CameraModule.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

void TouchCamera::Active(bool on) {
    m_Active = on;
    if (!m_Pivot) {
        m_Pivot.Reset(engine::Runtime::Current().FindActive(kPivotPath));
        if (!m_Pivot) engine::Log::Error("[TouchCamera]no this node:BattleCamera\\Node5_BattleTactics");
    }
    if (!m_CameraModule) m_CameraModule = CameraModule::Find();
    if (!on) return;
    m_LastTouches = {};
    m_State = TouchState::Idle;
    m_SavedPointA.reset();
    m_SavedPointB.reset();
    if (!m_CameraModule || !m_Pivot) return;
    const Vector3 pivot = m_Pivot->GetTransform().Position();
    // Clamped without moving the camera: one that stands 25 away counts as 20 by default, and the
    // first gesture places it there.
    m_Distance = Mathf::Clamp((m_CameraModule->Pos() - pivot).magnitude(), DistanceMin, DistanceMax);
    const Vector3 euler = m_CameraModule->Rot().eulerAngles();
    m_Yaw = euler.y;
    m_Pitch = Mathf::Clamp(euler.x, RotateYMin, RotateYMax);
}

void TouchCamera::OnUpdate() {
    if (m_Active) HandleTouches();
}

void TouchCamera::HandleTouches() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    const int n = input ? input->TouchCount() : 0;
    auto& [first, second] = m_LastTouches;
    if (n == 0) {
        first.reset();
        second.reset();
        m_State = TouchState::Idle;
    } else if (n == 1 && (!first || second)) {
        // A drag begins, or a finger of a pinch lifted: no jump from the old pair.
        first = input->GetTouch(0).position;
        m_State = TouchState::Rotating;
        second.reset();
    } else if (n == 1) {
        const Vector2 p = input->GetTouch(0).position;
        if (m_State == TouchState::Rotating) Rotate({p.x - first->x, p.y - first->y, 0});
        first = p;
    } else if (!second) {
        // The first frame with two fingers only records their gap, so a pinch starts without a
        // jump.
        first = input->GetTouch(0).position;
        second = input->GetTouch(1).position;
        m_PinchVector = *first - *second;
        m_PinchDistance = m_PinchVector.magnitude();
    } else {
        const Vector2 p0 = input->GetTouch(0).position;
        const Vector2 p1 = input->GetTouch(1).position;
        const Vector2 v = p0 - p1;
        const float d = v.magnitude();
        // Spreading the fingers brings the camera nearer: a gap growing from 200 to 203 pixels
        // gives Zoom(3) at the default factor, and a distance of 12 becomes 9.
        Zoom((d - m_PinchDistance) * MobileZoomSeepd);
        first = p0;
        second = p1;
        m_PinchDistance = d;
        m_PinchVector = v;
    }
}

void TouchCamera::Rotate(const Vector3& delta) {
    m_Yaw += delta.x * RotateSpeed;
    // A finger moving up the screen lowers the pitch.
    m_Pitch = Mathf::Clamp(m_Pitch - delta.y * RotateSpeed, RotateYMin, RotateYMax);
    ApplyOrbit();
}

void TouchCamera::Zoom(float amount) {
    m_Distance = Mathf::Clamp(m_Distance - amount, DistanceMin, DistanceMax);
    ApplyOrbit();
    // Raised after ApplyOrbit, so the correction waits for the next blocked placement, when Pos
    // already shows where this zoom ended.
    m_ZoomChanged = true;
}

void TouchCamera::ApplyOrbit() {
    if (!m_CameraModule || !m_Pivot) return;
    const Quaternion q = Quaternion::Euler(m_Pitch, m_Yaw, 0);
    const Vector3 c = m_Pivot->GetTransform().Position();
    // The offset points backwards along the view, so the camera faces the pivot: with pitch and
    // yaw 0 and distance 10 it stands at the pivot plus (0, 0, -10).
    Vector3 wanted = c + q * Vector3{0, 0, -m_Distance};
    m_CameraModule->SetRot(q);
    if (auto hit = engine::Physics::Linecast(c, wanted, static_cast<uint32_t>(GetObstacleMask()))) {
        ResyncDistance(c);
        wanted = hit->point;
    }
    m_CameraModule->SetPos(wanted);
}

// Takes the distance from where the camera really stood once scenery has blocked it. If a zoom
// asked for 15 but the camera was held at 12, m_Distance becomes 12, and the next pinch works from
// there.
void TouchCamera::ResyncDistance(const Vector3& pivot) {
    // With no zoom since the last correction the chosen distance is kept, so the camera moves back
    // out to it once a turn clears the scenery.
    if (!m_ZoomChanged) return;
    // Pos still holds the previous placement.
    m_Distance = Mathf::Clamp((m_CameraModule->Pos() - pivot).magnitude(), DistanceMin, DistanceMax);
    m_ZoomChanged = false;
}

int32_t TouchCamera::GetObstacleMask() {
    // An undefined layer gives bit 31, negative as a signed mask, so it is computed again each time.
    if (m_ObstacleMask < 0)
        m_ObstacleMask = static_cast<int32_t>(engine::Layers::Bit(engine::Layers::IndexOf("SceneObstacle")));
    return m_ObstacleMask;
}
