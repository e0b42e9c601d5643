#include "ui/helpers/HPBarFollow.h"

#include <gtest/gtest.h>

#include "engine/world/Clock.h"
#include "support/UiFixture.h"

namespace {

class HPBarFollowTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        bar = MakeRect("Bar").Owner().Add<HPBarFollow>();
        handle = engine::Handle<engine::SceneObject>(&bar->Owner());
    }
    void TearDown() override {
        engine::Clock::SetTimeScale(1);
        UiFixture::TearDown();
    }

    HPBarFollow* bar = nullptr;
    engine::Handle<engine::SceneObject> handle;
};

}  // namespace

// Delete counts 1.1 s of scaled time in the bar's own steps; a stopped clock holds it.
TEST_F(HPBarFollowTest, DeleteAfterItsTimeOfScaledFrames) {
    bar->Delete();
    engine::Clock::SetTimeScale(0);
    rt.Frames(100, 0.1f);
    EXPECT_TRUE(handle);
    engine::Clock::SetTimeScale(1);
    rt.Frames(11, 0.1f);
    EXPECT_TRUE(handle);
    rt.Frames(2, 0.1f);
    EXPECT_FALSE(handle);
}

// Without a main camera, or once the followed object is gone, the bar stays where it is.
TEST_F(HPBarFollowTest, WithoutACameraOrATargetTheBarStays) {
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    target->GetTransform().SetPosition({5, 6, 7});
    bar->FollowNorrel.Reset(target);
    bar->GetTransform().SetPosition({1, 2, 3});
    rt.Frames(3);
    EXPECT_EQ(bar->GetTransform().Position(), engine::Vector3(1, 2, 3));
    rt.DestroyNow(target);
    rt.Frames(3);
    EXPECT_EQ(bar->GetTransform().Position(), engine::Vector3(1, 2, 3));
}
