/*
 * Runs rigid bodies through whole frames of a test runtime and compares their velocities and
 * positions with values worked out by hand for a fixed step of 0.02 s. Bodies sit on scene objects
 * of their own, and a small component pushes its body again at each fixed step. Gravity is set
 * through a static call, so each test sets it before its first frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Gives its body a force every fixed step, as a scene's script would.
class Thruster : public Component {
  public:
    Vector3 force;
    ForceMode mode = ForceMode::Force;
    // The body is looked up without a null check, so the object must carry a RigidBody.
    void OnFixedStep() override { Owner().Get<RigidBody>()->AddForce(force, mode); }
};

RigidBody& Body(const char* name, Vector3 at) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    return *o->Add<RigidBody>();
}

}  // namespace

TEST(BodyTest, GravityAndFreezesFollowSemiImplicitEuler) {
    testing_support::TestRuntime rt;
    Physics::SetGravity({0, -10, 0});
    RigidBody& free = Body("free", {0, 100, 0});
    free.velocity = {1, 0, 0};
    RigidBody& frozenY = Body("frozenY", {0, 100, 0});
    frozenY.velocity = {1, 5, 0};
    frozenY.constraints = static_cast<uint32_t>(BodyConstraints::FreezePositionY);
    RigidBody& all = Body("all", {0, 100, 0});
    all.constraints = static_cast<uint32_t>(BodyConstraints::FreezeAll);
    all.velocity = {3, 3, 3};
    all.angularVelocity = {0, 1, 0};
    RigidBody& kinematic = Body("kinematic", {0, 100, 0});
    kinematic.SetKinematic(true);

    rt.Frame(0.1f);  // five steps of 0.02 s
    // v_n = -10·0.02·n; y drops by 0.02·Σ v_n = 0.004·(1+…+5) = 0.06.
    ExpectNear(free.GetTransform().Position(), {0.1f, 100 - 0.06f, 0}, 1e-4f);
    EXPECT_NEAR(free.velocity.y, -1, 1e-5f);
    ExpectNear(frozenY.GetTransform().Position(), {0.1f, 100, 0}, 1e-4f);
    // It started at 5, so the freeze clears the velocity as well as holding the position.
    EXPECT_EQ(frozenY.velocity.y, 0);
    ExpectNear(all.GetTransform().Position(), {0, 100, 0}, 0);
    ExpectSameRotation(all.GetTransform().Rotation(), Quaternion::identity);
    ExpectNear(kinematic.GetTransform().Position(), {0, 100, 0}, 0);
    EXPECT_EQ(kinematic.velocity.y, 0);
}

TEST(BodyTest, ForcesActOverTheStepAndImpulsesAtOnce) {
    testing_support::TestRuntime rt;
    Physics::SetGravity(Vector3::zero);
    // Two bodies of masses 1 and 2 ten apart: the pull on each, 2 / 100 · 600 · the step.
    RigidBody& light = Body("light", {0, 0, 0});
    auto* thruster = light.Owner().Add<Thruster>();
    // 2 / 100 · 600 · 0.02 = 0.24. Only the second frame below pushes, which leaves 0.0048; a push
    // in both would give 0.0096.
    thruster->force = {1 * 2 / 100.0f * 600 * Clock::FixedStep(), 0, 0};
    rt.Frame(0.02f);  // the thruster starts
    rt.Frame(0.02f);
    EXPECT_NEAR(light.velocity.x, 0.24f * 0.02f, 1e-7f);  // F / m · dt

    RigidBody& heavy = Body("heavy", {10, 0, 0});
    heavy.SetMass(2);
    heavy.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(heavy.velocity.x, 0);  // it takes effect at the next step
    // A velocity change ignores mass and adds 1 along z, while the impulse is divided by it: 4 / 2
    // = 2. One step then moves the body by 0.04 and 0.02.
    heavy.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    rt.Frame(0.02f);
    ExpectNear(heavy.velocity, {2, 0, 1}, 1e-6f);
    ExpectNear(heavy.GetTransform().Position(), {10.04f, 0, 0.02f}, 1e-5f);
    heavy.SetMass(0);  // refused, logged
    EXPECT_EQ(heavy.Mass(), 2);
}
