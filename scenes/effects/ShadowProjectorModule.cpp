/*
 * Runs one shared shadow module, reached through static entry points that find or make it.
 * Settings and casters are only recorded when they arrive; OnLateUpdate does the work, rebuilding
 * the texture if it is marked dirty, fitting the camera around the live casters and copying the
 * camera's view volume to the projector. Camera and projector stay disabled until a texture has
 * been built, and dropping the casters returns both to that state. The static handle must stay set
 * during cleanup, because the removal methods do nothing without it.
 */
#include "scenes/effects/ShadowProjectorModule.h"

#include <algorithm>
#include <optional>

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "scenes/effects/ShadowProjector.h"
#include "shell/Util.h"
#include "shell/display/DisplayHelpers.h"
#include "shell/framework/MyComponentCtrl.h"

engine::Handle<ShadowProjectorModule> ShadowProjectorModule::s_Instance;

ShadowProjectorModule* ShadowProjectorModule::GetInstance() {
    if (s_Instance) return s_Instance.Get();
    // An object already in the scene under this name wins over making a new one. If it has no
    // module component, the handle stays empty and the next call searches again. The projector
    // setup below applies only to a newly attached module.
    if (engine::SceneObject* existing = engine::Runtime::Current().FindActive(kExistingName)) {
        s_Instance.Reset(existing->Get<ShadowProjectorModule>());
        return s_Instance.Get();
    }
    ShadowProjectorModule* module =
        MyComponentCtrl::Attach<ShadowProjectorModule>(kCarrierName, true, nullptr, false, true);
    s_Instance.Reset(module);
    engine::Projector* projector =
        MyComponentCtrl::Attach<engine::Projector>("Projector", false, &module->Owner());
    projector->nearClipPlane = 0.1f;
    projector->farClipPlane = 100.0f;
    projector->fieldOfView = 60.0f;
    projector->aspectRatio = 1.0f;
    projector->orthographic = true;
    projector->orthographicSize = 5.0f;
    projector->material = engine::BuiltInResources::Load<engine::Material>(kMaterialPath);
    module->m_Projector.Reset(projector);
    // OnStart hands this shader to the shadow camera when it creates it.
    module->m_ReplaceShader.Reset(engine::Shader::Find(kReplaceShaderName));
    return module;
}

void ShadowProjectorModule::SetProperty(engine::SceneObject* light, int32_t width, int32_t height,
                                        float blurWidth, float factor, ShadowProjector* config) {
    ShadowProjectorModule* m = GetInstance();
    if (!m) return;
    m->m_TexWidth = width;
    m->m_TexHeight = height;
    m->m_BlurWidth = blurWidth;
    m->m_Factor = factor;
    m->m_LightObject.Reset(light);
    // Size, blur and factor reach the texture and material only in a rebuild, so any new setting
    // needs the flag. With no casters registered the flag simply waits.
    m->m_TextureDirty = true;
    m->m_nowConfig.Reset(config);
}

void ShadowProjectorModule::SetLightObject(engine::SceneObject* light) {
    if (ShadowProjectorModule* m = GetInstance()) m->_SetLightObject(light);
}

bool ShadowProjectorModule::AddShadowCasterList(engine::SceneObject* caster, bool hideShadow,
                                                bool /*unused*/) {
    ShadowProjectorModule* m = GetInstance();
    if (!m) return false;
    m->SetShadowCasterList(caster, hideShadow);
    return true;
}

void ShadowProjectorModule::RemoveAllShadowCasterList() {
    // Reads the handle instead of calling GetInstance, so that cleaning up never creates a module.
    ShadowProjectorModule* m = s_Instance.Get();
    if (!m) return;
    m->RemoveShadowCasterList();
    // Simple shadows destroyed in the meantime have empty handles and are skipped.
    for (const auto& shadow : m->m_ShadowObjList)
        if (engine::Transform* t = shadow.Get()) t->Owner().SetActive(true);
    m->m_ShadowObjList.clear();
}

