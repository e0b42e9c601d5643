#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A tween chain: tweens placed on one time line, played as one tween. Appended tweens follow one
// another, joined ones start with the last appended, inserted ones start at a given time; each
// runs its own delay and one loop of its duration. A tween placed in a sequence leaves the
// runner: the sequence alone drives it, and its own completion runs when the sequence passes its
// end. The sequence's ease, loops and completion apply to the whole chain. Tweens are placed
// before the sequence starts (on the runner's next tick); later placements are refused (logged).
class Sequence final : public Tween {
  public:
    Sequence();

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float at, const std::shared_ptr<Tween>& tween);
    // Adds time with nothing running after the last appended tween.
    Sequence& AppendInterval(float seconds);
    size_t Count() const { return members_.size(); }

  protected:
    void Apply(float eased) override;

  private:
    struct Member {
        double start;
        std::shared_ptr<Tween> tween;
    };
    bool Place(double at, const std::shared_ptr<Tween>& tween);

    std::vector<Member> members_;
    double end_ = 0;        // where the next appended tween starts
    double lastStart_ = 0;  // where the last appended tween started
    bool placedAny_ = false;
};

}  // namespace engine
