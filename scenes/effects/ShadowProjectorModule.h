#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class Projector;
class Renderer;
class RenderTexture;
class SceneObject;
class Shader;
class Transform;
}  // namespace engine
class ShadowProjector;

// The one renderer of projected character shadows: registered casters move to the caster layer,
// an orthographic camera along the light draws them into a small single-channel texture each
// frame, fitted around their box, and a projector placed like the camera lays that texture onto
// the receiver layers. The carrier object outlives scene changes.
class ShadowProjectorModule : public engine::Component {
  public:
    static constexpr const char* kCarrierName = "ShadowProjectorModule";
    static constexpr const char* kExistingName = "ShadowProjectorMgr";
    static constexpr const char* kMaterialPath = "Material/ShadowProjector";
    static constexpr const char* kReplaceShaderName = "Hidden/ShadowCasterReplace";
    static constexpr const char* s_LightObjectName = "Directional_cha";

    engine::Handle<ShadowProjector> m_nowConfig;
    engine::Handle<engine::SceneObject> m_LightObject;
    engine::Handle<engine::Shader> m_ReplaceShader;
    engine::Handle<engine::Camera> m_ShadowCamera;
    std::string m_CasterLayerName = "ShadowCaster";
    engine::Handle<engine::Projector> m_Projector;
    std::shared_ptr<engine::RenderTexture> m_ShadowTexture;
    bool m_TextureDirty = false;
    std::vector<engine::Handle<engine::Renderer>> m_shadowCasterList;
    float m_BoundsMargin = 0.0f;
    int32_t m_TexWidth = 256;
    int32_t m_TexHeight = 256;
    float m_BlurWidth = 1.0f;
    float m_Factor = 0.338f;
    std::vector<engine::Handle<engine::SceneObject>> m_CasterObjList;
    std::vector<engine::Handle<engine::Transform>> m_ShadowObjList;

    // The shared module, made on first use with its projector; none when an object named
    // "ShadowProjectorMgr" exists without one.
    static ShadowProjectorModule* GetInstance();
    static void SetProperty(engine::SceneObject* light, int32_t width, int32_t height, float blurWidth,
                            float factor, ShadowProjector* config);
    static void SetLightObject(engine::SceneObject* light);
    // False when there is no module. The third flag is accepted and not used.
    static bool AddShadowCasterList(engine::SceneObject* caster, bool hideShadow, bool unused);
    // Drops the casters and shows again the simple shadows hidden for them.
    static void RemoveAllShadowCasterList();

    void SetShadowCasterList(engine::SceneObject* caster, bool hideShadow);
    // Drops every caster and the texture, back to idle; caster objects return to "Character".
    void RemoveShadowCasterList();
    void SetTexturePropertyDirty() { m_TextureDirty = true; }
    void _SetLightObject(engine::SceneObject* light);

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    static void ResetClassState() { s_Instance.Reset(); }

  private:
    void RebuildShadowTexture();
    void FollowLight();

    static engine::Handle<ShadowProjectorModule> s_Instance;
};
