#pragma once
#include "engine/base/Event.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

// A pan with one or two fingers (by default). Travel is the sum of the lengths of the movements of
// Location; the pan is recognised on the movement that brings it to minPanDistanceCm (inclusive),
// then reports every further movement, and completes when its last finger lifts. A finger joining
// or leaving moves Location without counting as movement. The minimum may change at run time.
class PanRecognizer : public GestureRecognizer {
  public:
    explicit PanRecognizer(float minPanDistanceCm = 0.5f, int minTouches = 1, int maxTouches = 2)
        : GestureRecognizer(minTouches, maxTouches), minPanDistanceCm(minPanDistanceCm) {}

    float minPanDistanceCm;

    // First at the minimum travel, then on every movement; DeltaTranslation is the movement.
    Event<PanRecognizer&> recognized;
    // The last finger of a recognised pan lifted; Location is where the fingers lifted.
    Event<PanRecognizer&> completed;

    double TravelCentimetres(double pixelsPerCentimetre) const { return travel_ / pixelsPerCentimetre; }

  protected:
    void Process(const GestureFrame& frame) override;
    void Reset() override;

  private:
    Vector2 previous_;
    double travel_ = 0;  // pixels
};

}  // namespace engine
