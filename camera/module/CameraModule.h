#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "camera/adapt/CameraFovAdapter.h"
#include "camera/adapt/GravityCameraTilt.h"
#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "shell/game/GameModule.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

// The one owner of the main camera's pose. Others write the wanted pose into it (the camera's
// position and rotation, its parent node's, a parent offset, a rotation offset, a field of view
// and its offset); after every per-frame update it writes that pose onto the camera, its parent
// node and the sound listener. It follows the engine's main camera: on a change the old camera is
// put back as its scene placed it, the new one is fitted to the screen and its pose becomes the
// wanted pose, and that frame writes nothing. Registered with the game manager as "CameraModule".
class CameraModule : public GameModule, public ICameraModuleReset, public ICameraModuleCamera {
  public:
    static constexpr const char* kName = "CameraModule";
    static constexpr const char* kBlackCameraPath = "BattleCamera/CameraNode/Camera/BlackCamera";

    // The module of the running game manager; none while there is no game manager. A manager
    // without one under the name fails as its lookup fails (engine::Error), as does a module of
    // another class under it.
    static std::shared_ptr<CameraModule> Find();

    bool Enable = true;
    bool IsPostProcessOn = false;

    // Takes the main camera's pose as the wanted pose, with the offsets cleared.
    void OnStart() override;
    // Writes the wanted pose; nothing in the frame the bound camera changes.
    void OnLateUpdate() override;
    // Follows the main camera; true when the bound camera changed.
    bool RefreshCamera();
    engine::Camera* GetCamera() override;

    // World position and rotation of the camera (stored relative to its parent node).
    engine::Vector3 Pos();
    void SetPos(const engine::Vector3& position);
    engine::Quaternion Rot();
    void SetRot(const engine::Quaternion& rotation);
    engine::Vector3 ParentPos();
    void SetParentPos(const engine::Vector3& position);
    engine::Quaternion ParentRot();
    void SetParentRot(const engine::Quaternion& rotation);
    // Without a camera or parent node: reads one, writes nothing.
    engine::Vector3 ParentScale();
    void SetParentScale(const engine::Vector3& scale);

    engine::Vector3 ParentPosOffset() const { return parentPosOffset; }
    void SetParentPosOffset(const engine::Vector3& offset) { parentPosOffset = offset; }
    engine::Quaternion RotOffset() const { return rotOffset; }
    void SetRotOffset(const engine::Quaternion& offset) { rotOffset = offset; }
    float Fov() const { return fov; }
    void SetFov(float value) { fov = value; }
    float FovOffset() const { return fovOffset; }
    void SetFovOffset(float value) { fovOffset = value; }

    // The local rotation the late update writes.
    engine::Quaternion GetFinalRot() const;
    // Remembers the field of view the camera shows now (the wanted one without a camera).
    void SaveFov();
    float LoadFov() const { return savedFov; }

    // Switches the bound camera's drawing off (its culling mask saved) or back on.
    void ActiveCamera(bool active);
    // Enables the camera's bloom and post-processing layer exactly when IsPostProcessOn.
    void PostProcessSwitch();
    void CreateBlackCamera();
    void ShowBlackCamera(bool show);

    // A camera-animation command takes the camera; a previous owner's restore runs first.
    void SetAnimOwner(int32_t id, std::function<void()> restore);
    // Only the current owner's release restores.
    void ReleaseAnimOwner(int32_t id);
    void ClearMaskCache() { maskCache = 0; }
    void ForgetCullingMask() override { ClearMaskCache(); }

    // What tests read.
    uint32_t MaskCache() const { return maskCache; }
    int32_t AnimOwnerId() const { return animOwnerId; }
    engine::Vector3 LocalPos() const { return localPos; }
    engine::Quaternion LocalRot() const { return localRot; }
    engine::Vector3 ParentLocalPos() const { return parentLocalPos; }
    const CameraFovAdapter& FovAdapter() const { return fovAdapter; }

  private:
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Component> blackCamera;
    GravityCameraTilt gravityTilt;
    CameraFovAdapter fovAdapter;
    int32_t animOwnerId = 0;
    std::function<void()> animOwnerRestore;
    uint32_t maskCache = 0;
    engine::Vector3 parentLocalPos;
    engine::Quaternion parentLocalRot = engine::Quaternion::identity;
    engine::Vector3 localPos;
    engine::Vector3 parentPosOffset;
    engine::Quaternion localRot = engine::Quaternion::identity;
    engine::Quaternion rotOffset = engine::Quaternion::identity;
    float fov = 0;
    float fovOffset = 0;
    float savedFov = 0;
};
