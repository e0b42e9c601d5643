#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"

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

namespace engine {
class Camera;
struct Bounds;
}  // namespace engine

// An on-screen clock: the game time since start-up with two decimals, as a label at x 10, y 10,
// 300 by 50 pixels from the top left, font size 30, colour (0, 1, 1, 1).
class Clock : public engine::Component {
  public:
    void OnCreate() override;
    void OnGuiPass() override;

    engine::Rect rect{10, 10, 300, 50};
    int fontSize = 0;
    engine::Color textColor = engine::Color::white;
};

// Fits an orthographic shadow camera around a world-space box; the camera's rotation is set by
// the caller.
class ShadowCameraFitter {
  public:
    // The camera goes to the box's centre and back along its view until the whole box lies in
    // front of it; the view's half height and width cover the box's corners (size 1 and aspect 1
    // when the box has no height in the camera's view), the near plane at 0, the far plane at the
    // box's depth (0.1 when it has none).
    static void FitToBounds(const engine::Bounds& box, engine::Camera& camera);
};
