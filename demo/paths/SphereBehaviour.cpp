/*
 * Builds a random ten-point spline at start and moves the object along it each frame, while a
 * routine keeps lengthening the path. OnStart must come first, since OnUpdate and the routine both
 * use mover_ without a check. The mover copies the list, so points appended later do not show in
 * controlPoints_.
 */
#include "demo/paths/SphereBehaviour.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

PathPointRef SphereBehaviour::RandomPoint() {
    const int x = engine::Random::Range(-50, 50);
    const int y = engine::Random::Range(-50, 50);
    const int z = engine::Random::Range(-50, 50);
    return std::make_shared<PathControlPoint>(engine::Vector3(float(x), float(y), float(z)));
}

void SphereBehaviour::OnStart() {
    controlPoints_.clear();
    for (int i = 0; i < 10; ++i)
        controlPoints_.push_back(RandomPoint());
    mover_ = std::make_unique<SplinePathMover>(controlPoints_);
    StartRoutine(ExtendPath());
}

engine::Routine SphereBehaviour::ExtendPath() {
    for (;;) {
        engine::WaitSeconds wait(1.6f);
        co_await wait;
        mover_->AddControlPoint(RandomPoint());
    }
}

void SphereBehaviour::OnUpdate() {
    const engine::Vector3 position = mover_->Move(engine::Clock::Delta(), 15.0f);
    // Distance since the last frame over the frame's time: 0.3 units in 0.02 seconds logs 15.
    const float measured = (position - previousPosition_).magnitude() / engine::Clock::Delta();
    engine::Log::Info("speed is  " + engine::ToText(engine::FormatArg(measured)));
    previousPosition_ = position;
    GetTransform().SetPosition(position);
}
