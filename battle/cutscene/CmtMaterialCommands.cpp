/*
 * Changes the materials on an actor's model while a command runs, by ramping shader floats,
 * swapping the materials its markers name, or replacing whole material arrays. Init must run
 * before Play: it collects the renderers and zeroes the ramp's time, or saves the arrays to be
 * restored. In the ramping commands Play writes the start value, OnUpdate blends by the factor
 * from StepRamp, and Stop writes the end value. Renderers are held through handles, so one that is
 * gone by then is skipped.
 */
#include "battle/cutscene/CmtMaterialCommands.h"

#include <algorithm>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "device/materials/MaterialTool.h"
#include "device/timers/FrameActionModule.h"
#include "engine/math/Mathf.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

namespace {

template <class T>
std::vector<engine::Handle<T>> HandlesOf(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

// Uses the time from before this frame's delta is added, so the first call after Init sees 0. With
// Start 1, End 4, FirstTime 0.5 and ThirdTime 0.5, e is 2.5, and an elapsed 1.5 gives (1.5 - 0.5)
// / (2.5 - 0.5) = 0.5. Both bounds are strict, so if e is not above FirstTime the division is
// never reached.
float CmtMaterialRamp::StepRamp() {
    const float e = End - Start - ThirdTime;
    const float t = m_fElapsed;
    m_fElapsed += engine::Clock::Delta();
    if (FirstTime < t && t < e) return std::clamp((t - FirstTime) / (e - FirstTime), 0.0f, 1.0f);
    return -1;
}

engine::SceneObject& CmtMaterialRamp::ActorNode(MaterialAnimTarget target) const {
    return (target != MaterialAnimTarget::Owner ? RequireTarget() : RequireOwner()).Owner();
}

void CmtMaterialAnim::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_kBlock.Clear();
    m_kRenderers = HandlesOf(ActorNode(m_eTarget).FindAllInChildren<engine::SkinnedMeshRenderer>());
    m_fElapsed = 0;
}

void CmtMaterialAnim::Play() {
    CmtBase::Play();
    for (const auto& r : m_kRenderers)
        if (engine::SkinnedMeshRenderer* renderer = r.Get())
            WriteBlock(*renderer, [&](engine::MaterialPropertyBlock& b) {
                for (const CmtMaterialProperty& p : Propertys)
                    b.SetFloat(p.ShaderProperty, p.StartValue);
            });
}

void CmtMaterialAnim::OnUpdate() {
    if (!Running()) return;
    const float u = StepRamp();
    // Outside the window nothing is written, so the blocks keep the value they were last given.
    if (u < 0) return;
    for (const auto& r : m_kRenderers)
        if (engine::SkinnedMeshRenderer* renderer = r.Get())
            WriteBlock(*renderer, [&](engine::MaterialPropertyBlock& b) {
                for (const CmtMaterialProperty& p : Propertys)
                    b.SetFloat(p.ShaderProperty, engine::Mathf::Lerp(p.StartValue, p.EndValue, u));
            });
}

void CmtMaterialAnim::Stop(bool force) {
    CmtBase::Stop(force);
    for (const auto& r : m_kRenderers)
        if (engine::SkinnedMeshRenderer* renderer = r.Get())
            WriteBlock(*renderer, [&](engine::MaterialPropertyBlock& b) {
                // The window closes before the factor reaches 1, so the exact end value is written
                // here, also after an early stop.
                for (const CmtMaterialProperty& p : Propertys)
                    b.SetFloat(p.ShaderProperty, p.EndValue);
            });
}

void CmtReplaceMat::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_kBlock.Clear();
    const std::vector<CmtReplaceMaterial*> markers =
        ActorNode(m_eTarget).FindAllInChildren<CmtReplaceMaterial>();
    m_kMarkers = HandlesOf(markers);
    m_kRenderers.clear();
    // Adds one entry per marker, even for a node without a renderer, because Play and Stop pair
    // the two lists by index.
    for (CmtReplaceMaterial* m : markers)
        m_kRenderers.emplace_back(m->Owner().Get<engine::SkinnedMeshRenderer>());
    m_fElapsed = 0;
}

