#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// The carousel's slide directions: 0 toward the left neighbour, 1 toward the right one; 2 and 3
// select no neighbour.
enum class SlideType { Left = 0, Right = 1, Up = 2, Down = 3 };

// A page of the 3D carousel: on a slide it glides over 0.3 s, linearly, to the world position, the
// world rotation and the "_EmissionColor" of the neighbour it was sent to, as they were when the
// slide began. Requests that come while it glides are dropped.
class ScrollViewItem : public engine::Component {
  public:
    struct Neighbor {
        engine::Handle<engine::SceneObject> left;
        engine::Handle<engine::SceneObject> right;
    };
    Neighbor neighbor;

    // Throws engine::Error when no target was ever chosen or a page has no renderer.
    void StartMove(SlideType slideType);
    bool IsSliding() const { return isSliding; }

    static constexpr float kDuration = 0.3f;

  private:
    engine::Handle<engine::SceneObject> slideTarget;
    bool isSliding = false;
    engine::Vector3 targetPosition;
    engine::Quaternion targetRotation;
    engine::Color targetColor;
};
