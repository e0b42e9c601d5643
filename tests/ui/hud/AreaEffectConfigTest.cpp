#include "ui/hud/AreaEffectConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "support/AreaEffectGraph.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class AreaEffectConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        animator = testing_support::AreaEffectAnimator(*SceneObject::Create("Fountain"));
        config.m_EffectAnimator.Reset(animator);
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    testing_support::TestRuntime rt;
    Animator* animator = nullptr;
    AreaEffectConfig config;
};

}  // namespace

// Start raises the start flag; stop lowers it and raises the stop flag, which stays up while the
// graph ends the effect and comes down the first time the graph is found back at rest.
TEST_F(AreaEffectConfigTest, StartAndStopFlipTheFlagsAndTheStopFlagSettlesAtRest) {
    config.StartEffect();
    EXPECT_TRUE(animator->GetBool("Start"));
    rt.Frame(0.1f);
    EXPECT_EQ(State(), "Playing");
    config.StopEffect();
    EXPECT_FALSE(animator->GetBool("Start"));
    EXPECT_TRUE(animator->GetBool("Stop"));
    for (int i = 0; i < 5; ++i) {
        rt.Frame(0.1f);
        config.UpdateState();
        EXPECT_TRUE(animator->GetBool("Stop")) << "still ending after frame " << i;
    }
    rt.Frames(2, 0.1f);
    ASSERT_EQ(State(), "Default");
    EXPECT_TRUE(animator->GetBool("Stop")) << "only UpdateState settles it";
    config.UpdateState();
    EXPECT_FALSE(animator->GetBool("Stop"));
    config.UpdateState();
    EXPECT_FALSE(animator->GetBool("Stop"));
}

// Empty names leave their flag alone; without an animator nothing happens at all.
TEST_F(AreaEffectConfigTest, EmptyNamesAndAMissingAnimatorLeaveTheFlagsAlone) {
    config.m_StartParam.clear();
    config.StartEffect();
    EXPECT_FALSE(animator->GetBool("Start"));
    animator->SetBool("Start", true);
    config.StopEffect();
    EXPECT_TRUE(animator->GetBool("Start")) << "an empty start name is not lowered either";
    EXPECT_TRUE(animator->GetBool("Stop"));

    config.m_StartParam = "Start";
    config.m_StopParam.clear();
    config.StopEffect();
    EXPECT_FALSE(animator->GetBool("Start"));
    EXPECT_TRUE(animator->GetBool("Stop"));
    config.UpdateState();
    EXPECT_TRUE(animator->GetBool("Stop")) << "no stop name: nothing to settle";

    AreaEffectConfig bare;
    bare.StartEffect();
    bare.StopEffect();
    bare.UpdateState();
    config.m_EffectAnimator.Reset(nullptr);
    config.m_StopParam = "Stop";
    config.UpdateState();
    EXPECT_TRUE(animator->GetBool("Stop"));
}
