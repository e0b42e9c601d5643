#pragma once
#include <array>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace engine {
class Material;
class RectTransform;
}  // namespace engine

// The tutorial's full-screen overlay with a circular opening: its image's material receives the
// opening's centre ("_Center", canvas units) and radius ("_Radius"). FocusTarget centres the
// opening on the target rect, opens it over the whole canvas and shrinks it onto the target; as the
// image's click filter it lets clicks inside the target through while IsHollowEvent is set.
class TutorialCircle : public engine::Component, public engine::RaycastFilter {
  public:
    engine::Handle<engine::RectTransform> _targetRect;
    bool IsHollowEvent = false;
    float MaxRadius = 200;
    float AnimTime = 0.3f;

    void FocusTarget();
    void RefreshCenter();
    void HideCirlce();

    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;
    void OnCreate() override;

    // What tests read.
    const std::shared_ptr<engine::Material>& Material() const { return _material; }
    float CurrentRadius() const { return _currentRadius; }
    float TargetRadius() const { return _targetRadius; }

  private:
    engine::RectTransform* _GetCanvasRect() const;
    engine::Vector2 _ToCanvasLocal(const engine::Vector3& world) const;
    engine::Routine _AnimRadius();
    bool TargetScaledAway() const;

    std::array<engine::Vector3, 4> _cornerBuffer{};
    float _targetRadius = 0;
    std::shared_ptr<engine::Material> _material;
    float _currentRadius = 0;
    float _radiusVelocity = 0;
};
