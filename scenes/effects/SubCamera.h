#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class SceneObject;
enum class CameraClearFlags;
}  // namespace engine
class CameraModule;

// A camera below the main one that draws some of its layers over its picture: shown, it takes the
// listed layers out of the main camera's mask into its own and draws after it, clearing only depth.
class SubCamera : public engine::Component {
  public:
    // Finds the object by name or "/" path (or makes a root object named so), takes or adds its
    // sub camera and sets it up hidden; a non-empty layer list replaces the default one.
    static SubCamera* CreateSubCamera(const std::string& path, const std::vector<std::string>* layers);

    // An undefined layer name is skipped and logged: it has no bit of its own.
    void ShowSubCamera(bool show);
    // The camera module's camera, else the engine's main camera; kept until destroyed.
    engine::Camera* LastMainCamera();
    engine::Camera* Sub_Camera() const { return m_SubCamera.Get(); }
    void SetSubCameraClearFlags(engine::CameraClearFlags flags);
    void SetMainCameraPos(const engine::Vector3& position);
    void SetMainCameraRot(const engine::Vector3& eulerDegrees);

    const std::vector<std::string>& CullLayers() const { return m_CullLayers; }

  private:
    void InitSubCamera(engine::SceneObject* object, const std::string& name,
                       const std::vector<std::string>* layers);

    std::weak_ptr<CameraModule> m_CameraModule;
    engine::Handle<engine::Camera> m_LastMainCamera;
    engine::Handle<engine::Camera> m_SubCamera;
    engine::Handle<engine::SceneObject> m_SubCameraObj;
    std::vector<std::string> m_CullLayers{"Character", "EffectSkill", "Bubble3DUI", "ShadowCaster"};
};
