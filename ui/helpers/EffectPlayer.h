#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class Routine;
class SceneObject;
class Transform;
}  // namespace engine

// Plays a three-phase effect on a UI effect object: a hold (its animator, the hold effect and the
// "Image_Icon" child shown for delayTime), a flight of 20 linear steps along a quadratic curve from
// where the object stood when created, bending towards intervalTrans, to toTrans (playTime in all),
// and a highlight shown for highlightTime; then the object hides and goes back to its start.
// Disabling the component stops a play and puts the object back.
class EffectPlayer : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> holdEffect;
    engine::Handle<engine::SceneObject> moveEffect;
    engine::Handle<engine::SceneObject> highlightEffect;
    engine::Handle<engine::Transform> intervalTrans;
    engine::Handle<engine::Transform> toTrans;

    static constexpr int kPathPoints = 20;

    // The position is accepted for the scripts' sake and not used.
    void PlayEffect(float x, float y, float z, float playTime, float delayTime, float highlightTime = 0.5f);

    void OnCreate() override;
    void OnDisable() override;

    const std::vector<engine::Vector3>& PathPoints() const { return pathPoints; }
    bool Finished() const { return finished; }

    static engine::Vector3 QuadBezier(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2);

  private:
    void BuildPath();
    void ResetEffects();
    void StopHold();
    engine::Routine PlayRoutine(float playTime, float delayTime);
    void MoveStep(float stepTime, int index);
    void OnStepComplete(float stepTime, int index);
    void OnHighlightDone();

    engine::Vector3 startPos;
    std::vector<engine::Vector3> pathPoints;
    float highlightTime = 0.5f;
    bool finished = false;
    bool stopped = false;
};
