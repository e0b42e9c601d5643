#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// Keeps an effect shown in the UI inside the rect masks above it. Until its one-time set-up has
// run, each frame its maskable graphics are clipped to the intersection of those masks' rects.
// The set-up waits until the nearest animated ancestor's current state has played through once;
// then every particle material of the effect gets a stencil reference (the nearest canvas's
// sorting-layer value + 2) and comparison (equal under a mask, always without), and the outermost
// masking ancestor's image draws the reference with a copy of "Material/UI_PSMask". In ScaleByWidth
// mode the particle objects are also scaled by the effect's width / 100, undone when disabled.
class EffectMask : public engine::Component {
  public:
    enum class MaskMode : int32_t { ScaleByWidth = 0, KeepScale = 1 };
    MaskMode maskMode = MaskMode::ScaleByWidth;

    static constexpr const char* kMaskMaterialPath = "Material/UI_PSMask";

    void OnCreate() override { scaleFactor = 1; }
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    // What tests read.
    bool Finished() const { return finished; }
    float ScaleFactor() const { return scaleFactor; }
    engine::SceneObject* MaskObject() const;

    static engine::Rect IntersectRect(const engine::Rect& a, const engine::Rect& b);
    static bool RectsOverlap(const engine::Rect& a, const engine::Rect& b);

  private:
    void SetUpParticles(int stencil);
    void ApplyMaskMaterial(int stencil);

    bool finished = false;
    bool animationReady = false;
    float scaleFactor = 1;
    std::vector<engine::Handle<engine::SceneObject>> scaledObjects;
    bool maskMaterialApplied = false;
    engine::Rect clipRect;
    engine::Handle<engine::SceneObject> maskObject;
    bool maskFound = false;
};
