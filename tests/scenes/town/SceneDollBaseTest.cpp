/*
 * Checks how a scene registers, loads and releases its dolls and how its timers count. A doll is
 * listed in DollDict as soon as it is created, but its model arrives only when bundles->Complete()
 * is called, so removal is tested before and after that point. The handles turn false once their
 * object is gone, which is how a release is observed. Timers advance with runtime.Frame, so the
 * frame lengths decide when each one runs.
 */
#include "scenes/town/SceneDollBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/town/TownFixture.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

class SceneDollBaseTest : public TownFixture {};

}  // namespace

TEST_F(SceneDollBaseTest, ADollIsKeyedByItsNameAndMadeOnce) {
    SceneObject* parent = SceneObject::Create("Root");
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    int loadedCalls = 0;
    DollControl* first =
        scene->CreateSceneDoll("Hero", 100, "OwnPlayer", &parent->GetTransform(), {1, 0, 2},
                               DollTypeEnum::Player, true, false, true, [&](DollControl*) { ++loadedCalls; });
    // The other position and the step of 10 would betray a second doll or load: x would read 5
    // instead of 1, or the count would reach 11.
    DollControl* second = scene->CreateSceneDoll("Hero", 100, "OwnPlayer", &parent->GetTransform(), {5, 0, 5},
                                                 DollTypeEnum::Player, true, false, true,
                                                 [&](DollControl*) { loadedCalls += 10; });
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Owner().GetName(), "OwnPlayer_doll");
    EXPECT_EQ(scene->DollDict().size(), 1u);
    ExpectNear(first->GetTransform().LocalEulerAngles(), {0, 90, 0}, 1e-3f);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().z, 2);
    EXPECT_TRUE(first->NavAgent()) << "the doll walks";
    bundles->Complete();
    EXPECT_EQ(loadedCalls, 1) << "the second call starts no load and never calls back";
}

TEST_F(SceneDollBaseTest, RemovingByNameOrObjectNameAndWhileTheModelLoads) {
    DollControl* own = WalkingDoll("OwnPlayer", {0, 0, 0});
    Handle<SceneObject> ownObj(&own->Owner());
    scene->RemoveSceneDoll("Nobody", true, true);
    EXPECT_EQ(scene->DollDict().size(), 1u) << "an unknown key does nothing";
    // The second argument says what the string is: true takes it as the key, false as the object's
    // name, which is the key followed by "_doll".
    scene->RemoveSceneDoll("OwnPlayer_doll", false, true);
    EXPECT_TRUE(scene->DollDict().empty());
    runtime.Frame();
    EXPECT_FALSE(ownObj) << "released by its object's name";

    // Still loading: unregistered at once, released on the first frame after its model arrives,
    // whatever the release flag said.
    DollControl* pet = scene->CreateSceneDoll("Hero", 100, "Pet_7_1", nullptr, {}, DollTypeEnum::Pet, true,
                                              false, false, nullptr);
    Handle<SceneObject> petObj(&pet->Owner());
    scene->RemoveSceneDoll("Pet_7_1", true, false);
    EXPECT_TRUE(scene->DollDict().empty());
    ASSERT_EQ(scene->WaitReleaseDolls().size(), 1u);
    runtime.Frames(3);
    EXPECT_TRUE(petObj) << "waits for its model";
    bundles->Complete();
    runtime.Frames(2);
    EXPECT_TRUE(scene->WaitReleaseDolls().empty());
    EXPECT_FALSE(petObj);
}

TEST_F(SceneDollBaseTest, OneShotAndRepeatingTimers) {
    std::vector<std::string> log;
    scene->SetDelayTimeCallback(0, [&] { log.push_back("now"); });
    scene->SetDelayTimeCallback(1, [&] { log.push_back("second"); });
    runtime.Frame(1 / 30.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    // With the frame before, these make thirty, a full second, yet the timer waits for the next
    // one: a frame's time counts only from the following tick on.
    for (int i = 0; i < 29; ++i)
        runtime.Frame(1 / 30.0f);
    EXPECT_EQ(log.size(), 1u) << "thirty ticks sum to one second only after the thirtieth";
    runtime.Frame(1 / 30.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "second"}));
    runtime.Frames(3, 1 / 30.0f);
    EXPECT_EQ(log.size(), 2u) << "each runs once";
    EXPECT_EQ(scene->TimerMgr().Count(), 0u) << "spent one-shots leave the list";

    int runs = 0;
    scene->SetCDTimeCallback(2, [&] { ++runs; });
    runtime.Frame(0.1f);
    EXPECT_EQ(runs, 1) << "the next tick";
    runtime.Frame(5.0f);
    EXPECT_EQ(runs, 1);
    // By now 5.1 s have gathered, which hold two whole intervals of 2 s, so both missed runs are
    // made up in this one tick.
    runtime.Frame(0.1f);
    EXPECT_EQ(runs, 3) << "a long frame of five seconds gives two runs in the following tick";
}

TEST_F(SceneDollBaseTest, ReleaseAllDropsTimersAndReleasesEveryDoll) {
    DollControl* doll = WalkingDoll("OtherPlayer_5_1", {});
    Handle<SceneObject> obj(&doll->Owner());
    int runs = 0;
    scene->SetDelayTimeCallback(0.5f, [&] { ++runs; });
    auto repeating = scene->SetCDTimeCallback(0.1f, [&] { ++runs; });
    scene->ReleaseAll();
    // A repeating timer makes its first run on the next tick, so a count of 0 shows that
    // ReleaseAll dropped it before it could run even once.
    runtime.Frames(50);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(scene->DollDict().empty());
}
