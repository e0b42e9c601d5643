#pragma once
#include "engine/base/Event.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

// A tap with one finger: recognised when the finger lifts no later than maxDuration seconds of
// game time after it went down (inclusive) and never moved more than maxDeltaMovementCm from where
// it went down along either screen axis (moving out and back still fails). A second finger, a
// cancelled touch or either limit exceeded fails the tap until the finger lifts.
class TapRecognizer : public GestureRecognizer {
  public:
    explicit TapRecognizer(float maxDuration = 0.5f, float maxDeltaMovementCm = 1.0f)
        : GestureRecognizer(1, 1), maxDuration(maxDuration), maxDeltaMovementCm(maxDeltaMovementCm) {}

    float maxDuration;
    float maxDeltaMovementCm;

    // Location is where the finger lifted, StartLocation where it went down.
    Event<TapRecognizer&> recognized;

  protected:
    void Process(const GestureFrame& frame) override;

  private:
    float startTime_ = 0;
};

}  // namespace engine
