/*
 * Creates lights for UI models and finds transforms below the UI canvas, which it asks UIManager
 * for on every call. A missing canvas yields no light, but makes the path lookup throw.
 */
#include "scenes/effects/ShowUIModelBase.h"

#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "ui/root/UIManager.h"

int32_t ShowUIModelBase::m_RT_side = 100;

engine::SceneObject* ShowUIModelBase::UICanvasObj() {
    return UIManager::UICanvasObj();
}

engine::Light* ShowUIModelBase::CreateLight(int32_t index, bool forRenderTexture) {
    engine::SceneObject* canvas = UICanvasObj();
    if (!canvas) return nullptr;
    engine::SceneObject* object = engine::SceneObject::Create("UILight_" + std::to_string(index));
    object->GetTransform().SetParent(&canvas->GetTransform(), true);
    // Set after parenting, so that the angles are relative to the canvas.
    object->GetTransform().SetLocalRotation(engine::Quaternion::Euler({35.432f, -97.789f, 162.126f}));
    auto* light = object->Add<engine::Light>();
    light->type = engine::LightType::Directional;
    // The render texture flag is tested first: index 1 with the flag gives "UIRT", not "UI".
    const char* layer = forRenderTexture ? "UIRT" : index == 1 ? "UI" : "UI2";
    light->cullingMask = engine::Layers::MaskOf({layer});
    light->intensity = 1.0f;
    // The light adds no indirect light.
    light->bounceIntensity = 0.0f;
    return light;
}

engine::Transform* ShowUIModelBase::GetUICanvasSubTrans(const std::string& path) {
    engine::SceneObject* canvas = UICanvasObj();
    if (!canvas) throw std::runtime_error("GetUICanvasSubTrans: there is no UI canvas");
    return canvas->GetTransform().FindChildPath(path);
}
