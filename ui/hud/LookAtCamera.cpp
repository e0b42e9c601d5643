/*
 * Turns the object towards the chosen camera each frame.
 */
#include "ui/hud/LookAtCamera.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "ui/widgets/SceneCamera.h"

void LookAtCamera::OnUpdate() {
    engine::Camera* camera = CameraModuleOrMainCamera();
    // Recorded before the null check, so a vanished camera is not kept as the last one.
    camera_.Reset(camera);
    if (!camera) return;
    engine::Transform& t = GetTransform();
    const engine::Vector3 forward = camera->GetTransform().Position() - t.Position();
    // At the camera's own position there is no direction to face.
    if (forward.sqrMagnitude() > 0)
        t.SetRotation(engine::Quaternion::LookRotation(forward, engine::Vector3::up));
}
