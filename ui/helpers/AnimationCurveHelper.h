#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// Bends a column of UI items (the active children) sideways: SetAnimationCurveData stacks them
// around the height of a reference object and records where they stand; from then on, each frame,
// every item is shifted across by positionCurve of its closeness to that line (0.5 on the line,
// 0 at five world units or more), whatever moves the items up and down meanwhile.
class AnimationCurveHelper : public engine::Component {
  public:
    engine::AnimationCurve positionCurve;

    void SetAnimationCurveData(engine::SceneObject* reference);
    void OpenDebugMode(bool on) { debugMode = on; }

    void OnUpdate() override;
    void OnDisable() override { isBending = false; }

    bool IsBending() const { return isBending; }
    const std::vector<engine::Vector2>& ItemPositions() const { return itemPositions; }

  private:
    void LayoutItems();
    void RecordItemPositions();
    void BendItems();
    float EvaluateOffset(float closeness) const { return positionCurve.Evaluate(closeness); }

    std::vector<engine::Handle<engine::SceneObject>> itemObjects;
    std::vector<engine::Vector2> itemPositions;
    float centerLineY = 0;
    bool debugMode = false;
    bool isBending = false;
    bool isNarrowScreen = false;
};
