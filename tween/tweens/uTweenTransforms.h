#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tween/base/uTweener.h"

namespace Brenlow {

// A UI element's anchored position (a plain transform's local x and y without a rect transform).
class uTweenPosition : public uTweenValue<engine::Vector2> {
  public:
    static uTweenPosition* Begin(engine::SceneObject* go, engine::Vector2 from, engine::Vector2 to,
                                 float duration = 1, float delay = 0);
    engine::Vector2 value() const override;
    void SetValue(const engine::Vector2& v) override;

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

// The object's local rotation as Euler angles, each angle moved on its own (so a turn past 360
// degrees turns more than once).
class uTweenRotation : public uTweenValue<engine::Vector3> {
  public:
    static uTweenRotation* Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                                 float duration = 1, float delay = 0);
    engine::Vector3 value() const override { return Owner().GetTransform().LocalEulerAngles(); }
    void SetValue(const engine::Vector3& v) override { Owner().GetTransform().SetLocalEulerAngles(v); }

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

// The object's local scale.
class uTweenScale : public uTweenValue<engine::Vector3> {
  public:
    static uTweenScale* Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                              float duration = 1, float delay = 0);
    engine::Vector3 value() const override { return Owner().GetTransform().LocalScale(); }
    void SetValue(const engine::Vector3& v) override { Owner().GetTransform().SetLocalScale(v); }

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

// The colour of the object's UI graphic (stored only when it has none).
class uTweenColor : public uTweenValue<engine::Color> {
  public:
    static uTweenColor* Begin(engine::SceneObject* go, engine::Color from, engine::Color to,
                              float duration = 1, float delay = 0);
    engine::Color value() const override;
    void SetValue(const engine::Color& v) override;

  protected:
    void OnSample(float factor, bool) override { SetValue(engine::Color::LerpUnclamped(from, to, factor)); }
};

// The value of the object's slider (stored only when it has none); listeners hear each change.
class uTweenSlider : public uTweenValue<float> {
  public:
    static uTweenSlider* Begin(engine::SceneObject* go, float from, float to, float duration = 1,
                               float delay = 0);
    float value() const override;
    void SetValue(const float& v) override;

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

// A number counted up or down in the object's text, shown with `digits` decimals.
class uTweenText : public uTweenValue<float> {
  public:
    int digits = 0;
    static uTweenText* Begin(engine::SceneObject* go, float from, float to, float duration = 1,
                             float delay = 0);
    void SetValue(const float& v) override;

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

}  // namespace Brenlow
