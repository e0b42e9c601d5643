#include <gtest/gtest.h>

#include "demo/scenes/PhysicsDemos.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/world/Clock.h"
#include "engine/world/Transform.h"
#include "support/BootedScriptFixture.h"

namespace {

using SpawnerTest = BootedScriptFixture;

int Count(engine::Runtime& runtime, const std::string& name) {
    int n = 0;
    for (engine::Scene* scene : runtime.LoadedScenes())
        for (engine::SceneObject* root : scene->Roots())
            if (root->GetName() == name) ++n;
    return n;
}

// A copy at start, then one every 1 / spawnRate seconds of game time, each thrown with a push
// between a third of forceMultiplier and forceMultiplier; a zero push moves nothing.
TEST_F(SpawnerTest, SpawnsAtItsRateAndThrowsEachCopy) {
    engine::Random::InitState(3);
    auto* spawnerObject = engine::SceneObject::Create("Spawner");
    spawnerObject->GetTransform().SetPosition({1, 2, 3});
    // The template: an inactive object of the scene; its copies are active.
    auto* ball = engine::SceneObject::Create("Ball");
    ball->SetActive(false);
    ball->GetTransform().SetParent(&spawnerObject->GetTransform(), false);
    ball->Add<engine::RigidBody>()->useGravity = false;
    auto* spawner = spawnerObject->Add<Spawner>();
    spawner->obj.Reset(ball);
    spawner->forceMultiplier = 3;
    engine::Clock::SetFixedStep(0.02f);
    runtime.Frame(0.02f);
    EXPECT_EQ(Count(runtime, "Ball(Clone)") + Count(runtime, "Ball"), 1);
    for (int i = 0; i < 50; ++i)
        runtime.Frame(0.02f);
    runtime.Frames(3, 0.02f);  // the last push takes effect at the next physics step
    EXPECT_EQ(spawner->Spawned(), 3) << "at 0, 0.5 and 1.0 s";
    for (engine::Scene* scene : runtime.LoadedScenes()) {
        for (engine::SceneObject* root : scene->Roots()) {
            auto* body = root->Get<engine::RigidBody>();
            if (!body) continue;
            const float speed = body->velocity.magnitude();
            EXPECT_GE(speed, 1.0f - 1e-4f);
            EXPECT_LE(speed, 3.0f + 1e-4f);
        }
    }

    auto* still = engine::SceneObject::Create("Still");
    auto* body = still->Add<engine::RigidBody>();
    body->useGravity = false;
    still->Add<StartForce>();
    runtime.Frames(3);
    EXPECT_EQ(body->velocity.magnitude(), 0);
    auto* pushed = engine::SceneObject::Create("Pushed");
    auto* pushedBody = pushed->Add<engine::RigidBody>();
    pushedBody->useGravity = false;
    pushedBody->SetMass(2);
    pushed->Add<StartForce>()->force = {0, 0, 6};
    runtime.Frames(3);
    EXPECT_NEAR(pushedBody->velocity.z, 3, 1e-4);
}

}  // namespace
