/*
 * Frames a target in two stages: CameraLook stores the target and copies its framing into the
 * members, and OnLateUpdate eases the camera module towards it frame by frame. Until CameraLook
 * has given a target, the late update does nothing. Both the eased and the immediate path take
 * their goal from Frame, and both hand the pose to CameraModule rather than to a camera.
 */
#include "camera/control/BattleCamera.h"

#include "camera/module/CameraModule.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"

using engine::Quaternion;
using engine::Vector3;

void BattleCamera::CameraLook(engine::Transform* target, bool useEvolutionOffset, bool immediately) {
    m_Target.Reset(target);
    CamCfg* cfg = target ? target->Owner().Get<CamCfg>() : nullptr;
    // Cleared first because the CamCfg branch sets neither; otherwise the offsets of an earlier
    // target would leak into a node's framing.
    m_RotationOffset = Vector3::zero;
    m_LookOffset = Vector3::zero;
    // The evolution flag wins over a node's own framing.
    const offset_cfg* record = nullptr;
    if (useEvolutionOffset) {
        record = &CritterEvolutionOffset_;
    } else if (cfg) {
        m_VectorOffset = cfg->offset_config;
        m_VectorSmooth = cfg->vectorSmooth;
        m_RotationSmooth = cfg->rotationSmooth;
    } else {
        record = &CritterDefaultOffset_;
    }
    if (record) {
        m_VectorOffset = record->vectorOffset;
        m_RotationOffset = record->rotationOffset;
        m_VectorSmooth = record->vectorSmooth;
        m_RotationSmooth = record->rotationSmooth;
        m_LookOffset = PlayerTargetOffset;
    }
    // The value is a divisor in OnLateUpdate, so zero is replaced by a small number that still
    // turns fast.
    if (m_RotationSmooth == 0) m_RotationSmooth = 0.01f;
    if (immediately) LookImmediately();
}

// Looks the module up until one is found and then holds on to it, sharing its ownership.
CameraModule* BattleCamera::Module() {
    if (!m_CameraModule) m_CameraModule = CameraModule::Find();
    return m_CameraModule.get();
}

// Gives the look point and the camera's ideal place. With no rotation, the look point at the
// origin and an offset of (0, 0, 5), the camera belongs at (0, 0, -5), looking along +z.
BattleCamera::Framing BattleCamera::Frame(const engine::Transform& target) const {
    // The target's local angles, not its world rotation.
    const Quaternion r = Quaternion::Euler(target.LocalEulerAngles() + m_RotationOffset);
    // The look offset turns with the target's world rotation, unlike the camera offset below.
    const Vector3 look = target.Position() + target.Rotation() * m_LookOffset;
    return {look, look - r * m_VectorOffset};
}

void BattleCamera::OnLateUpdate() {
    if (!ClientFramework::LuaHelper::GetGameManager()) return;
    CameraModule* module = Module();
    engine::Transform* target = m_Target.Get();
    if (!module || !target) return;
    const Framing f = Frame(*target);
    const float dt = engine::Clock::Delta();
    // m_Velocity carries the speed of the smoothing from frame to frame. CameraLook without the
    // immediate flag leaves it alone, so a change of target continues the present motion.
    module->SetPos(Vector3::SmoothDamp(module->Pos(), f.desired, m_Velocity, m_VectorSmooth,
                                       engine::Mathf::Infinity, dt));
    // Towards where the camera should look from its ideal place, not from where it is.
    const Quaternion wanted = Quaternion::LookRotation(f.look - f.desired, Vector3::up);
    // With a rotationSmooth of 8 and a frame of 1/60 second the fraction is about 0.002.
    module->SetRot(Quaternion::Lerp(module->Rot(), wanted, dt / m_RotationSmooth));
}

void BattleCamera::LookImmediately() {
    CameraModule* module = Module();
    engine::Transform* target = m_Target.Get();
    if (!module || !target) return;
    const Framing f = Frame(*target);
    module->SetPos(f.desired);
    // Reads the position back from the module, so SetPos has to come first.
    module->SetRot(Quaternion::LookRotation(f.look - module->Pos(), Vector3::up));
    // Drops the speed of the earlier motion, which would otherwise push the camera off the framing
    // in the next frame.
    m_Velocity = Vector3::zero;
    // Runs the module's late update by hand so that the new pose takes effect now instead of at
    // its next turn.
    module->OnLateUpdate();
}
