/*
 * Takes one pooled component through its life: Initialize arms it, and Release hands its object to
 * the callback at once or after a countdown. The fixture's callback collects the objects it
 * receives, so a test reads the number of releases from the size of that list. Time moves through
 * runtime.Frames, which takes a frame count and the seconds per frame, so delays are checked
 * without real waiting.
 */
#include "resources/pools/PoolCtrl.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/BattlePause.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using engine::SceneObject;
using engine::Vector3;
using GameBase::PoolCtrl;

namespace {

class PoolCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ctrl = object->Add<PoolCtrl>();
        ctrl->SetReleaseFunc([this](SceneObject* o) {
            released.push_back(o);
            return true;
        });
        // The place and scale differ from the defaults, so a test can see whether a release has
        // reset the transform.
        object->GetTransform().SetPosition(Vector3{4, 5, 6});
        object->GetTransform().SetLocalScale(Vector3{2, 2, 2});
        runtime.Frame();  // started
    }
    // The pause is static state; left set, it would hold up countdowns in later tests.
    void TearDown() override { BattlePause::Set(false); }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    SceneObject* object = SceneObject::Create("Effect");
    PoolCtrl* ctrl = nullptr;
    std::vector<SceneObject*> released;
};

TEST_F(PoolCtrlTest, AReleaseNeedsAnInitialisationBeforeIt) {
    ctrl->Initialize(true);
    EXPECT_TRUE(ctrl->IsInitialized());
    ctrl->Release();
    EXPECT_EQ(released, std::vector<SceneObject*>{object});
    EXPECT_FALSE(ctrl->IsInitialized());
    ctrl->Release();
    EXPECT_EQ(released.size(), 1u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Release error!Effect"));
}

TEST_F(PoolCtrlTest, ATimedReleaseRunsOutOnTheFrameThatReachesItsDelay) {
    ctrl->Initialize(false);
    ctrl->Release(0.0f);
    EXPECT_EQ(released.size(), 1u);  // at once

    ctrl->Initialize(false);
    ctrl->Release(2.5f);
    // Four frames use up 2.0 of the 2.5 seconds and ReleaseDelay reports the 0.5 left; the next
    // frame brings it to zero and releases.
    runtime.Frames(4, 0.5f);
    EXPECT_TRUE(released.size() == 1u);
    EXPECT_FLOAT_EQ(ctrl->ReleaseDelay(), 0.5f);
    runtime.Frame(0.5f);
    EXPECT_EQ(released.size(), 2u);
    ExpectNear(object->GetTransform().Position(), Vector3::zero, 1e-6f);
    ExpectNear(object->GetTransform().LocalScale(), Vector3::one, 1e-6f);
    EXPECT_FALSE(ctrl->IsInitialized());
    runtime.Frames(3, 0.5f);
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(PoolCtrlTest, TheBattlePauseHoldsOnlyReleasesThatFollowIt) {
    for (bool follow : {true, false}) {
        released.clear();
        ctrl->Initialize(follow);
        ctrl->Release(1.0f);
        BattlePause::Set(true);
        // Two seconds pass against a delay of one. The following release has not moved and needs
        // its full second after the pause, while the other has already run out.
        runtime.Frames(4, 0.5f);
        EXPECT_EQ(released.size(), follow ? 0u : 1u) << follow;
        BattlePause::Set(false);
        runtime.Frames(2, 0.5f);
        EXPECT_EQ(released.size(), 1u) << follow;
    }
}

TEST_F(PoolCtrlTest, ANegativeDelayOnlyStoresItself) {
    ctrl->Initialize(false);
    ctrl->Release(-1.0f);
    runtime.Frames(5, 0.5f);
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(ctrl->IsInitialized());
    ExpectNear(object->GetTransform().Position(), (Vector3{4, 5, 6}), 1e-5f);
    // The negative delay left the object initialised, so a new delay can be given without another
    // Initialize.
    ctrl->Release(0.5f);
    runtime.Frame(0.5f);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(PoolCtrlTest, AnEarlyReleaseOrInitialisationCancelsTheCountdown) {
    ctrl->Initialize(false);
    ctrl->Release(1.0f);
    ctrl->Release();
    // A countdown that survived the early release would fire here on an uninitialised object and
    // log the release error.
    runtime.Frames(4, 0.5f);
    EXPECT_EQ(released.size(), 1u);
    EXPECT_FALSE(logs.Contains("Release error!"));

    ctrl->Initialize(false);
    ctrl->Release(1.0f);
    ctrl->Initialize(false);
    runtime.Frames(4, 0.5f);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(PoolCtrlTest, ACountdownWaitsWhileItsObjectIsInactive) {
    ctrl->Initialize(false);
    ctrl->Release(1.0f);
    object->SetActive(false);
    // The frames cover twice the delay, yet the full second is still to run once the object is
    // active again.
    runtime.Frames(4, 0.5f);
    EXPECT_TRUE(released.empty());
    object->SetActive(true);
    runtime.Frames(2, 0.5f);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(PoolCtrlTest, AReleaseWithoutACallbackIsLogged) {
    ctrl->SetReleaseFunc(nullptr);
    ctrl->Initialize(false);
    ctrl->Release();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "m_kReleaseFunc == null"));
    EXPECT_FALSE(ctrl->IsInitialized());
}

}  // namespace