void ShadowProjectorModule::SetShadowCasterList(engine::SceneObject* caster, bool hideShadow) {
    const int layer = engine::Layers::IndexOf(m_CasterLayerName);
    m_CasterObjList.emplace_back(caster);
    if (!caster) return;
    Util::SetLayer(caster, layer);
    // Looks at direct children only and hides the first one named "Shadow". Its handle is kept so
    // that RemoveAllShadowCasterList can show it again.
    if (hideShadow)
        for (engine::Transform* child : caster->GetTransform().Children())
            if (child->Owner().GetName() == "Shadow") {
                m_ShadowObjList.emplace_back(child);
                child->Owner().SetActive(false);
                break;
            }
    // An undefined caster layer collects nothing: no shadow rather than one on a wrong layer.
    if (layer < 0 || caster->Layer() != layer) return;
    for (engine::Renderer* r : caster->FindAllInChildren<engine::Renderer>(false)) {
        // Registering the same caster twice must not list its renderers twice.
        const bool known = std::any_of(m_shadowCasterList.begin(), m_shadowCasterList.end(),
                                       [r](const auto& h) { return h.Get() == r; });
        if (known) continue;
        m_shadowCasterList.emplace_back(r);
        // The first renderer ends the idle state, in which there may be no texture, so it asks for
        // a rebuild. Going from 0 to 1 entries sets the flag; going from 1 to 2 leaves it alone.
        if (m_shadowCasterList.size() == 1) m_TextureDirty = true;
    }
}

void ShadowProjectorModule::RemoveShadowCasterList() {
    if (!s_Instance) return;
    m_shadowCasterList.clear();
    if (m_ShadowTexture) {
        if (engine::Camera* camera = m_ShadowCamera.Get()) {
            // The camera lets go of the texture and stops before the texture is released, so it
            // cannot draw into a released target.
            camera->targetTexture = nullptr;
            camera->SetEnabled(false);
            if (m_Projector) m_Projector->SetEnabled(false);
        }
        m_ShadowTexture->Release();
        m_ShadowTexture.reset();
        // Black replaces the released texture, which the material would otherwise still refer to.
        if (m_Projector && m_Projector->material)
            m_Projector->material->SetTexture("_ShadowTex", engine::Texture::Black());
    }
    // The earlier layer of a caster is not remembered: each surviving one goes to "Character",
    // whatever it was on before.
    const int character = engine::Layers::IndexOf("Character");
    for (const auto& caster : m_CasterObjList)
        if (engine::SceneObject* o = caster.Get()) Util::SetLayer(o, character);
    m_CasterObjList.clear();
}

void ShadowProjectorModule::_SetLightObject(engine::SceneObject* light) {
    m_LightObject.Reset(light);
    FollowLight();
}

void ShadowProjectorModule::FollowLight() {
    // Takes over the rotation only, not the position. Without a live light the last rotation
    // stays.
    if (engine::SceneObject* light = m_LightObject.Get())
        GetTransform().SetRotation(light->GetTransform().Rotation());
}

void ShadowProjectorModule::OnStart() {
    // Builds the camera once; a camera already present keeps its settings.
    if (!m_ShadowCamera) {
        auto* camera = Owner().Add<engine::Camera>();
        m_ShadowCamera.Reset(camera);
        camera->orthographic = true;
        camera->cullingMask = engine::Layers::MaskOf({m_CasterLayerName});
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(0, 0, 0, 0);
        // The shader table is process-wide and owns its shaders: the camera only refers to it.
        camera->SetReplacementShader(
            std::shared_ptr<engine::Shader>(std::shared_ptr<void>(), m_ReplaceShader.Get()), "RenderType");
        // Stays off until RebuildShadowTexture has given the camera a target texture.
        camera->SetEnabled(false);
        camera->orthographicSize = 1.0f;
        camera->nearClipPlane = 0.0f;
        camera->farClipPlane = 0.1f;
        if (m_Projector) m_Projector->SetEnabled(false);
        camera->allowHDR = false;
        camera->allowMSAA = false;
        // The projector takes layers to ignore, so the receiver mask is inverted. If the receivers
        // were layers 3 and 5, their mask 0x28 would become 0xFFFFFFD7, leaving just those two to
        // be projected on.
        if (m_Projector) m_Projector->ignoreLayers = ~engine::Layers::MaskOf({"ShadowReceive", "NearWater"});
    }
    // A light already given through SetProperty is kept; the search by name is the fallback.
    if (!m_LightObject) m_LightObject.Reset(engine::Runtime::Current().FindActive(s_LightObjectName));
    FollowLight();
}

