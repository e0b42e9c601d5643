#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

// Keeps a world-space HP bar over the 3D object it is a child of: late in every frame it takes the
// main camera's rotation, stands at its parent's position plus an offset, and scales itself so its
// size on screen changes slowly with distance (d^0.4) and not with its ancestors' scale.
class HpBarFollow3DNorrel : public engine::Component {
  public:
    float ExtraScale = 1;

    void SetTransformOffset(const engine::Vector3& offset) { offset_ = offset; }
    const engine::Vector3& TransformOffset() const { return offset_; }

    // The scale for a camera distance and the scale the ancestors give; none (0) when they give
    // none that can be divided by.
    static float ScaleFor(float distance, float ancestorScale, float extraScale);

    void OnLateUpdate() override;

  private:
    engine::Vector3 offset_;
};
