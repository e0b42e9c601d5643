/*
 * Copies local transforms out of the camera and its parent, and back in. CameraModule calls Save
 * when it takes over a camera's pose and Reset when it lets the camera go.
 */
#include "camera/module/ResetCameraTransform.h"

#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

void ResetCameraTransform::Save() {
    auto* camera = Owner().Get<engine::Camera>();
    if (!camera) return;
    const engine::Transform& t = camera->GetTransform();
    localPos = t.LocalPosition();
    localRot = t.LocalRotation();
    localScale = t.LocalScale();
    // Renewed at every Save, so parent values left from an earlier one are not written to a parent
    // gained since.
    parentSaved_ = t.Parent() != nullptr;
    if (const engine::Transform* p = t.Parent()) {
        parentLocalPos = p->LocalPosition();
        parentLocalRot = p->LocalRotation();
        parentLocalScale = p->LocalScale();
    }
}

// Needs an earlier Save, as the fields start at zero, the scale included.
void ResetCameraTransform::Reset() {
    auto* camera = Owner().Get<engine::Camera>();
    if (!camera) return;
    engine::Transform& t = camera->GetTransform();
    t.SetLocalPosition(localPos);
    t.SetLocalRotation(localRot);
    t.SetLocalScale(localScale);
    if (engine::Transform* p = t.Parent(); p && parentSaved_) {
        p->SetLocalPosition(parentLocalPos);
        p->SetLocalRotation(parentLocalRot);
        p->SetLocalScale(parentLocalScale);
    }
}