void ShadowProjectorModule::RebuildShadowTexture() {
    // Returning here leaves the dirty flag set, so the rebuild is tried again in a later frame.
    if (!m_Projector) return;
    if (m_ShadowTexture) {
        if (m_ShadowCamera) m_ShadowCamera->targetTexture = nullptr;
        m_ShadowTexture->Release();
    }
    // No depth buffer and a single 8-bit channel are asked for.
    m_ShadowTexture = std::make_shared<engine::RenderTexture>(
        m_TexWidth, m_TexHeight, 0, engine::RenderTextureFormat::R8, "ShadowTexture");
    m_ShadowTexture->filterMode = engine::FilterMode::Bilinear;
    m_ShadowTexture->wrapMode = engine::WrapMode::Clamp;
    m_ShadowTexture->Create();
    if (const auto& material = m_Projector->material) {
        material->SetTexture("_ShadowTex", m_ShadowTexture);
        material->SetFloat("_bulerWidth", m_BlurWidth);
        material->SetFloat("_shadowfactor", m_Factor);
    }
    if (engine::Camera* camera = m_ShadowCamera.Get()) {
        camera->targetTexture = m_ShadowTexture;
        camera->SetEnabled(true);
        m_Projector->SetEnabled(true);
    }
    m_TextureDirty = false;
}

void ShadowProjectorModule::OnLateUpdate() {
    engine::Camera* camera = m_ShadowCamera.Get();
    // Without casters nothing is fitted or rebuilt.
    if (!camera || !camera->Owner().ActiveSelf() || m_shadowCasterList.empty()) return;
    if (m_TextureDirty) {
        // The light is not followed every frame. One that turns affects the shadow at the next
        // rebuild or the next _SetLightObject call.
        FollowLight();
        RebuildShadowTexture();
    }
    // The box starts from the first live renderer: a destroyed one must not pull the origin in.
    std::optional<engine::Bounds> box;
    for (const auto& caster : m_shadowCasterList) {
        const engine::Renderer* r = caster.Get();
        if (!r) continue;
        if (!box)
            box = r->WorldBounds();
        else
            box->Encapsulate(r->WorldBounds());
    }
    // The list can be non-empty while all its renderers are gone; camera and projector then keep
    // their last fit.
    if (!box) return;
    // Extents are half sizes, so the margin counts on both sides: an extent of 1 with a margin of
    // 0.5 becomes 1.5, and the full width grows from 2 to 3.
    box->extents = box->extents + engine::Vector3(m_BoundsMargin, m_BoundsMargin, m_BoundsMargin);
    ShadowCameraFitter::FitToBounds(*box, *camera);
    // The projector must cover the same volume as the camera, or the texture would land stretched
    // or displaced against the casters.
    if (engine::Projector* projector = m_Projector.Get()) {
        projector->aspectRatio = camera->Aspect();
        projector->orthographicSize = camera->orthographicSize;
        projector->nearClipPlane = camera->nearClipPlane;
        projector->farClipPlane = camera->farClipPlane;
    }
}

void ShadowProjectorModule::OnDestroy() {
    // This must come before the handle is reset, since both removal methods return at once when it
    // is empty and would leave casters on the caster layer and simple shadows hidden.
    RemoveAllShadowCasterList();
    s_Instance.Reset();
}
