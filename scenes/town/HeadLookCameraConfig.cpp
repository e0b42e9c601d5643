/*
 * Builds, blends and drops the Bezier path that belongs to a camera configuration, and starts and
 * stops the object's one sound. SetHasCurve changes the flag and lets ResetCurve make the path
 * match it. LerpToNewCurve then moves the existing points towards a list, while LoadToCurve
 * replaces them, both only after CheckPath accepts the list. Curve, root and sound are held
 * through handles that are tested before use.
 */
#include "scenes/town/HeadLookCameraConfig.h"

#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/ScenesPorts.h"
#include "shell/Port.h"
#include "ui/helpers/BezierCurve.h"
#include "ui/helpers/BezierPoint.h"

// Copies field by field, so a field added to the struct keeps its default in copies until it is
// listed here.
HeadLookCameraConfig HeadLookCameraConfig::CopyOf(const HeadLookCameraConfig& source) {
    HeadLookCameraConfig copy;
    copy.m_HeadLookCameraType = source.m_HeadLookCameraType;
    copy.m_CameraFOV = source.m_CameraFOV;
    copy.m_Distance = source.m_Distance;
    copy.m_YawAngle = source.m_YawAngle;
    copy.m_PitchAngle = source.m_PitchAngle;
    copy.m_CameraSpeed = source.m_CameraSpeed;
    copy.m_CameraLookOffset = source.m_CameraLookOffset;
    copy.m_ActionTimeDelay = source.m_ActionTimeDelay;
    copy.m_AudioID = source.m_AudioID;
    copy.m_MaxDis = source.m_MaxDis;
    copy.m_HasCurve = source.m_HasCurve;
    return copy;
}

void HeadLookCameraConfigObj::OnCreate() {
    if (!m_Config) m_Config = std::make_shared<HeadLookCameraConfig>();
    m_Config->m_Name = Owner().GetName();
}

void HeadLookCameraConfigObj::SetHasCurve(bool has) {
    if (!m_Config) m_Config = std::make_shared<HeadLookCameraConfig>();
    m_Config->m_HasCurve = has;
    ResetCurve();
}

// Tries the handle, then an existing child of that name, and creates a root only when both fail,
// so a root already in the scene is reused.
engine::SceneObject* HeadLookCameraConfigObj::CurveRootObj() {
    engine::SceneObject* root = m_CurveRootObj.Get();
    if (!root) {
        engine::Transform& self = GetTransform();
        if (engine::Transform* child = self.FindChildPath(kCurveRoot)) {
            root = &child->Owner();
        } else {
            root = engine::SceneObject::Create(kCurveRoot);
            engine::Transform& t = root->GetTransform();
            t.SetParent(&self, false);
            t.SetLocalPosition(engine::Vector3::zero);
            t.SetLocalRotation(engine::Quaternion::identity);
            t.SetLocalScale({1, 1, 1});
        }
        m_CurveRootObj.Reset(root);
    }
    // Runs on each call, so the root returns to first place if a sibling was put before it.
    root->GetTransform().SetAsFirstSibling();
    return root;
}

void HeadLookCameraConfigObj::ResetCurve() {
    if (!HasCurve()) {
        // The handles are cleared with the root, so switching the path on again builds a new one.
        if (engine::SceneObject* root = m_CurveRootObj.Get()) engine::Runtime::Current().DestroyNow(root);
        m_Curve.Reset();
        m_CurveRootObj.Reset();
        return;
    }
    if (m_Curve) return;
    engine::SceneObject* root = CurveRootObj();
    BezierCurve* curve = root->GetOrAdd<BezierCurve>();
    m_Curve.Reset(curve);
    // A curve that already has points keeps them; the defaults fill only an empty one.
    if (curve->pointCount() > 0) return;
    struct Default {
        engine::Vector3 position, handle;
    };
    // Each row holds a local position and the first handle. Local z goes from 0 over -18 to -30,
    // so the path leads backwards from the root.
    const Default points[] = {{{0, 0, 0}, {0, 3, 4}}, {{0, -3, -18}, {0, 0, 2}}, {{0, 0, -30}, {0, -2, 0}}};
    std::vector<BezierPoint*> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(curve->AddPointAt(engine::Vector3::zero, true));
    for (int i = 0; i < 3; ++i) {
        made[i]->SetLocalPosition(points[i].position);
        made[i]->SetHandle1(points[i].handle);
    }
    // HasCurve returned true above, which guarantees that m_Config is not null here.
    root->GetTransform().SetLocalRotation(
        engine::Quaternion::Euler(m_Config->m_PitchAngle, m_Config->m_YawAngle, 0));
}

bool HeadLookCameraConfigObj::CheckPath(const std::vector<engine::Vector3>& points) const {
    BezierCurve* curve = m_Curve.Get();
    if (!HasCurve() || !curve) {
        engine::Log::Error("m_HasCurve[" + std::string(HasCurve() ? "True" : "False") +
                           "],m_Curve == " + (curve ? curve->Owner().GetName() : std::string()));
        return false;
    }
    const int32_t per = CurveToConfigPetPtVNum;
    // Accepts whole groups only: at 2 entries per point, 6 vectors make 3 points, while 5 or none
    // are refused. Fewer than 2 per point cannot work because callers read the entry after each
    // position.
    return per >= 2 && !points.empty() && points.size() % static_cast<size_t>(per) == 0;
}

void HeadLookCameraConfigObj::LerpToNewCurve(const std::vector<engine::Vector3>& points, float t) {
    if (!CheckPath(points)) return;
    BezierCurve& curve = *m_Curve;
    const size_t per = static_cast<size_t>(CurveToConfigPetPtVNum);
    // Points are paired by index, so a list for another number of points leaves the curve as it
    // is.
    if (static_cast<size_t>(curve.pointCount()) != points.size() / per) return;
    for (size_t i = 0; i < points.size() / per; ++i) {
        BezierPoint* p = curve.Item(static_cast<int32_t>(i));
        if (!p) continue;
        p->SetLocalPosition(engine::Vector3::Lerp(p->localPosition(), points[i * per], t));
        p->SetHandle1(engine::Vector3::Lerp(p->handle1(), points[i * per + 1], t));
    }
}

void HeadLookCameraConfigObj::LoadToCurve(const std::vector<engine::Vector3>& points) {
    if (!CheckPath(points)) return;
    BezierCurve& curve = *m_Curve;
    curve.ClearPoint();
    const size_t per = static_cast<size_t>(CurveToConfigPetPtVNum);
    // Reads the first two vectors of each group as position and handle; further ones in a larger
    // group are skipped.
    for (size_t a = 0; a + 1 < points.size(); a += per)
        curve.AddPointAt(points[a], true)->SetHandle1(points[a + 1]);
}

void HeadLookCameraConfigObj::PlaySound() {
    // An ID below 1, such as the default -1, means no sound, and a sound still held is not started
    // a second time.
    if (!m_Config || m_Config->m_AudioID < 1 || m_SoundPlayObj) return;
    m_SoundPlayObj.Reset(shell::Port<SceneSoundPort>::Get().PlaySound(
        1, m_Config->m_AudioID, GetTransform().Position(), m_Config->m_MaxDis));
}

void HeadLookCameraConfigObj::StopSound() {
    if (engine::Component* source = m_SoundPlayObj.Get()) {
        shell::Port<SceneSoundPort>::Get().StopSound(*source);
        m_SoundPlayObj.Reset();
    }
}
