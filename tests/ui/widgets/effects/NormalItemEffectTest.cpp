/*
 * Checks that an effect reports its end to the script once per Setup, whether it is disabled or
 * destroyed, by counting the calls a recording function receives.
 */
#include "ui/widgets/effects/NormalItemEffect.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/world/SceneObject.h"
#include "support/RecordingFunction.h"
#include "support/TestRuntime.h"

using namespace engine;

TEST(NormalItemEffectTest, TheScriptHearsOnceOfTheFirstDisableOrDestructionAfterSetup) {
    testing_support::TestRuntime rt;
    SceneObject* effect = SceneObject::Create("Glow");
    auto* item = effect->Add<NormalItemEffect>();
    auto told = std::make_shared<testing_support::RecordingFunction>();
    item->Setup(7, told);
    EXPECT_TRUE(item->Armed());
    effect->SetActive(false);
    // The assertion stops the test when nothing was recorded, since the next line reads the first
    // call. The number passed to Setup as 7 arrives as a double.
    ASSERT_EQ(told->calls.size(), 1u);
    EXPECT_EQ(std::get<double>(told->calls[0].at(0)), 7);
    EXPECT_FALSE(told->alive) << "let go after the call";
    EXPECT_FALSE(item->Armed());
    // Enabled and destroyed again without a new Setup: nothing more is told.
    effect->SetActive(true);
    rt.DestroyNow(effect);
    EXPECT_EQ(told->calls.size(), 1u);

    SceneObject* other = SceneObject::Create("Spark");
    auto again = std::make_shared<testing_support::RecordingFunction>();
    other->Add<NormalItemEffect>()->Setup(3, again);
    // This effect was never disabled by the test, so the single call comes from the destruction
    // alone, even if destroying also disables it.
    rt.DestroyNow(other);
    EXPECT_EQ(again->calls.size(), 1u) << "a destruction tells it too";
}
