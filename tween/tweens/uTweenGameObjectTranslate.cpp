/*
 * Carries a mover object from one scene object towards another. The Begin functions share
 * BeginMove, which places the mover at the from-object and stores the tween's settings, and the
 * OnSample overrides then compute each position. One aims straight at the target in the world, the
 * other at the target's place on screen as seen through the cameras.
 */
#include "tween/tweens/uTweenGameObjectTranslate.h"

#include "engine/render/Camera.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"

namespace Brenlow {

uTweenGameObjectTranslate* uTweenGameObjectTranslate::Begin(engine::SceneObject* mover,
                                                            engine::SceneObject* from,
                                                            engine::SceneObject* to, float duration,
                                                            float delay) {
    // BeginMove calls OnBegin before any sample it takes itself, so startPosition is already set
    // when a duration of zero or less jumps straight to the end.
    return BeginMove<uTweenGameObjectTranslate>(mover, from, to, duration, delay,
                                                "uTweenGameObjectTranslate");
}

void uTweenGameObjectTranslate::OnSample(float f, bool) {
    // An empty or destroyed to-object leaves the mover where it is.
    engine::SceneObject* target = to.Get();
    if (!target) return;
    // The target is read at every sample while the start stays fixed. With a start x of 0 and a
    // factor of 0.5, a target at x 10 gives 5; if it has moved to 20, the result is 10.
    const engine::Vector3 t = target->GetTransform().Position();
    SetPosition(startPosition + (t - startPosition) * f);
}

uTweenGameObject* uTweenGameObject::Begin(engine::SceneObject* mover, engine::SceneObject* from,
                                          engine::SceneObject* to, float duration, float delay) {
    return BeginMove<uTweenGameObject>(mover, from, to, duration, delay, "uTweenGameObject");
}

uTweenGameObjectTranslatePosToScreen* uTweenGameObjectTranslatePosToScreen::Begin(engine::SceneObject* mover,
                                                                                  engine::SceneObject* from,
                                                                                  engine::SceneObject* to,
                                                                                  float duration,
                                                                                  float delay) {
    // Sampling is inherited from uTweenGameObject; only the component type and the name used in
    // error messages differ.
    return BeginMove<uTweenGameObjectTranslatePosToScreen>(mover, from, to, duration, delay,
                                                           "uTweenGameObjectTranslatePosToScreen");
}

void uTweenGameObject::OnSample(float f, bool) {
    // Without a main camera, or with the objects gone, nothing moves.
    engine::SceneObject* target = to.Get();
    engine::SceneObject* start = from.Get();
    engine::Camera* main = engine::Camera::Main();
    if (!target || !start || !main) return;
    // The port's camera is cast to the engine type; the cast gives null when it is another type or
    // there is none.
    auto* ui = dynamic_cast<engine::Camera*>(shell::Port<shell::UiCameraPort>::Get().GetUICamera());
    const engine::Vector3 above = target->GetTransform().Position() + engine::Vector3(0, 1, 0);
    const engine::Vector3 screen = main->WorldToScreenPoint(above);
    // Without a UI camera the screen point itself is used as the goal, so its pixel coordinates
    // act as world coordinates.
    const engine::Vector3 goal = ui ? ui->ScreenToWorldPoint(screen) : screen;
    // The start is read afresh too, so a moving from-object shifts the whole line, and a destroyed
    // one stops the movement at the check above.
    const engine::Vector3 p = start->GetTransform().Position();
    SetPosition(p + (goal - p) * f);
}

}  // namespace Brenlow
