/*
 * Creates, finds, aims and destroys the pooled preview cameras. The getters create an absent
 * camera on demand, and SetRTCameraTexture goes through one of them, so callers need not add a key
 * first. Cameras() maps keys to entries, while createdCount_ gives each new camera its place in
 * the row and starts again once the pool is empty.
 */
#include "ui/preview/RTCameraCtrl.h"

#include "engine/assets/Texture.h"
#include "engine/base/StaticState.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "resources/facade/ResourceManager.h"
#include "shell/DebugLog.h"
#include "ui/widgets/WidgetCalls.h"

namespace rt_camera_ctrl {
const bool kRegistered =
    engine::StaticState::Register("RTCameraCtrl", [] { RTCameraCtrl::ResetClassState(); });
}  // namespace rt_camera_ctrl

// The values repeat the initialisers in the class, so a changed default has to be changed in both
// places. Handles are dropped here without a Destroy call.
void RTCameraCtrl::ResetClassState() {
    Cameras().clear();
    root_.Reset(nullptr);
    createdCount_ = 0;
    OneOffset = 10;
    antiAliasing = 1;
    texture_depth = 16;
    rt_texture_format = engine::RenderTextureFormat::ARGB32;
}

// The map is built at the first call, so its use does not depend on the order in which source
// files are initialised.
std::map<int32_t, RTCameraEntry>& RTCameraCtrl::Cameras() {
    static std::map<int32_t, RTCameraEntry> cameras;
    return cameras;
}

bool RTCameraCtrl::CreateRTCameraObj(int32_t k, RTCameraEntry& entry) {
    if (!root_) {
        engine::SceneObject* root = engine::SceneObject::Create("RTCameraRoot");
        engine::Runtime::Current().KeepAcrossScenes(*root);
        root_.Reset(root);
    }
    engine::SceneObject* copy =
        widgets::CopyUnder(ClientFramework::ResourceManager::LoadPrefabSync(Name), &root_->GetTransform());
    if (!copy) return false;
    copy->SetName(Name);
    // With k = 3 and OneOffset = 10 the copy stands at (30, -200, 0) under the root. A later
    // change of OneOffset moves only cameras created after it.
    copy->GetTransform().SetLocalPosition({static_cast<float>(k * OneOffset), -200, 0});
    entry.CameraObj.Reset(copy);
    entry.Cam.Reset(copy->Get<engine::Camera>());
    return true;
}

// A key already in the pool returns at once, so its bloom argument has no effect. Places are not
// reused while a camera remains: keys 7 and 8 get x = 10 and 20, and after 7 is deleted a new key
// gets 30.
void RTCameraCtrl::AddRTCamrea(int32_t key, bool bloom) {
    auto& cameras = Cameras();
    if (cameras.count(key)) return;
    RTCameraEntry entry;
    entry.Id = key;
    if (!CreateRTCameraObj(++createdCount_, entry)) {
        // Nothing is stored; an empty pool starts its row again.
        if (cameras.empty()) createdCount_ = 0;
        return;
    }
    // False leaves the template's own bloom setting as it is; it does not switch the effect off.
    if (bloom)
        if (auto* effect = entry.CameraObj->Get<engine::Bloom>()) effect->SetEnabled(true);
    cameras[key] = entry;
}

engine::SceneObject* RTCameraCtrl::GetRTCamreaObj(int32_t key) {
    auto& cameras = Cameras();
    // A camera made on demand asks for bloom; a caller that does not want this adds the key with
    // false beforehand.
    if (!cameras.count(key)) AddRTCamrea(key, true);
    auto it = cameras.find(key);
    if (it != cameras.end()) return it->second.CameraObj.Get();
    DebugLog::LogErrorFormat("GetRTCamreaObj Error:{0}", key);
    return nullptr;
}

engine::Camera* RTCameraCtrl::GetRTCamrea(int32_t key) {
    auto& cameras = Cameras();
    if (!cameras.count(key)) AddRTCamrea(key, true);
    auto it = cameras.find(key);
    if (it != cameras.end()) return it->second.Cam.Get();
    DebugLog::LogErrorFormat("GetRTCamrea Error:{0}", key);
    return nullptr;
}

void RTCameraCtrl::SetRTCameraTexture(int32_t key, std::shared_ptr<engine::Texture> texture, uint32_t mask) {
    engine::Camera* camera = GetRTCamrea(key);
    if (!camera) return;
    camera->SetEnabled(true);
    camera->targetTexture = std::move(texture);
    camera->cullingMask = mask;
}

void RTCameraCtrl::HideRTCameraObj(int32_t key) {
    auto& cameras = Cameras();
    if (auto it = cameras.find(key); it != cameras.end())
        if (engine::SceneObject* o = it->second.CameraObj.Get()) o->SetActive(false);
}

void RTCameraCtrl::DeleteRTCameraObj(int32_t key) {
    auto& cameras = Cameras();
    if (auto it = cameras.find(key); it != cameras.end()) {
        // The object is destroyed before the erase, because erasing drops the entry that holds its
        // handle.
        if (engine::SceneObject* o = it->second.CameraObj.Get()) engine::Runtime::Current().Destroy(o);
        cameras.erase(it);
    }
    if (cameras.empty()) createdCount_ = 0;
}
