/*
 * Runs a play as a chain of callbacks: PlayEffect starts PlayRoutine, which waits out the hold and
 * starts the first MoveStep; each finished tween calls OnStepComplete, which starts the next step
 * or the highlight, and a delayed call ends the play. The stopped flag breaks the chain at its
 * next link, and finished tells OnDisable that nothing is left to undo.
 */
#include "ui/helpers/EffectPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Routine.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

using engine::Vector3;

namespace {
// CallLater and CancelCalls must use the same name, or a stop would leave the highlight's end
// pending.
constexpr const char* kHighlightCall = "EffectPlayer.Highlight";

void SetActive(const engine::Handle<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(active);
}
bool ActiveSelf(const engine::Handle<engine::SceneObject>& o) {
    return o && o->ActiveSelf();
}
}  // namespace

// The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so p1 pulls the curve without
// lying on it in general.
Vector3 EffectPlayer::QuadBezier(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void EffectPlayer::OnCreate() {
    startPos = GetTransform().Position();
    BuildPath();
    ResetEffects();
}

void EffectPlayer::BuildPath() {
    const Vector3 p1 = intervalTrans ? intervalTrans->Position() : startPos;
    const Vector3 p2 = toTrans ? toTrans->Position() : startPos;
    pathPoints.clear();
    // Counting from 1 leaves out the start, where the object already stands; i = 20 gives t = 1,
    // exactly the end point.
    for (int i = 1; i <= kPathPoints; ++i)
        pathPoints.push_back(QuadBezier(static_cast<float>(i) / kPathPoints, startPos, p1, p2));
}

void EffectPlayer::ResetEffects() {
    if (ActiveSelf(holdEffect)) StopHold();
    if (ActiveSelf(moveEffect)) SetActive(moveEffect, false);
    if (ActiveSelf(highlightEffect)) SetActive(highlightEffect, false);
}

void EffectPlayer::StopHold() {
    if (auto* animator = Owner().Get<engine::Animator>(); animator && animator->Enabled())
        animator->SetEnabled(false);
    SetActive(holdEffect, false);
}

void EffectPlayer::PlayEffect(float, float, float, float playTime, float delayTime, float highlight) {
    highlightTime = highlight;
    // Cleared before the routine starts, since a flag left by an earlier stop would end the new
    // play after its hold.
    stopped = false;
    ResetEffects();
    Owner().SetActive(true);
    StartRoutine(PlayRoutine(playTime, delayTime));
}

engine::Routine EffectPlayer::PlayRoutine(float playTime, float delayTime) {
    finished = false;
    engine::Transform* icon = GetTransform().FindChildPath("Image_Icon");
    engine::Handle<engine::SceneObject> iconObj(icon ? &icon->Owner() : nullptr);
    if (auto* animator = Owner().Get<engine::Animator>()) animator->SetEnabled(true);
    SetActive(holdEffect, true);
    SetActive(iconObj, true);
    engine::WaitSeconds hold(delayTime);
    co_await hold;
    // The component may have been disabled during the wait, and OnDisable has then already reset
    // the effects.
    if (stopped) co_return;
    StopHold();
    SetActive(iconObj, false);
    SetActive(moveEffect, true);
    // With 20 points a playTime of 2 gives steps of 0.1 s; the 1 avoids a division by zero.
    const int n = pathPoints.empty() ? 1 : static_cast<int>(pathPoints.size());
    MoveStep(playTime / static_cast<float>(n), 0);
}

void EffectPlayer::MoveStep(float stepTime, int index) {
    if (index >= static_cast<int>(pathPoints.size())) return;
    auto tween = engine::TweenRunner::Current().ToProperty<Vector3>(
        GetTransform(), "position", pathPoints[static_cast<size_t>(index)], stepTime);
    if (!tween) return;
    // The tween can outlive the player, so the callback holds a handle and does nothing once the
    // player is gone.
    engine::Handle<EffectPlayer> self(this);
    tween->SetEase(engine::Ease::Linear).OnComplete([self, stepTime, index](engine::Tween&) {
        if (EffectPlayer* player = self.Get()) player->OnStepComplete(stepTime, index);
    });
}

void EffectPlayer::OnStepComplete(float stepTime, int index) {
    // OnDisable does not cancel the running tween, which may have moved the object since; the
    // start position is therefore set again here.
    if (stopped) {
        if (!(startPos == Vector3::zero)) GetTransform().SetPosition(startPos);
        return;
    }
    const int n = pathPoints.empty() ? 1 : static_cast<int>(pathPoints.size());
    if (index < n - 1) {
        MoveStep(stepTime, index + 1);
        return;
    }
    SetActive(moveEffect, false);
    SetActive(highlightEffect, true);
    // The highlight's end belongs to this play: a stop cancels it with the rest.
    CallLater(
        kHighlightCall, [this] { OnHighlightDone(); }, highlightTime);
}

void EffectPlayer::OnHighlightDone() {
    SetActive(highlightEffect, false);
    // Set before the object is switched off, so that an OnDisable caused by it returns at once and
    // does not treat the play as stopped.
    finished = true;
    Owner().SetActive(false);
    GetTransform().SetPosition(startPos);
}

void EffectPlayer::OnDisable() {
    if (finished) return;
    stopped = true;
    CancelCalls(kHighlightCall);
    ResetEffects();
    Owner().SetActive(false);
    if (!(startPos == Vector3::zero)) GetTransform().SetPosition(startPos);
}
