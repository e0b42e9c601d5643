#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"

namespace engine::lua {
class Registrar;
}

// Tolerant float comparisons (strict: a difference equal to the tolerance is no match).
class FloatCompareUtil {
  public:
    static constexpr float kTolerance = 0.01f;
    static bool IsNearlyEqual(float a, float b) { return IsNearlyEqual(a, b, kTolerance); }
    static bool IsNearlyEqual(float a, float b, float tolerance);
    // A tolerance below 0 is replaced by 0.01; x is tested first.
    static bool IsNearlyEqual(const engine::Vector2& a, const engine::Vector2& b, float tolerance);
};

// Holds the scene's ambient light at AmbientColor every frame; saves the colour it found when
// enabled and, with ResetWhenDisable, puts it back when disabled.
class EnvLightingUpdater : public engine::Component {
  public:
    engine::Color AmbientColor = engine::Color::white;
    bool ResetWhenDisable = false;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    engine::Color saved_;
};

// A holder of the object to highlight, for scripts; no behaviour of its own.
class HighLightHelper : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> highlight_obj;
};

void HighLightHelperWrap(engine::lua::Registrar& r);
