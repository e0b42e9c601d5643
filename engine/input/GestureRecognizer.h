#pragma once
#include <vector>

#include "engine/base/Object.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the gesture kit hands its recognisers each frame.
struct GestureFrame {
    const std::vector<Touch>& touches;  // this frame's touches, ended ones included
    double pixelsPerCentimetre;
    float now;  // game time, seconds
};

class SceneObject;

// The base of the gesture recognisers of the kit. A recogniser follows up to MaxTouches fingers
// that go down while it is registered (later fingers are not its own) and reports through its own
// events, which run during the kit's processing on the main thread. Positions are pixels from the
// bottom left of the screen.
class GestureRecognizer {
  public:
    enum class State { Possible, Recognized, Failed };

    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    State GetState() const { return state_; }
    int MinTouches() const { return minTouches_; }
    int MaxTouches() const { return maxTouches_; }
    // Fingers followed now (those lifting in this frame included).
    int TouchCount() const { return static_cast<int>(tracked_.size()); }
    // Mean of the followed fingers' positions where they went down.
    Vector2 StartLocation() const { return startLocation_; }
    // Mean of the followed fingers' current positions (at lifting, where they lifted).
    Vector2 Location() const { return location_; }
    // Movement of Location in this frame.
    Vector2 DeltaTranslation() const { return delta_; }
    // Whether the gesture's first finger went down over a UI element (the UI event system's hit
    // there), and the element that blocks it: none when nothing was hit or when the element's name
    // is on the kit's exclusion list (over UI, yet blocking nothing).
    bool BeganOverUi() const { return beganOverUi_; }
    SceneObject* BlockingElement() const { return blocking_.Get(); }

    // Limits are inclusive to within this much, so that a value exactly at a limit counts despite
    // unit conversions and float time.
    static constexpr double kLimitAllowance = 1e-6;

  protected:
    GestureRecognizer(int minTouches, int maxTouches) : minTouches_(minTouches), maxTouches_(maxTouches) {}

    friend class GestureKit;
    virtual void Process(const GestureFrame& frame) = 0;
    // Forgets the fingers and goes back to Possible (registration, removal, the end of a gesture).
    virtual void Reset();

    struct Tracked {
        int fingerId;
        Vector2 start;
        Vector2 position;
        bool ended = false;
        bool cancelled = false;
    };
    struct TrackResult {
        bool began = false;  // a followed finger went down
        bool ended = false;  // a followed finger lifted or was cancelled
        bool extra = false;  // a finger beyond MaxTouches went down
    };
    // Follows this frame's touches and updates the locations (DeltaTranslation is left to the
    // recogniser, which knows when the set of fingers changed).
    TrackResult Track(const GestureFrame& frame);
    bool AllEnded() const;
    void DropEnded();
    Vector2 MeanPosition(bool activeOnly) const;

    std::vector<Tracked> tracked_;
    bool beganOverUi_ = false;
    Handle<SceneObject> blocking_;
    State state_ = State::Possible;
    Vector2 startLocation_;
    Vector2 location_;
    Vector2 delta_;

  private:
    int minTouches_;
    int maxTouches_;
};

}  // namespace engine
