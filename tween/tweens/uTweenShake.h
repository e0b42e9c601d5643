#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Transform.h"
#include "tween/base/uTweener.h"

namespace Brenlow {

enum class ShakeType : int32_t { Position = 0, Rotation = 1, Scale = 2 };
enum class ShakeSpace : int32_t { World = 0, Self = 1 };

// Shakes its own object around its base placement, remembered at the first use of the target:
// each sample draws an offset within (1 - factor) times the limit on each axis from the shared
// random source, so a finished shake leaves the object exactly at its base.
class uTweenShake : public uTweener {
  public:
    static uTweenShake* Begin(engine::SceneObject* go, engine::Vector3 limit, float duration = 1,
                              float delay = 0);

    engine::Vector3 limit;
    ShakeSpace space = ShakeSpace::Self;
    int32_t shakeType = static_cast<int32_t>(ShakeType::Position);  // any other number than 0 and 2 rotates

    void SetShakeType(int32_t type) { shakeType = type; }
    engine::Transform* target();
    engine::Vector3 value() const { return value_; }
    void SetValue(const engine::Vector3& offset);

    engine::Vector3 baseLocalPosition, baseWorldPosition, baseLocalScale, baseLocalAngles, baseWorldAngles;

  protected:
    void OnSample(float factor, bool) override;

  private:
    engine::Handle<engine::Transform> target_;
    bool rectChecked_ = false;
    engine::Handle<engine::RectTransform> rect_;
    engine::Vector3 value_;
};

}  // namespace Brenlow
