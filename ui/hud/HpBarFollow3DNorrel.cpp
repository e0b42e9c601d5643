/*
 * Turns, places and then sizes the bar each frame; the position comes before the size because the
 * size depends on the distance from there to the camera.
 */
#include "ui/hud/HpBarFollow3DNorrel.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"

float HpBarFollow3DNorrel::ScaleFor(float distance, float ancestorScale, float extraScale) {
    // Cut to five decimals, so a tiny ancestor scale counts as zero. Distance 32, ancestors 2 and
    // extra 1 give 4 * 0.003 / 2 = 0.006.
    const float r = std::trunc(ancestorScale * 100000.0f) / 100000.0f;
    if (r == 0) return 0;
    return extraScale * (std::pow(distance, 0.4f) * 0.003f) / r;
}

void HpBarFollow3DNorrel::OnLateUpdate() {
    engine::Camera* main = engine::Camera::Main();
    engine::Transform& t = GetTransform();
    engine::Transform* parent = t.Parent();
    if (!main || !parent) return;
    const engine::Transform& eye = main->GetTransform();
    t.SetRotation(eye.Rotation());
    t.SetPosition(parent->Position() + offset_);
    const float local = t.LocalScale().x;
    // The ancestors' scale is found by dividing by this one, so a bar scaled to zero stays so.
    if (local == 0) return;
    const float s = ScaleFor(engine::Vector3::Distance(t.Position(), eye.Position()),
                             t.LossyScale().x / local, ExtraScale);
    // Ancestors scaled to nothing leave the bar as it is: no finite scale fits them.
    if (s == 0 || !std::isfinite(s)) return;
    if (local != s) t.SetLocalScale({s, s, s});
}
