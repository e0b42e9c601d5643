/*
 * Finds the black plane under the scene camera and controls its alpha and visibility for the
 * cutscene commands. Bind must come first, since it fills the renderer, the property block and the
 * camera module the other methods use.
 */
#include "battle/cutscene/CutsceneBlackPlane.h"

#include "camera/module/CameraModule.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"

namespace {
// Prefers the module's camera and falls back to the main one; null if there is neither.
engine::Transform* CameraNode(CameraModule* module) {
    engine::Camera* camera = module ? module->GetCamera() : nullptr;
    if (!camera) camera = engine::Camera::Main();
    return camera ? &camera->GetTransform() : nullptr;
}
}  // namespace

void CutsceneBlackPlane::Bind() {
    // No real alpha equals this value, so the first SetAlpha after a bind is not skipped as a
    // repeat.
    m_fAlpha = std::numeric_limits<float>::lowest();
    if (ClientFramework::GameManager* gm = ClientFramework::LuaHelper::GetGameManager())
        m_kCameraModule = std::dynamic_pointer_cast<CameraModule>(gm->FindGameModule(CameraModule::kName));
    engine::Transform* node = CameraNode(m_kCameraModule.lock().get());
    engine::Transform* plane = node ? node->FindChildPath("BlackCamera/Screen_Black/Plane001") : nullptr;
    engine::MeshRenderer* renderer = plane ? plane->Owner().Get<engine::MeshRenderer>() : nullptr;
    m_kRenderer.Reset(renderer);
    if (!renderer) {
        engine::Log::Error("CmtHideScene can't find Plane001.");
        return;
    }
    // Starting from the renderer's own block keeps its other properties when SetAlpha writes the
    // block back.
    renderer->GetPropertyBlock(m_kBlock);
}

void CutsceneBlackPlane::SetAlpha(float alpha) {
    engine::MeshRenderer* renderer = m_kRenderer.Get();
    if (!renderer || alpha == m_fAlpha) return;
    m_fAlpha = alpha;
    engine::Color tint = m_kBlock.GetColor("_TintColor");
    tint.a = alpha;
    m_kBlock.SetColor("_TintColor", tint);
    renderer->SetPropertyBlock(m_kBlock);
}

void CutsceneBlackPlane::SetShown(bool show) {
    // A repeated call must not get past here, or it would reset the alpha in the middle of a fade.
    if (show == m_bShown) return;
    m_bShown = show;
    if (auto module = m_kCameraModule.lock()) {
        module->ShowBlackCamera(show);
    } else if (engine::Camera* main = engine::Camera::Main()) {
        if (engine::Transform* black = main->GetTransform().FindChildPath("BlackCamera"))
            black->Owner().SetActive(show);
    }
    SetAlpha(0);
}
