/*
 * Ticks timed camera effects by hand and compares the field of view, offsets and positions after
 * each step with values worked out on paper. Scale and shake effects write to the shared camera
 * module, while track moves write straight to a scene object's transform. Some effects run through
 * the timer manager, which drops them once they stop, and others are ticked directly. In these
 * tests the first tick of an effect with a duration shows its starting state, so progress appears
 * from the second tick on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "camera/CameraFixture.h"
#include "camera/effects/CameraScaleEffect.h"
#include "camera/effects/CameraShakeEffect.h"
#include "camera/effects/TrackMoveEffect.h"
#include "shell/timers/KTimerManager.h"
#include "support/MathExpect.h"

using engine::Vector3;

namespace {

class CameraEffectsTest : public CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        camera = MakeCamera("Camera");
        camera->fieldOfView = 60;
        runtime.Frame();  // bound: the module's field of view is 60
    }
    engine::Camera* camera = nullptr;
    KTimerManager timers;
};

TEST_F(CameraEffectsTest, AScaleWritesTheLineToItsTargetThenStopsAndTheReturnHeadsBack) {
    // The arguments are delay, target and duration. The shorter form below takes only delay and
    // duration, and its target is the field of view read at construction, so it has to be built
    // before the scale changes anything.
    auto scale = std::make_shared<CameraScaleEffect>(0.0f, 40.0f, 2.0f);
    auto back = std::make_shared<CameraScaleEffect>(3.0f, 1.0f);  // reads the saved 60 now
    timers.AddTimer(scale);
    timers.AddTimer(back);
    std::vector<float> written;
    for (int i = 0; i < 3; ++i) {
        timers.Tick(1.0f);
        written.push_back(module->Fov());
    }
    // The scale covers 20 degrees in 2 s, so tick n writes 60 - 10 × (n - 1). The return, delayed
    // by 3 s, has not written yet at the third tick.
    EXPECT_EQ(written, (std::vector<float>{60, 50, 40}));
    EXPECT_TRUE(scale->IsStopped());
    EXPECT_TRUE(scale->Finished());
    timers.Tick(1.0f);  // the return's first tick: from the 60 it read, which is where it stands
    // Only the return is left, because the finished scale has been removed from the manager.
    EXPECT_EQ(timers.Count(), 1u);
    EXPECT_EQ(module->Fov(), 60);
    // Moving the value away shows that the last tick writes 60 itself instead of leaving what it
    // finds.
    module->SetFov(40);
    timers.Tick(1.0f);
    EXPECT_EQ(module->Fov(), 60);
    EXPECT_TRUE(back->IsStopped());
    // Duration 0: the first tick writes the target and stops.
    auto instant = std::make_shared<CameraScaleEffect>(0.0f, 25.0f, 0.0f);
    timers.AddTimer(instant);
    timers.Tick(0.1f);
    EXPECT_EQ(module->Fov(), 25);
    EXPECT_TRUE(instant->IsStopped());
}

TEST_F(CameraEffectsTest, AShakeSwingsAlongTheCameraAxisWithAnAmplitudeHeldAtZero) {
    auto shake =
        std::make_shared<CameraShakeEffect>(0.0f, 2.0f, CameraShakeType::Vertical, 1.0f, 1.0f, -2.0f);
    timers.AddTimer(shake);
    timers.Tick(0.1f);
    ExpectNear(module->ParentPosOffset(), {0, 0, 0}, 0);  // the wave starts at zero
    // The wave takes its phase from the time before this tick, 0.1 s, while the amplitude already
    // counts the whole 0.225 s.
    timers.Tick(0.125f);
    // sin(2π × 0.1) × (1 − 2 × 0.225)
    ExpectNear(module->ParentPosOffset(), Vector3::up * (std::sin(0.1f * 6.2831855f) * 0.55f), 1e-5f);
    // These ticks bring the time to 0.625 s. Unclamped, the amplitude would be 1 - 2 × 0.625 =
    // -0.25, and the shake would swing on with its sign reversed.
    for (int i = 0; i < 4; ++i)
        timers.Tick(0.1f);
    EXPECT_EQ(shake->Amplitude(), 0);
    // The time reaches 1.125 s here, still inside the 2 s duration, so it is the clamp and not the
    // end of the effect that keeps the offset at zero.
    for (int i = 0; i < 5; ++i) {
        timers.Tick(0.1f);
        EXPECT_EQ(shake->Amplitude(), 0);
        ExpectNear(module->ParentPosOffset(), {0, 0, 0}, 1e-7f);
    }
    EXPECT_EQ(module->FovOffset(), 0);
    // A negative amplitude rises to zero and stays there; one moving away grows.
    CameraShakeEffect rising(0.0f, 5.0f, CameraShakeType::Horizontal, -1.0f, 1.0f, 2.0f);
    CameraShakeEffect growing(0.0f, 5.0f, CameraShakeType::Horizontal, 1.0f, 1.0f, 1.0f);
    // After 1 s the rising amplitude would be -1 + 2 × 1 = 1 but stops at 0, which it meets at 0.5
    // s. The growing one reaches 1 + 1 × 1 = 2.
    for (int i = 0; i < 10; ++i) {
        rising.Tick(0.1f);
        growing.Tick(0.1f);
    }
    EXPECT_EQ(rising.Amplitude(), 0);
    EXPECT_NEAR(growing.Amplitude(), 2, 1e-5f);
}

TEST_F(CameraEffectsTest, AFieldOfViewShakeIsAFractionOfTheFieldOfViewAndLeavesThePosition) {
    module->SetParentPosOffset({0, 0, 0});
    CameraShakeEffect shake(0.0f, 1.0f, CameraShakeType::FieldOfView, 0.1f, 1.0f, 0.0f);
    shake.Tick(0.25f);
    // The phase again lags by one tick: the wave is read at 0.25 s, its peak. At the full 0.5 s it
    // would be back at zero.
    shake.Tick(0.25f);  // sin(π/2): a tenth of the camera's 60 degrees
    EXPECT_NEAR(module->FovOffset(), 6, 1e-4f);
    ExpectNear(module->ParentPosOffset(), {0, 0, 0}, 0);
}

// A linear move of 10 units over 1 s in ticks of 0.1 s, and the power curves.
TEST_F(CameraEffectsTest, ATrackMoveCoversItsWayOnTheTimeCurveAndLandsOnTheGoal) {
    struct Case {
        float power;
        std::vector<float> after;  // after ticks 2 to 10
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {2, {0.1f, 0.43f, 1.03f, 1.93f, 3.14f, 4.65f, 6.39f, 8.19f, 9.73f}},
    };
    for (const Case& c : cases) {
        engine::SceneObject* mover = engine::SceneObject::Create("Mover");
        TrackMoveEffect track(0, 1, 1, mover, nullptr, {10, 0, 0}, c.power, false, false, false);
        track.Tick(0.1f);
        EXPECT_EQ(mover->GetTransform().Position().x, 0);
        for (size_t i = 0; i < c.after.size(); ++i) {
            track.Tick(0.1f);
            EXPECT_NEAR(mover->GetTransform().Position().x, c.after[i], 0.02f)
                << c.power << " tick " << i + 2;
        }
        track.Tick(0.1f);
        // Compared exactly, so the eleventh tick has to put the mover on the goal itself and not
        // within rounding of it.
        EXPECT_EQ(mover->GetTransform().Position().x, 10) << c.power;
    }
}

TEST_F(CameraEffectsTest, ATrackMoveGoalFollowsTheTargetOnlyWhenAskedAndTakesLocalOffsetsUnscaled) {
    engine::SceneObject* mover = engine::SceneObject::Create("Mover");
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    target->GetTransform().SetLocalScale({2, 2, 2});
    TrackMoveEffect local(0, 1, 1, mover, target, {0, 0, 4}, 0, false, false, true);
    // The offset is divided by the target's scale, 4 / 2 = 2. Taking it through the target's
    // transform multiplies by 2 again, so the goal lies 4 units away, as asked.
    ExpectNear(local.Offset(), {0, 0, 2}, 0);
    local.Tick(0.1f);
    ExpectNear(local.TargetPosition(), {0, 0, 4}, 1e-5f);
    target->GetTransform().SetPosition({5, 0, 0});
    local.Tick(0.1f);
    ExpectNear(local.TargetPosition(), {0, 0, 4}, 1e-5f);  // fixed at the first fire

    engine::SceneObject* chaser = engine::SceneObject::Create("Chaser");
    TrackMoveEffect follow(0, 1, 1, chaser, target, {1, 0, 0}, 0, true, true, false);
    follow.Tick(0.1f);
    ExpectNear(follow.TargetPosition(), {6, 0, 0}, 1e-5f);
    // This effect works out its goal anew on each tick, so the loss of the target shows at once:
    // the goal falls from (5, 0, 0) + (1, 0, 0) to the bare offset.
    runtime.DestroyNow(target);
    follow.Tick(0.1f);
    ExpectNear(follow.TargetPosition(), {1, 0, 0}, 0);               // the offset itself
    ExpectNear(chaser->GetTransform().Forward(), {1, 0, 0}, 1e-4f);  // turned to the goal first
    // Move duration 0: the first tick puts the mover on the goal.
    TrackMoveEffect instant(0, 0, 0, mover, nullptr, {3, 3, 3}, 0, false, false, false);
    instant.Tick(0.1f);
    ExpectNear(mover->GetTransform().Position(), {3, 3, 3}, 0);
}

}  // namespace
