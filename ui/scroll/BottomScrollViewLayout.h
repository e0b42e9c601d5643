#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
class ScrollRect;
}  // namespace engine

// Shapes the children of a scroll view's content every frame: a child gets smaller and lower the
// farther it is, in the horizontal plane, from the anchor object (scale 1 at the anchor, 0.25 less
// per unit, 0.5 from two units on; 0.1 lower per unit), keeping the depth it had at the start.
class BottomScrollViewLayout : public engine::Component {
  public:
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::SceneObject> anchorObject;
    engine::Handle<engine::SceneObject> content;
    std::vector<engine::Vector3> startPositions;

    void OnStart() override;
    void OnUpdate() override;
};
