#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

// Places the popup it sits on beside a target UI object inside the screen: right of the target,
// left of it, above it or below it, the first side that needs no shift across that side; along
// the other axis it is shifted just enough to stay on the screen. Each call is a fresh placement.
class UIScreenAdapter : public engine::Component {
  public:
    // A point on the border of a box, by its offset from the centre (y grows upwards).
    enum class BoxPoint { Top, Bottom, TopLeft, TopRight };
    using ShiftTest = std::function<bool(engine::Vector2)>;
    struct PlacementRule {
        BoxPoint targetPoint;
        BoxPoint selfPoint;
        ShiftTest accept;
    };

    // Throws engine::Error (a script error for the caller) for a missing target, a popup without a
    // rect, or no canvas scaler above the popup.
    void AdaptScreen(engine::SceneObject* target);

    // The screen in canvas units, centred on the canvas root; computed on first use (a zero
    // rectangle counts as not computed yet).
    engine::Rect GetScreenRect();
    void PlaceBeside(engine::Transform& target, const engine::Rect& screen);
    static engine::Vector2 GetPointOffset(const engine::Rect& box, BoxPoint point);
    static engine::Vector2 GetShiftIntoScreen(const engine::Rect& screen, const engine::Rect& box);
    const std::vector<PlacementRule>& GetRules();

    engine::Handle<engine::Transform> root;
    engine::Rect screenRect;

  private:
    std::unique_ptr<std::vector<PlacementRule>> rules;
};
