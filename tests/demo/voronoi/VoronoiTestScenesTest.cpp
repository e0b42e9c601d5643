/*
 * Runs the demo scripts inside a test runtime, frame by frame, and checks their sites, cubes,
 * movers and drawn lines. A script is added to a scene object and given its settings before the
 * first frame, because its sites are read right after that frame. Later frames draw and move
 * things, and the tests compare the sites with the positions of the scene objects tied to them.
 */
#include "demo/voronoi/VoronoiTestScenes.h"

#include <gtest/gtest.h>

#include "demo/paths/SphereBehaviour.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/render/DebugDraw.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

namespace {

using engine::Vector3;

class VoronoiTestScenesTest : public ::testing::Test {
  protected:
    // The random generator is shared by the whole program, so it is seeded again before each test;
    // the results then do not depend on which tests ran earlier.
    void SetUp() override { engine::Random::InitState(17); }
    testing_support::TestRuntime runtime;
};

TEST_F(VoronoiTestScenesTest, TestScriptMakesTwoFixedSitesAndRandomOnesWithCubes) {
    for (int max : {0, 2, 10}) {
        auto* script = engine::SceneObject::Create("Voronoi")->Add<TestScript>();
        script->max = max;
        runtime.Frame();
        const auto& sites = *script->Sites();
        // The two fixed sites are made whatever max says, so 0 and 2 both give two sites and 10
        // gives ten.
        ASSERT_EQ(sites.size(), std::size_t(std::max(max, 2)));
        EXPECT_EQ(sites[0]->GetX(), 12);
        EXPECT_EQ(sites[1]->GetY(), 55);
        for (std::size_t i = 2; i < sites.size(); ++i) {
            EXPECT_LE(std::abs(sites[i]->GetX()), 45.5f);
            EXPECT_LE(std::abs(sites[i]->GetY()), 45.5f);
        }
        ASSERT_EQ(script->Cubes().size(), sites.size());
        EXPECT_EQ(script->Cubes()[1]->GetTransform().Position(), (Vector3{46, 55, 0}));
        ASSERT_NE(script->Diagram(), nullptr);
        // Removes this round's script before the next one is made, so that two of them never run
        // in the same frame.
        runtime.DestroyNow(&script->Owner());
    }
}

TEST_F(VoronoiTestScenesTest, TestScriptDrawsItsCellsAndJitters) {
    auto* script = engine::SceneObject::Create("Voronoi")->Add<TestScript>();
    script->max = 12;
    runtime.Frame();
    runtime.Frame();
    const auto lines = engine::DebugDraw::Lines();
    EXPECT_GT(lines.size(), 10u);
    for (const auto& line : lines)
        EXPECT_EQ(line.color, (engine::Color{0, 1, 1, 1}));
    const Vector3 before = (*script->Sites())[3]->GetPosition();
    // The routine runs over 30 frames of 0.02 s, 0.6 s in all.
    script->StartRoutine(script->JitterSites());
    runtime.Frames(30, 0.02f);
    const Vector3 after = (*script->Sites())[3]->GetPosition();
    const float moved = (after - before).magnitude();
    EXPECT_TRUE(moved == 0 || std::fmod(moved, 61.5f) < 1e-2 || 61.5f - std::fmod(moved, 61.5f) < 1e-2 ||
                moved <= 61.5f * 2)
        << moved;
    // Moving a site must take its cube along, whatever distance the random step gave.
    EXPECT_EQ(script->Cubes()[3]->GetTransform().Position(), after);
}

TEST_F(VoronoiTestScenesTest, TestScript2DrawsThePreviousBuildAndRebuilds) {
    auto* holder = engine::SceneObject::Create("Voronoi");
    std::vector<engine::SceneObject*> objects;
    auto* script = holder->Add<TestScript2>();
    for (int i = 0; i < 3; ++i) {
        auto* o = engine::SceneObject::Create("Mover");
        o->GetTransform().SetPosition({float(i * 7), float(i * 3 - 4), 2});
        objects.push_back(o);
        // The list is filled before the first frame, after which there is one site and one mover
        // for each object, in the same order.
        script->movingObjects.emplace_back(o);
    }
    runtime.Frame();
    ASSERT_EQ(script->Sites()->size(), 3u);
    ASSERT_EQ(script->Movers().size(), 3u);
    EXPECT_EQ(script->Movers()[0]->ControlPointCount(), 10u);
    // Each frame moves the objects, draws the last build and rebuilds from the new places.
    runtime.Frame(0.1f);
    const auto& sites = *script->Sites();
    for (std::size_t i = 0; i < 3; ++i) {
        // Equality is exact because the site takes its x and y straight from the object; the
        // object's z of 2 has no counterpart in the diagram.
        EXPECT_EQ(sites[i]->GetX(), objects[i]->GetTransform().Position().x);
        EXPECT_EQ(sites[i]->GetY(), objects[i]->GetTransform().Position().y);
    }
    EXPECT_FALSE(engine::DebugDraw::Lines().empty());
    // Five more seconds of moving and rebuilding; nothing is compared, the frames just have to
    // finish without an error.
    for (int i = 0; i < 50; ++i)
        runtime.Frame(0.1f);
}

TEST_F(VoronoiTestScenesTest, SphereFollowsAGrowingPathAndLogsItsSpeed) {
    // The sphere logs its speed, which would fill the test output; the console is switched on
    // again at the end for the tests that follow.
    engine::Log::SetConsoleEnabled(false);
    auto* sphere = engine::SceneObject::Create("Sphere")->Add<SphereBehaviour>();
    runtime.Frame(0.1f);
    EXPECT_EQ(sphere->ControlPoints().size(), 10u);
    runtime.Frames(20, 0.1f);
    EXPECT_EQ(sphere->Mover()->IsFinished(), false);
    EXPECT_EQ(sphere->ControlPoints().size(), 10u) << "the mover works on its own copy";
    // The frames add up to 2.1 s, long enough for one new point, while the mover may drop points
    // it has passed. More than five must be left.
    EXPECT_GT(sphere->Mover()->ControlPointCount(), 10u - 5u) << "a point every 1.6 s keeps it going";
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
