/*
 * Keeps a wanted pose in local coordinates and writes it onto the main camera in the late update.
 * Accessors that need the camera go through GetCamera, which first binds a changed main camera and
 * takes over its pose, so a value is not stored for a camera about to be replaced. The late update
 * adds the offsets written by effects and the gravity tilt. Beside the pose, the module hides the
 * camera through its culling mask and keeps one animation owner at a time.
 */
#include "camera/module/CameraModule.h"

#include "camera/CameraPorts.h"
#include "camera/module/ResetCameraTransform.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"
#include "shell/Port.h"
#include "shell/game/GameManager.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

std::shared_ptr<CameraModule> CameraModule::Find() {
    ClientFramework::GameManager* gm = ClientFramework::LuaHelper::GetGameManager();
    if (!gm) return nullptr;
    gm->GetGameModule(kName);
    auto module = std::dynamic_pointer_cast<CameraModule>(gm->FindGameModule(kName));
    if (!module) throw engine::Error("the game module CameraModule is no camera module");
    return module;
}

bool CameraModule::RefreshCamera() {
    engine::Camera* main = engine::Camera::Main();
    engine::Camera* old = camera.Get();
    if (old == main) return false;
    if (old) {
        // Handed back as its scene placed it, drawing again.
        if (auto* reset = old->Owner().Get<ResetCameraTransform>()) reset->Reset();
        // Must run before the handle is rebound, since ActiveCamera acts on the bound camera and
        // gives it back its own mask.
        ActiveCamera(true);
    } else {
        // The camera that the mask belonged to is gone; kept, it would be written onto the next
        // one.
        maskCache = 0;
    }
    camera.Reset(main);
    if (main) {
        gravityTilt.BindCamera(*main);
        fovAdapter.AdaptCamera(main);
    }
    PostProcessSwitch();
    // Comes after AdaptCamera, so the wanted pose is read from the camera as fitted.
    OnStart();
    return true;
}

void CameraModule::OnStart() {
    engine::Camera* main = engine::Camera::Main();
    if (!main) return;
    // Saved before any late update writes to this camera, so a later Reset finds the scene's
    // values.
    if (auto* reset = main->Owner().Get<ResetCameraTransform>()) reset->Save();
    const Transform& t = main->GetTransform();
    fov = main->fieldOfView;
    localPos = t.LocalPosition();
    localRot = t.LocalRotation();
    if (const Transform* parent = t.Parent()) {
        parentLocalPos = parent->LocalPosition();
        parentLocalRot = parent->LocalRotation();
    }
    parentPosOffset = Vector3::zero;
    rotOffset = Quaternion::identity;
    fovOffset = 0;
}

void CameraModule::OnLateUpdate() {
    if (!engine::Camera::Main()) return;
    if (RefreshCamera()) return;
    // Not null here: a main camera exists and RefreshCamera found it to be the bound one.
    engine::Camera* cam = camera.Get();
    Transform& t = cam->GetTransform();
    // The parent node is written even while Enable is false; Enable holds back only the camera
    // itself and the listener.
    if (Transform* parent = t.Parent()) {
        parent->SetLocalPosition(parentLocalPos + parentPosOffset);
        parent->SetLocalRotation(parentLocalRot);
    }
    // The smoothing runs on while others drive the camera.
    gravityTilt.Step();
    if (!Enable) return;
    t.SetLocalPosition(localPos);
    t.SetLocalRotation(localRot * rotOffset * gravityTilt.GetTilt());
    cam->fieldOfView = fov + fovOffset;
    // The stored value, relative to the parent node, as the listener has always been placed.
    shell::Port<AudioListenerPort>::Get().SetAudioListenerPosCameraModule(localPos);
}

engine::Camera* CameraModule::GetCamera() {
    RefreshCamera();
    return camera.Get();
}

namespace {
Transform* ParentOf(engine::Camera* camera) {
    return camera ? camera->GetTransform().Parent() : nullptr;
}
}  // namespace

Vector3 CameraModule::Pos() {
    Transform* parent = ParentOf(GetCamera());
    return parent ? parent->TransformPoint(localPos) : localPos;
}

