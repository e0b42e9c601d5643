#pragma once
#include "engine/base/Event.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/math/Rect.h"

namespace engine {

// A press held still: recognised once when its fingers (any number with requiredTouches −1, else
// exactly that many) have been down `duration` seconds of game time (inclusive) without any of
// them moving more than allowableMovementCm from where it went down; moving further fails it
// until the fingers lift.
class LongPressRecognizer : public GestureRecognizer {
  public:
    explicit LongPressRecognizer(float duration = 0.5f, float allowableMovementCm = 1.0f,
                                 int requiredTouches = -1)
        : GestureRecognizer(requiredTouches < 0 ? 1 : requiredTouches, requiredTouches),
          duration(duration),
          allowableMovementCm(allowableMovementCm),
          requiredTouches(requiredTouches) {}

    float duration;
    float allowableMovementCm;
    int requiredTouches;

    Event<LongPressRecognizer&> recognized;

  protected:
    void Process(const GestureFrame& frame) override;

  private:
    float startTime_ = 0;
};

// Touches over a screen rectangle (pixels from the bottom left, fixed when made): entered when the
// first finger goes down inside it, exited when the last of its fingers lifts. Fingers that go down
// outside are not its own.
class AnyTouchRecognizer : public GestureRecognizer {
  public:
    explicit AnyTouchRecognizer(const Rect& frame) : GestureRecognizer(1, -1), frame_(frame) {}

    const Rect& Frame() const { return frame_; }
    Event<AnyTouchRecognizer&> entered;
    Event<AnyTouchRecognizer&> exited;

  protected:
    void Process(const GestureFrame& frame) override;
    // Follows only the fingers that go down inside the frame.
    GestureFrame Inside(const GestureFrame& frame, std::vector<Touch>& kept) const;

    Rect frame_;
};

// A touch pad over a screen rectangle: recognised on every movement of its fingers' mean position
// (the first finger down inside the rectangle starts it), completed when the last finger lifts.
class TouchPadRecognizer : public AnyTouchRecognizer {
  public:
    explicit TouchPadRecognizer(const Rect& frame) : AnyTouchRecognizer(frame) {}

    Event<TouchPadRecognizer&> recognized;
    Event<TouchPadRecognizer&> completed;

  protected:
    void Process(const GestureFrame& frame) override;
};

}  // namespace engine
