#pragma once
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class GestureRecognizer;

// The recognisers that see the touches, in the order they were added. The input system runs the
// kit once a frame in its input phase; recognisers raise their events during that processing, on
// the main thread. Distances in centimetres are pixels divided by the screen's pixels per
// centimetre (its dots per inch / 2.54; kDefaultDpi when the platform reports none).
class GestureKit {
  public:
    static constexpr float kDefaultDpi = 160.0f;

    // A recogniser added again stays once; it starts with the next finger that goes down.
    void Add(std::shared_ptr<GestureRecognizer> recognizer);
    // Removes it and makes it forget its fingers; removing one that is not there logs a warning.
    void Remove(const std::shared_ptr<GestureRecognizer>& recognizer);
    bool Contains(const GestureRecognizer& recognizer) const;
    size_t Count() const { return recognizers_.size(); }

    // While disabled no recogniser sees touches; disabling makes them forget their fingers.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    static double PixelsPerCentimetre();

    // One frame of touches at game time now (called by the input system).
    void Process(const std::vector<Touch>& touches, float now);

  private:
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool enabled_ = true;
};

}  // namespace engine
