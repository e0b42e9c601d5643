/*
 * Registers the seven camera commands by name, each with the fields it adds and with "CmtBase" as
 * its base. The strings are the registered names and may differ from the C++ members, as Rotate
 * does from m_kRotate. All registrations sit in one function, which the offer object at the end
 * carries.
 */
#include "battle/cutscene/CmtCameraCommands.h"
#include "battle/cutscene/CmtClipField.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_camera_commands_fields {

void RegisterCmtCameraCommandsComponents(engine::ComponentRegistry& registry) {
    using namespace cmt_clip_field;
    using namespace engine::fields;
    // CmtCameraMotion is not registered itself, so each motion command lists the inherited
    // FirstTime and ThirdTime again.
    registry.Register<CmtCameraNearFar>("CmtCameraNearFar")
        .Base("CmtBase")
        .Field(Member("OffsetY", &CmtCameraNearFar::OffsetY))
        .Field(Member("FirstTime", &CmtCameraNearFar::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraNearFar::ThirdTime))
        .Field(Member("Distance", &CmtCameraNearFar::Distance));
    registry.Register<CmtCameraRotate>("CmtCameraRotate")
        .Base("CmtBase")
        .Field(Member("RotateType", &CmtCameraRotate::RotateType))
        .Field(Member("FirstTime", &CmtCameraRotate::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraRotate::ThirdTime))
        .Field(Member("Rotate", &CmtCameraRotate::m_kRotate))
        .Field(Member("RotationAxis", &CmtCameraRotate::m_eRotationAxis))
        .Field(Member("EffectNode", &CmtCameraRotate::m_eEffectNode));
    // The span of the shake has no field here; Play derives it from Start and End.
    registry.Register<CmtCameraShake>("CmtCameraShake")
        .Base("CmtBase")
        .Field(Member("ShakeType", &CmtCameraShake::ShakeType))
        .Field(Member("Amplitude", &CmtCameraShake::Amplitude))
        .Field(Member("Frequency", &CmtCameraShake::Frequency))
        .Field(Member("Acceleration", &CmtCameraShake::Acceleration));
    registry.Register<CmtCameraFocus>("CmtCameraFocus")
        .Base("CmtBase")
        .Field(Member("FirstTime", &CmtCameraFocus::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraFocus::ThirdTime))
        .Field(Member("TargetPos", &CmtCameraFocus::TargetPos));
    // Has no settings of its own beyond those of the base.
    registry.Register<CmtCameraFollow>("CmtCameraFollow").Base("CmtBase");
    registry.Register<CmtCameraScale>("CmtCameraScale")
        .Base("CmtBase")
        .Field(Member("Fov", &CmtCameraScale::Fov))
        .Field(Member("FirstMotionDuration", &CmtCameraScale::FirstMotionDuration))
        .Field(Member("LastMotionDuration", &CmtCameraScale::LastMotionDuration));
    // The clip goes through ClipField because it is a shared animation clip, not a plain value.
    // Its field name reads the same as the state name that Play uses, but the two strings are
    // separate: changing one does not change the other.
    registry.Register<CmtCameraAnim>("CmtCameraAnim")
        .Base("CmtBase")
        .Field(Member("StartPos", &CmtCameraAnim::StartPos))
        .Field(ClipField(&CmtCameraAnim::m_kAnimClip, "CameraAnim"))
        .Field(Member("MirrorCamera", &CmtCameraAnim::MirrorCamera))
        .Field(Member("SkipParentRot", &CmtCameraAnim::SkipParentRot))
        .Field(Member("FirstTime", &CmtCameraAnim::FirstTime))
        .Field(Member("ThirdTime", &CmtCameraAnim::ThirdTime));
}

const shell::ClassOffer kCmtCameraCommandsOffer{"battle", nullptr, RegisterCmtCameraCommandsComponents};

}  // namespace cmt_camera_commands_fields
