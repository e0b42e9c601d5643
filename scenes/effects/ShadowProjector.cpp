/*
 * Pushes one scene's shadow settings into the shared module, after logging the parent and light
 * names. With no light object set, the log says so and this component's own object goes over as
 * the light, never null.
 */
#include "scenes/effects/ShadowProjector.h"

#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "shell/DebugLog.h"

void ShadowProjector::ApplyToModule() {
    const engine::Transform* parent = GetTransform().Parent();
    const std::string parentName = parent ? parent->Owner().GetName() : "root";
    const std::string lightName = m_LightObject ? m_LightObject->GetName() : "not set lightObject";
    DebugLog::LogFormat("[ShadowProjector]OnEnable:{0},{1}", parentName, lightName);
    engine::SceneObject* light = m_LightObject ? m_LightObject.Get() : &Owner();
    ShadowProjectorModule::SetProperty(light, m_TextureWidth, m_TextureHeight, m_BulerWidth, m_ShadowFactor,
                                       this);
}