void CmtReplaceMat::Play() {
    CmtBase::Play();
    for (size_t i = 0; i < m_kMarkers.size(); ++i) {
        engine::SkinnedMeshRenderer* renderer = m_kRenderers[i].Get();
        CmtReplaceMaterial* marker = m_kMarkers[i].Get();
        if (!renderer || !marker) continue;
        renderer->SetSharedMaterial(marker->Replace);
        if (!ShaderProperty.empty())
            WriteBlock(*renderer,
                       [&](engine::MaterialPropertyBlock& b) { b.SetFloat(ShaderProperty, StartValue); });
    }
}

void CmtReplaceMat::OnUpdate() {
    // Without a ShaderProperty the command is a plain swap, and the ramp's time is not advanced.
    if (!Running() || ShaderProperty.empty()) return;
    const float u = StepRamp();
    if (u < 0) return;
    for (const auto& r : m_kRenderers)
        if (engine::SkinnedMeshRenderer* renderer = r.Get())
            WriteBlock(*renderer, [&](engine::MaterialPropertyBlock& b) {
                b.SetFloat(ShaderProperty, engine::Mathf::Lerp(StartValue, EndValue, u));
            });
}

void CmtReplaceMat::Stop(bool force) {
    CmtBase::Stop(force);
    for (size_t i = 0; i < m_kMarkers.size(); ++i) {
        engine::SkinnedMeshRenderer* renderer = m_kRenderers[i].Get();
        CmtReplaceMaterial* marker = m_kMarkers[i].Get();
        if (!renderer || !marker) continue;
        if (!ShaderProperty.empty())
            WriteBlock(*renderer,
                       [&](engine::MaterialPropertyBlock& b) { b.SetFloat(ShaderProperty, EndValue); });
        renderer->SetSharedMaterial(marker->Orignal);
    }
}

void CmtReplaceMat2::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    ZarvoActorCtrl& owner = RequireOwner();
    m_iOwnerKey = owner.GetInstanceID();
    FrameActionModule* module = ZarvoCmtTimeLineCtrl::TimelineModule();
    m_bHasModule = module != nullptr;
    if (module) {
        // Held weakly: a restore left in the module must not reach a command destroyed since.
        engine::Handle<CmtReplaceMat2> self(this);
        module->RegisterKeyedAction(m_iOwnerKey, FrameActionModule::FrameActionGroup::ReplaceMaterial,
                                    [self] {
                                        if (CmtReplaceMat2* c = self.Get()) c->RestoreMaterials();
                                    });
    }
    // Filled after the registration above, not before: a replacement left over on this owner is
    // undone there, so the arrays saved here are the actor's own and not the leftover ones.
    m_kSavedMaterials.clear();
    for (engine::SkinnedMeshRenderer* r : owner.Owner().FindAllInChildren<engine::SkinnedMeshRenderer>())
        if (!r->Owner().Get<MatExcept>()) m_kSavedMaterials.emplace_back(r, r->SharedMaterials());
}

void CmtReplaceMat2::Play() {
    CmtBase::Play();
    for (const auto& [renderer, saved] : m_kSavedMaterials)
        if (engine::SkinnedMeshRenderer* r = renderer.Get()) r->SetSharedMaterials(Replace);
}

void CmtReplaceMat2::Stop(bool force) {
    CmtBase::Stop(force);
    // The module is used only if Init found one; otherwise no restore was registered under the
    // key, and RestoreMaterials has to be called directly.
    FrameActionModule* module = m_bHasModule ? ZarvoCmtTimeLineCtrl::TimelineModule() : nullptr;
    if (module)
        module->RunKeyedAction(m_iOwnerKey, FrameActionModule::FrameActionGroup::ReplaceMaterial);
    else
        RestoreMaterials();
    // Cleared after the restore, which reads it. From here a further restore changes nothing, and
    // Play replaces nothing until Init fills the list again.
    m_kSavedMaterials.clear();
}

void CmtReplaceMat2::RestoreMaterials() {
    for (const auto& [renderer, saved] : m_kSavedMaterials)
        if (engine::SkinnedMeshRenderer* r = renderer.Get()) r->SetSharedMaterials(saved);
}
