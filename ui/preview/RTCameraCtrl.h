#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/base/Object.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// One off-screen camera of the pool.
struct RTCameraEntry {
    int32_t Id = 0;
    engine::Handle<engine::SceneObject> CameraObj;
    engine::Handle<engine::Camera> Cam;
};

// The class-wide pool of off-screen cameras that draw model previews into render textures: copies
// of the template "RTCamera" under one persistent root "RTCameraRoot", found by the caller's key,
// each on its own spot of a row 200 units below the root. It also keeps the settings with which
// the previews make their render textures.
class RTCameraCtrl {
  public:
    static constexpr const char* Name = "RTCamera";
    static inline int32_t OneOffset = 10;
    static inline int32_t antiAliasing = 1;
    static inline int32_t texture_depth = 16;
    static inline engine::RenderTextureFormat rt_texture_format = engine::RenderTextureFormat::ARGB32;

    static void AddRTCamrea(int32_t key, bool bloom = true);
    static engine::SceneObject* GetRTCamreaObj(int32_t key);
    static engine::Camera* GetRTCamrea(int32_t key);
    static void SetRTCameraTexture(int32_t key, std::shared_ptr<engine::Texture> texture, uint32_t mask);
    static void HideRTCameraObj(int32_t key);
    static void DeleteRTCameraObj(int32_t key);

    static size_t Count() { return Cameras().size(); }
    static bool Has(int32_t key) { return Cameras().count(key) != 0; }
    static engine::SceneObject* Root() { return root_.Get(); }
    // Back to the state of a fresh run.
    static void ResetClassState();

  private:
    static std::map<int32_t, RTCameraEntry>& Cameras();
    static bool CreateRTCameraObj(int32_t k, RTCameraEntry& entry);

    static inline engine::Handle<engine::SceneObject> root_;
    static inline int32_t createdCount_ = 0;
};
