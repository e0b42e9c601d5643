#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Transform.h"
#include "tween/base/uTweener.h"

namespace Brenlow {

// Carries an object along a quadratic (three points) or cubic (four points) Bezier curve as its
// factor runs: the target's position (relative to its parent, or in the world), or in UI
// placement the anchored position of its own rect, with the points given in screen pixels.
class uTweenBezier : public uTweener {
  public:
    static uTweenBezier* Begin(engine::SceneObject* go, bool isUIRT, float duration = 1, float delay = 0);

    engine::Handle<engine::Transform> target;
    std::shared_ptr<std::vector<engine::Vector3>> path;
    bool isWorld = false;
    bool isUIRT = false;
    float from = 0;
    float to = 1;

    void SetPath(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    void SetPath(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);
    // The point of the path at t (fewer than three points: an error).
    engine::Vector3 GetBezierPoint(float t) const;
    engine::Vector3 GetBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                   engine::Vector3 p3) const {
        return Cubic(t, p0, p1, p2, p3);
    }
    static engine::Vector3 GetBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                          engine::Vector3 p2) {
        return Quadratic(t, p0, p1, p2);
    }
    static engine::Vector3 Quadratic(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    static engine::Vector3 Cubic(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                 engine::Vector3 p3);

    engine::RectTransform* cachedRectTransform();
    float value() const { return value_; }
    void SetValue(float v);
    // The development drawing of the control points: there is no editor view here, so it draws
    // nothing.
    void OnDrawGizmos() {}

  protected:
    void StartStep() override;
    void OnSample(float factor, bool) override;

  private:
    void SetPathPoints(std::vector<engine::Vector3> points);
    float value_ = 0;
    engine::Handle<engine::RectTransform> rect_;
};

}  // namespace Brenlow
