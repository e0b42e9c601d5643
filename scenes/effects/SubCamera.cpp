/*
 * Runs a second camera that takes over chosen layers from the main one. Initialization copies the
 * main camera, hangs the copy below it and leaves it switched off with an empty mask;
 * ShowSubCamera then moves layer bits between the two masks. The main camera comes from the camera
 * module if there is one, otherwise from the engine, and is cached. The position and rotation
 * setters write to the module as well as to the camera when the module is known.
 */
#include "scenes/effects/SubCamera.h"

#include "camera/module/CameraModule.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"

namespace {

// The engine's camera copy: every setting, and the object's world placement and layer.
void CopyCamera(const engine::Camera& from, engine::Camera& to) {
    to.orthographic = from.orthographic;
    to.orthographicSize = from.orthographicSize;
    to.fieldOfView = from.fieldOfView;
    to.nearClipPlane = from.nearClipPlane;
    to.farClipPlane = from.farClipPlane;
    to.depth = from.depth;
    to.cullingMask = from.cullingMask;
    to.clearFlags = from.clearFlags;
    to.backgroundColor = from.backgroundColor;
    to.rect = from.rect;
    // The copy draws into the same target as its source, so both pictures end up together.
    to.targetTexture = from.targetTexture;
    to.allowHDR = from.allowHDR;
    to.allowMSAA = from.allowMSAA;
    to.depthTextureMode = from.depthTextureMode;
    to.SetReplacementShader(from.ReplacementShader(), from.ReplacementTag());
    engine::Transform& t = to.GetTransform();
    t.SetPosition(from.GetTransform().Position());
    t.SetRotation(from.GetTransform().Rotation());
    to.Owner().SetLayer(from.Owner().Layer());
}

}  // namespace

SubCamera* SubCamera::CreateSubCamera(const std::string& path, const std::vector<std::string>* layers) {
    engine::SceneObject* object = engine::Runtime::Current().FindActive(path);
    if (!object) object = engine::SceneObject::Create(path);
    SubCamera* sub = object->GetOrAdd<SubCamera>();
    sub->InitSubCamera(object, path, layers);
    return sub;
}

void SubCamera::InitSubCamera(engine::SceneObject* object, const std::string& name,
                              const std::vector<std::string>* layers) {
    // A null or empty list keeps the layers already set.
    if (layers && !layers->empty()) m_CullLayers = *layers;
    m_SubCameraObj.Reset(object);
    if (!object) {
        engine::Log::Error("[CreateSubCamera]no No " + name + " Camera node");
        return;
    }
    engine::Camera* camera = object->GetOrAdd<engine::Camera>();
    m_SubCamera.Reset(camera);
    engine::Camera* main = LastMainCamera();
    // The copy must come first, because the mask, clear flags and depth set below override copied
    // values.
    if (main) CopyCamera(*main, *camera);
    camera->cullingMask = 0;
    // Clearing depth alone keeps the picture the main camera has already drawn.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    if (main) {
        // Cameras draw in order of depth: with the main camera at 0 this one gets 1 and draws
        // after it.
        camera->depth = main->depth + 1.0f;
        object->GetTransform().SetParent(&main->GetTransform(), true);
    }
    // With a main camera as parent, a zero local position puts both in the same place and keeps
    // them together as the main one moves.
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Inactive until ShowSubCamera(true).
    object->SetActive(false);
}

void SubCamera::ShowSubCamera(bool show) {
    engine::Camera* sub = m_SubCamera.Get();
    if (!sub) return;
    if (engine::SceneObject* o = m_SubCameraObj.Get()) o->SetActive(show);
    // The mask is rebuilt from zero on each call, so layers from an earlier call do not linger,
    // and hiding leaves it empty.
    sub->cullingMask = 0;
    // The masks are exchanged with the current main camera, not with the one LastMainCamera has
    // cached.
    engine::Camera* main = engine::Camera::Main();
    for (const std::string& name : m_CullLayers) {
        const int layer = engine::Layers::IndexOf(name);
        if (layer < 0) {
            // Its index -1 would name layer 31 and move that one instead.
            engine::Log::Warning("[SubCamera] the layer \"" + name + "\" is not defined; skipped");
            continue;
        }
        const uint32_t bit = engine::Layers::Bit(layer);
        if (!main) continue;
        if (show) {
            // With a main mask of 1110 in binary and layer 2, showing leaves 1010 here and gives
            // 0100 to the sub camera; hiding brings back 1110.
            main->cullingMask &= ~bit;
            sub->cullingMask |= bit;
        } else {
            // Hiding sets the bit even if the main camera did not draw this layer before.
            main->cullingMask |= bit;
        }
    }
}

engine::Camera* SubCamera::LastMainCamera() {
    // The cached camera is used for as long as it lives, even if another becomes the main one.
    if (m_LastMainCamera) return m_LastMainCamera.Get();
    // The module is held weakly and looked up again once it is gone. A module of another type
    // fails the cast, leaving the pointer empty, so the engine's main camera is used.
    if (m_CameraModule.expired())
        if (ClientFramework::GameManager* gm = ClientFramework::LuaHelper::GetGameManager())
            m_CameraModule = std::dynamic_pointer_cast<CameraModule>(gm->FindGameModule(CameraModule::kName));
    if (auto module = m_CameraModule.lock())
        m_LastMainCamera.Reset(module->GetCamera());
    else
        m_LastMainCamera.Reset(engine::Camera::Main());
    return m_LastMainCamera.Get();
}

void SubCamera::SetSubCameraClearFlags(engine::CameraClearFlags flags) {
    if (engine::Camera* sub = m_SubCamera.Get()) sub->clearFlags = flags;
}

void SubCamera::SetMainCameraPos(const engine::Vector3& position) {
    engine::Camera* camera = nullptr;
    // This does not look the module up itself. While it is unknown, LastMainCamera may find it,
    // but this call still moves only the camera.
    if (auto module = m_CameraModule.lock()) {
        module->SetPos(position);
        camera = module->GetCamera();
    } else {
        camera = LastMainCamera();
    }
    if (camera) camera->GetTransform().SetPosition(position);
}

void SubCamera::SetMainCameraRot(const engine::Vector3& eulerDegrees) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(eulerDegrees);
    if (auto module = m_CameraModule.lock()) {
        module->SetRot(rotation);
        // The rotation is read back from the module, so the camera gets what the module holds
        // after SetRot.
        if (engine::Camera* camera = module->GetCamera()) camera->GetTransform().SetRotation(module->Rot());
    } else if (engine::Camera* camera = LastMainCamera()) {
        camera->GetTransform().SetRotation(rotation);
    }
}
