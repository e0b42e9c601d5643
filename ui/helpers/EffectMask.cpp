/*
 * Clips an effect's graphics to the rect masks above it each frame and, once the animation gate
 * opens, sets up its particles and the mask's image. OnUpdate drives this: it walks up the
 * ancestors, collects mask, animator and canvas, and hands one stencil value to both
 * SetUpParticles and ApplyMaskMaterial, so the two sides of the stencil test agree. OnEnable
 * rearms the set-up; OnDisable undoes the scaling with scaleFactor, which stays fixed once
 * finished is set.
 */
#include "ui/helpers/EffectMask.h"

#include <algorithm>
#include <unordered_set>

#include "engine/anim/Animator.h"
#include "engine/assets/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "resources/facade/ResourceManager.h"

namespace {
// The stencil comparisons in the engine's numbering.
constexpr float kCompareEqual = 3;
constexpr float kCompareAlways = 8;
// An all-zero rect stands for "no mask met yet in this walk", so the first mask's rect is taken
// whole instead of being intersected.
bool IsZero(const engine::Rect& r) {
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
}
}  // namespace

engine::SceneObject* EffectMask::MaskObject() const {
    return maskObject.Get();
}

void EffectMask::OnEnable() {
    finished = false;
    animationReady = false;
    // Without this, a later disable could divide the scale of objects that the new enable never
    // scaled.
    scaledObjects.clear();
}

void EffectMask::OnUpdate() {
    if (finished) return;
    engine::SceneObject* parent = Owner().ParentObject();
    if (!parent) return;
    // A width of 250 gives 2.5; without a RectTransform the factor keeps its last value, 1 from
    // creation.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform()))
        scaleFactor = rect->LocalRect().width / 100;

    const std::vector<engine::MaskableGraphic*> graphics =
        Owner().FindAllInChildren<engine::MaskableGraphic>(true);
    engine::Animator* animated = nullptr;
    engine::Canvas* canvas = nullptr;
    // The walk starts at the parent, so a mask on the effect's own object does not count.
    // maskObject is replaced at each mask and ends as the outermost one, while animated and canvas
    // keep their first hit, the nearest.
    for (engine::SceneObject* a = parent; a; a = a->ParentObject()) {
        engine::RectMask* mask = a->Get<engine::RectMask>();
        if (mask) {
            maskObject.Reset(a);
            maskMaterialApplied = false;
            maskFound = true;
        }
        if (!animated) animated = a->Get<engine::Animator>();
        if (!canvas) canvas = a->Get<engine::Canvas>();
        if (maskFound) {
            if (engine::SceneObject* m = maskObject.Get(); m && m->Get<engine::RectMask>()) {
                engine::RectMask* own = m->Get<engine::RectMask>();
                engine::Canvas* space = engine::Canvas::Of(own->GetTransform());
                const engine::Rect r = own->OwnRectIn(space ? space->SortingCanvas() : nullptr);
                clipRect = IsZero(clipRect) ? r : IntersectRect(clipRect, r);
            }
            maskFound = false;
        }
        const bool masked = maskObject.Get() != nullptr;
        // Clips are written at every level of the walk; those written at the topmost ancestor
        // stand.
        for (engine::MaskableGraphic* g : graphics)
            g->SetClip(masked, masked ? clipRect : engine::Rect(), false);
    }
    // Each frame starts again from no rect, so the clip follows masks that move or grow; a kept
    // rect could only shrink.
    clipRect = engine::Rect();

    // The whole part of normalizedTime counts finished passes, so 1.0 means the state on layer 0
    // has played once.
    const bool gateOpen =
        !animated || !animated->Enabled() || animated->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
    if (gateOpen) animationReady = true;
    if (!animationReady) return;
    finished = true;

    // A layer value of 3 gives the reference 5; without a canvas it is 0.
    const int stencil = canvas ? engine::SortingLayers::ValueOf(canvas->sortingLayerID) + 2 : 0;
    SetUpParticles(stencil);
    if (maskObject.Get()) ApplyMaskMaterial(stencil);
}

void EffectMask::SetUpParticles(int stencil) {
    const bool masked = maskObject.Get() != nullptr;
    std::unordered_set<const engine::SceneObject*> handled;
    for (engine::ParticleSystem* p : Owner().FindAllInChildren<engine::ParticleSystem>(true)) {
        engine::SceneObject& object = p->Owner();
        if (auto* renderer = object.Get<engine::ParticleSystemRenderer>())
            if (std::shared_ptr<engine::Material> material = renderer->GetMaterial()) {
                material->SetFloat("_StencilComp", masked ? kCompareEqual : kCompareAlways);
                material->SetFloat("_Stencil", static_cast<float>(stencil));
            }
        // Two particle systems on one object would otherwise scale it twice, by 2.5 and again by
        // 2.5. The material values come before this check because writing them again changes
        // nothing.
        if (!handled.insert(&object).second) continue;
        // A zero width would collapse the objects beyond repair: they keep their scale.
        if (maskMode == MaskMode::ScaleByWidth && scaleFactor != 0) {
            engine::Transform& t = object.GetTransform();
            t.SetLocalScale(t.LocalScale() * scaleFactor);
            scaledObjects.emplace_back(&object);
        }
    }
}

void EffectMask::ApplyMaskMaterial(int stencil) {
    engine::SceneObject* target = maskObject.Get();
    auto makeMaterial = [stencil]() -> std::shared_ptr<engine::Material> {
        auto source = ClientFramework::ResourceManager::LoadFromLocalRes<engine::Material>(kMaskMaterialPath);
        if (!source) return nullptr;
        // The reference goes into a copy, so the loaded asset keeps its own value.
        auto copy = engine::Material::CopyOf(*source);
        copy->SetFloat("_Stencil", static_cast<float>(stencil));
        return copy;
    };
    engine::Image* image = target->Get<engine::Image>();
    if (!image) {
        image = target->Add<engine::Image>();
        if (!image) return;
        // The added image is there for the stencil and must not catch pointer input.
        image->raycastTarget = false;
        image->SetMaterial(makeMaterial());
        maskMaterialApplied = true;
    } else if (!maskMaterialApplied) {
        maskMaterialApplied = true;
        image->SetMaterial(makeMaterial());
    }
}

void EffectMask::OnDisable() {
    if (maskMode == MaskMode::KeepScale) return;
    // Entries exist only where the factor was not zero, so the division is defined; objects
    // destroyed since then are skipped through their handles.
    for (const auto& h : scaledObjects)
        if (engine::SceneObject* o = h.Get()) {
            engine::Transform& t = o->GetTransform();
            t.SetLocalScale(t.LocalScale() / scaleFactor);
        }
}

bool EffectMask::RectsOverlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rects that only share an edge do not overlap.
    return b.x < a.x + a.width && a.x < b.x + b.width && b.y < a.y + a.height && a.y < b.y + b.height;
}

// For example, (0, 0, 100, 100) and (50, 20, 100, 50) give corners (50, 20) and (100, 70), so (50,
// 20, 50, 50). Without a common area the result is a.
engine::Rect EffectMask::IntersectRect(const engine::Rect& a, const engine::Rect& b) {
    if (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height) return a;
    if (!RectsOverlap(a, b)) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}
