#include "scenes/town/HeadLookCameraConfig.h"

#include "engine/world/SceneObject.h"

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

void HeadLookCameraConfigObj::OnCreate() { m_Config.m_Name = Owner().GetName(); }
