#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/cutscene/CmtBase.h"
#include "engine/base/Object.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
}

// Whose model a material command changes (any value but Owner means the target).
enum class MaterialAnimTarget : int32_t { Owner = 0, Target = 1 };

// One float property of the model's materials and the two ends of its ramp.
struct CmtMaterialProperty {
    std::string ShaderProperty;
    float StartValue = 0;
    float EndValue = 0;
};

// The ramp of the material commands: the value set at play holds until FirstTime after play, then
// runs linearly to EndValue by ThirdTime before the command's end; stop writes EndValue. Values go
// through each renderer's property block, so the shared materials are never edited.
class CmtMaterialRamp : public CmtBase {
  public:
    float FirstTime = 0;
    float ThirdTime = 0;

  protected:
    // The ramp's factor for this frame (advancing the time), or a negative value outside its window.
    float StepRamp();
    // Reads the renderer's block, lets `set` change it, and writes it back.
    template <class F>
    void WriteBlock(engine::Renderer& renderer, F&& set) {
        renderer.GetPropertyBlock(m_kBlock);
        set(m_kBlock);
        renderer.SetPropertyBlock(m_kBlock);
    }
    // The actor's object: the target for any non-zero choice, else the owner.
    engine::SceneObject& ActorNode(MaterialAnimTarget target) const;

    float m_fElapsed = 0;
    engine::MaterialPropertyBlock m_kBlock;
};

// Animates float properties of every skinned mesh of the owner's (or the target's) model.
class CmtMaterialAnim : public CmtMaterialRamp {
  public:
    MaterialAnimTarget m_eTarget = MaterialAnimTarget::Owner;
    std::vector<CmtMaterialProperty> Propertys;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void OnUpdate() override;

  private:
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> m_kRenderers;
};

// Put on a model's node by its author: the material that a replacing command shows there, and the
// one it puts back.
class CmtReplaceMaterial : public engine::Component {
  public:
    std::shared_ptr<engine::Material> Orignal;
    std::shared_ptr<engine::Material> Replace;
    bool TakesHooks() const override { return false; }
};

// Swaps the materials that the model's markers name for the span, with an optional ramp of one
// float property; stop puts back the markers' originals.
class CmtReplaceMat : public CmtMaterialRamp {
  public:
    MaterialAnimTarget m_eTarget = MaterialAnimTarget::Owner;
    std::string ShaderProperty;
    float StartValue = 0;
    float EndValue = 0;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void OnUpdate() override;

  private:
    std::vector<engine::Handle<CmtReplaceMaterial>> m_kMarkers;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> m_kRenderers;
};

// Replaces the material arrays of every skinned mesh of the owner's model (nodes marked MatExcept
// are left alone). The restore is kept per owner in the timeline module, so a replacement that was
// never stopped is undone by the next one initialised on the same actor.
class CmtReplaceMat2 : public CmtBase {
  public:
    std::vector<std::shared_ptr<engine::Material>> Replace;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void RestoreMaterials();

    size_t SavedCount() const { return m_kSavedMaterials.size(); }

  private:
    using Saved = std::pair<engine::Handle<engine::SkinnedMeshRenderer>,
                            std::vector<std::shared_ptr<engine::Material>>>;
    std::vector<Saved> m_kSavedMaterials;
    bool m_bHasModule = false;
    int32_t m_iOwnerKey = 0;
};
