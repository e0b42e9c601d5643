#pragma once
#include <functional>

#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class SceneObject;

// A colour tween on a graphic's object: from a colour to a colour over a duration of game time
// (the scaled frame time), written into the object's graphic each frame, with an action run once
// when the tween reaches its end. An object has one: starting it again restarts it from its own
// start colour and keeps the action until the caller sets another.
class TweenColor : public UiBehaviour {
  public:
    // The object's tween (added when it has none), started from `from` now.
    static TweenColor* Begin(SceneObject& object, Color from, Color to, float duration);

    void Play();
    bool IsPlaying() const { return playing_; }

    Color from;
    Color to;
    float duration = 0;
    std::function<void()> onFinished;

    void OnUpdate() override;

  private:
    static constexpr float kEndMargin = 1e-5f;
    void Apply(float t);

    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace engine
