/*
 * Compares the camera's height with the fog's each frame and moves the fog colour's alpha towards
 * one or zero. InitFogState fills the two handles, and OnUpdate only fades while both are set.
 */
#include "scenes/effects/FogControl.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/UnderWaterFog.h"

void FogControl::InitFogState() {
    // Only empty handles are filled, so a camera or fog assigned beforehand stays.
    if (!viewCamera) viewCamera.Reset(Owner().Get<engine::Camera>());
    if (!underWaterFog) underWaterFog.Reset(Owner().Get<UnderWaterFog>());
    // At exactly the fog's height the alpha starts at zero here, and OnUpdate then fades it in.
    if (viewCamera && underWaterFog && viewCamera->GetTransform().Position().y >= underWaterFog->height)
        underWaterFog->fogColor.a = 0.0f;
}

void FogControl::OnUpdate() {
    fadeFactor = engine::Mathf::Clamp(fadeFactor + engine::Clock::Delta() / FadeSpeed, 0.0f, FadeSpeed);
    UnderWaterFog* fog = underWaterFog.Get();
    if (!fog || !viewCamera) return;
    float& alpha = fog->fogColor.a;
    if (viewCamera->GetTransform().Position().y <= fog->height) {
        if (!fog->Enabled()) fog->SetEnabled(true);
        alpha = engine::Mathf::Lerp(alpha, 1.0f, fadeFactor);
    } else {
        alpha = engine::Mathf::Lerp(alpha, 0.0f, 2.0f * fadeFactor);
        // The small threshold ends the fade without waiting for an alpha of exactly zero.
        if (alpha <= 0.01f) fog->SetEnabled(false);
    }
}
