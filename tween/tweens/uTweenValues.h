#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Transform.h"
#include "tween/base/uTweener.h"

namespace Brenlow {

// A float held for readers (the per-sample callback tells of each new value).
class uTweenFloat : public uTweenValue<float> {
  public:
    static uTweenFloat* Begin(engine::SceneObject* go, float from, float to, float duration, float delay);

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

// A 3-vector held for readers.
class uTweenVector3 : public uTweenValue<engine::Vector3> {
  public:
    static uTweenVector3* Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                                float duration, float delay);

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

// The object's position relative to its parent.
class uTweenLocalPosition : public uTweenValue<engine::Vector3> {
  public:
    static uTweenLocalPosition* Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                                      float duration = 1, float delay = 0);
    engine::Vector3 value() const override { return Owner().GetTransform().LocalPosition(); }
    void SetValue(const engine::Vector3& v) override { Owner().GetTransform().SetLocalPosition(v); }

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

// The object's world position.
class uTweenWorldPosition : public uTweenValue<engine::Vector3> {
  public:
    static uTweenWorldPosition* Begin(engine::SceneObject* go, engine::Vector3 from, engine::Vector3 to,
                                      float duration = 1, float delay = 0);
    engine::Vector3 value() const override { return Owner().GetTransform().Position(); }
    void SetValue(const engine::Vector3& v) override { Owner().GetTransform().SetPosition(v); }

  protected:
    void OnSample(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

}  // namespace Brenlow
