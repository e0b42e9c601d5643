#pragma once
#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

// A graphic covering its rect in one colour except for a rectangular hole over a target; with
// IsHollowEvent on, touches inside the target pass through to what lies below.
class HollowOutMask : public engine::MaskableGraphic, public engine::RaycastFilter {
  public:
    static constexpr float Sqrt2 = 1.41421353816986f;

    void SetTarget(engine::RectTransform* target);
    void OnUpdate() override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;

    engine::Vector2 HoleMin() const { return _holeMin; }
    engine::Vector2 HoleMax() const { return _holeMax; }

    bool IsHollowEvent = false;

  protected:
    void BuildMesh(engine::VertexList& vertices) override;

  private:
    void RefreshHole();
    void SetHole(engine::Vector2 min, engine::Vector2 max);

    engine::Handle<engine::RectTransform> m_Target;
    bool m_bAutoRefresh = false;
    engine::Vector2 _holeMin;
    engine::Vector2 _holeMax;
};