// Converts through the parent's current transform: with an unrotated, unscaled parent at (10, 0,
// 0), a position of (12, 0, 0) is stored as (2, 0, 0). A parent pose set earlier in the same frame
// counts only after the late update has written it.
void CameraModule::SetPos(const Vector3& position) {
    Transform* parent = ParentOf(GetCamera());
    localPos = parent ? parent->InverseTransformPoint(position) : position;
}

Quaternion CameraModule::Rot() {
    Transform* parent = ParentOf(GetCamera());
    return parent ? parent->Rotation() * localRot : localRot;
}

void CameraModule::SetRot(const Quaternion& rotation) {
    Transform* parent = ParentOf(GetCamera());
    localRot = parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
}

// Gives the wanted position without parentPosOffset, so a shake does not show up in it.
Vector3 CameraModule::ParentPos() {
    Transform* parent = ParentOf(GetCamera());
    if (!parent) return Vector3::zero;
    Transform* grand = parent->Parent();
    return grand ? grand->TransformPoint(parentLocalPos) : parentLocalPos;
}

void CameraModule::SetParentPos(const Vector3& position) {
    Transform* parent = ParentOf(GetCamera());
    if (!parent) return;
    Transform* grand = parent->Parent();
    parentLocalPos = grand ? grand->InverseTransformPoint(position) : position;
}

Quaternion CameraModule::ParentRot() {
    return ParentOf(GetCamera()) ? parentLocalRot : Quaternion::identity;
}

void CameraModule::SetParentRot(const Quaternion& rotation) {
    // Called for its rebinding: if it happened later, OnStart would replace the new rotation with
    // that of the new camera's parent.
    GetCamera();
    parentLocalRot = rotation;
}

Vector3 CameraModule::ParentScale() {
    Transform* parent = ParentOf(GetCamera());
    return parent ? parent->LocalScale() : Vector3::one;
}

void CameraModule::SetParentScale(const Vector3& scale) {
    // The scale is not part of the wanted pose: it goes straight to the node, and the late update
    // does not repeat it.
    if (Transform* parent = ParentOf(GetCamera())) parent->SetLocalScale(scale);
}

Quaternion CameraModule::GetFinalRot() const {
    return localRot * rotOffset * gravityTilt.GetTilt();
}

void CameraModule::SaveFov() {
    engine::Camera* cam = GetCamera();
    savedFov = cam ? cam->fieldOfView : fov + fovOffset;
}

void CameraModule::ActiveCamera(bool active) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    if (!active) {
        if (maskCache != 0) engine::Log::Error("[ActiveCamera]MaskCache not zero");
        maskCache = cam->cullingMask;
        cam->cullingMask = 0;
    } else if (maskCache != 0) {
        cam->cullingMask = maskCache;
        maskCache = 0;
    }
}

void CameraModule::PostProcessSwitch() {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    if (auto* bloom = cam->Owner().Get<engine::Bloom>()) bloom->SetEnabled(IsPostProcessOn);
    if (auto* layer = cam->Owner().Get<engine::PostProcessLayer>()) layer->SetEnabled(IsPostProcessOn);
}

void CameraModule::CreateBlackCamera() {
    RefreshCamera();
    if (blackCamera) return;
    blackCamera.Reset(shell::Port<SubCameraPort>::Get().CreateSubCamera(kBlackCameraPath, nullptr));
}

void CameraModule::ShowBlackCamera(bool show) {
    if (engine::Component* black = blackCamera.Get())
        shell::Port<SubCameraPort>::Get().ShowSubCamera(*black, show);
}

void CameraModule::SetAnimOwner(int32_t id, std::function<void()> restore) {
    if (animOwnerId != 0 && animOwnerRestore) {
        // Taken before the call, so a restore that leads back here cannot run it twice.
        auto previous = std::move(animOwnerRestore);
        animOwnerRestore = nullptr;
        previous();
    }
    // Set after the previous restore has run, so the new owner stands even if that restore named
    // another. When 7 takes over from 5, a late release by 5 is ignored.
    animOwnerId = id;
    animOwnerRestore = std::move(restore);
}

void CameraModule::ReleaseAnimOwner(int32_t id) {
    if (id != animOwnerId) return;
    auto restore = std::move(animOwnerRestore);
    // Cleared before the restore runs, so an owner that the restore sets is kept.
    animOwnerId = 0;
    animOwnerRestore = nullptr;
    if (restore) restore();
}
