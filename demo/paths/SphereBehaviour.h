#pragma once
#include <memory>

#include "demo/paths/SplinePathMover.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"

// Sends its object along a random path at speed 15, appending a random point every 1.6 seconds,
// and logs the speed it measured every frame.
class SphereBehaviour : public engine::Component {
  public:
    void OnStart() override;
    void OnUpdate() override;
    const SplinePathMover* Mover() const { return mover_.get(); }
    const PathPointList& ControlPoints() const { return controlPoints_; }

  private:
    engine::Routine ExtendPath();
    static PathPointRef RandomPoint();

    std::unique_ptr<SplinePathMover> mover_;
    engine::Vector3 previousPosition_;
    PathPointList controlPoints_;
};
