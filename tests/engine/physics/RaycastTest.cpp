/*
 * Casts rays at boxes and spheres placed by hand and compares the hits with distances and normals
 * worked out from the geometry. Most tests share one ray that runs from the origin along +z, so a
 * collider's near face gives the expected distance directly. The tests cover what a hit reports,
 * which colliders a query skips, how rotation and scale shape a collider, rays that start inside
 * one, and hits that outlive their collider.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class RaycastTest : public ::testing::Test {
  protected:
    // The flag is static and one test turns it off, so it is restored here even when that test
    // fails.
    void TearDown() override { Physics::queriesHitTriggers = true; }

    BoxCollider& Box(const char* name, Vector3 position, Vector3 size = Vector3::one) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        auto* box = o->Add<BoxCollider>();
        box->SetSize(size);
        return *box;
    }
    SphereCollider& Sphere(const char* name, Vector3 position, float radius) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        auto* sphere = o->Add<SphereCollider>();
        sphere->SetRadius(radius);
        return *sphere;
    }
    // Keeps the order of the hits, which the tests rely on. Every collider must still exist, since
    // a hit on a destroyed one gives a null pointer.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits)
            names.push_back(h.GetCollider()->GetName());
        return names;
    }

    testing_support::TestRuntime rt;
    const Ray forward{Vector3::zero, Vector3::forward};
};

}  // namespace

TEST_F(RaycastTest, HitsGivePointNormalDistanceAndCollider) {
    // The ball is created first but lies farther away (10 - 1 = 9, against 5 - 1 = 4 for the
    // crate), so creation order and distance order differ.
    Sphere("ball", {0, 0, 10}, 1);
    BoxCollider& crate = Box("crate", {0, 0, 5}, {2, 2, 2});

    auto nearest = Physics::Raycast(forward);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->GetCollider(), &crate);
    EXPECT_EQ(nearest->GetTransform(), &crate.GetTransform());
    EXPECT_FLOAT_EQ(nearest->distance, 4);
    ExpectNear(nearest->point, {0, 0, 4}, 1e-6f);
    ExpectNear(nearest->normal, {0, 0, -1}, 1e-6f);

    // All hits come in collider creation order, not by distance.
    auto all = Physics::RaycastAll(forward);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"ball", "crate"}));
    EXPECT_FLOAT_EQ(all[0].distance, 9);
    ExpectNear(all[0].normal, {0, 0, -1}, 1e-6f);

    // The maximum distance is inclusive.
    EXPECT_EQ(Names(Physics::RaycastAll(forward, 9)), (std::vector<std::string>{"ball", "crate"}));
    EXPECT_EQ(Names(Physics::RaycastAll(forward, 8.99f)), std::vector<std::string>{"crate"});
    EXPECT_FALSE(Physics::Raycast(forward, 3.99f));
    // The crate's top is at y = 1, so a ray at y = 5 passes over it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, Vector3::forward)));
}

TEST_F(RaycastTest, QueriesSkipWhatTheyShouldNotSee) {
    BoxCollider& ignored = Box("ignored", {0, 0, 2});
    ignored.Owner().SetLayer(2);  // "Ignore Raycast"
    BoxCollider& ui = Box("ui", {0, 0, 3});
    ui.Owner().SetLayer(5);
    BoxCollider& off = Box("off", {0, 0, 4});
    off.SetEnabled(false);
    BoxCollider& hidden = Box("hidden", {0, 0, 5});
    hidden.Owner().SetActive(false);
    BoxCollider& trigger = Box("trigger", {0, 0, 6});
    trigger.SetTrigger(true);

    // Without a mask, layer 2 is skipped but triggers are hit.
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::vector<std::string>{"ui", "trigger"}));
    EXPECT_EQ(Names(Physics::RaycastAll(forward, Mathf::Infinity, 1u << 2)),
              std::vector<std::string>{"ignored"});
    // Even with every layer allowed, the disabled collider and the one on the inactive object stay
    // out.
    EXPECT_EQ(Names(Physics::RaycastAll(forward, Mathf::Infinity, Physics::kAllLayers)),
              (std::vector<std::string>{"ignored", "ui", "trigger"}));
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), std::vector<std::string>{"ui"});
}

TEST_F(RaycastTest, BoxesFollowTheirWorldRotationAndScale) {
    // Stretched 4 along local x and turned so that local x runs along world z: the box spans
    // z 8..12 in front of the ray.
    BoxCollider& plank = Box("plank", {0, 0, 10});
    plank.GetTransform().SetLocalScale({4, 1, 1});
    plank.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // Half of the stretched length is 2, so the near end is at 10 - 2 = 8; without the turn the
    // face would be at 9.5.
    auto hit = Physics::Raycast(forward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
    ExpectNear(hit->normal, {0, 0, -1}, 1e-5f);

    // A child box under a scaled, turned parent, with an offset centre.
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().SetPosition({0, 0, 20});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 0, 45));
    BoxCollider& child = Box("child", {0, 0, 0});
    child.SetCenter({0, 0, -1});  // 2 world units nearer than the parent's origin
    // Passing false keeps the local position, so the child moves to the parent's origin at z = 20
    // and takes on its scale and turn. The 45° turn is about z and leaves depths along the ray
    // unchanged.
    child.GetTransform().SetParent(&parent->GetTransform(), false);
    // The plank's near end at z = 8 would otherwise be hit first.
    plank.SetEnabled(false);
    hit = Physics::Raycast(forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetCollider(), &child);
    EXPECT_NEAR(hit->distance, 17, 1e-4f);  // the near face: 20 - 2 (centre) - 1 (half of 1 x 2)
    ExpectNear(hit->point, {0, 0, 17}, 1e-4f);

    // A slanted face gives a slanted normal: turned 45° about y, the unit box's cross-section is
    // a diamond whose near-left edge runs x - z = 5 - 0.7071.
    BoxCollider& wedge = Box("wedge", {5, 0, 0});
    wedge.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    child.SetEnabled(false);
    // Starting at z = 0.2 keeps the ray off the diamond's corner at z = 0, where two faces meet
    // and the normal would be ambiguous. The edge is met at x = 0.2 + 5 - 0.7071.
    hit = Physics::Raycast(Ray({0, 0, 0.2f}, Vector3::right));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5 - 0.70710678f + 0.2f, 1e-4f);
    ExpectNear(hit->normal, Vector3(-1, 0, 1).normalized(), 1e-4f);
}

TEST_F(RaycastTest, SpheresStaySpheresUnderScale) {
    SphereCollider& ball = Sphere("ball", {0, 0, 10}, 0.5f);
    ball.GetTransform().SetLocalScale({1, 3, 1});
    // The largest scale factor applies in all directions: 0.5 · 3 = 1.5. An ellipsoid would keep a
    // radius of 0.5 along z and be hit at 9.5, not 8.5.
    EXPECT_FLOAT_EQ(ball.WorldRadius(), 1.5f);
    auto hit = Physics::Raycast(forward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-5f);
    // A glancing ray along the top of the world sphere.
    hit = Physics::Raycast(Ray({0, 1.5f, 0}, Vector3::forward));
    ASSERT_TRUE(hit);
    // The ray only touches the sphere, at z = 10. Near a tangent a tiny rounding error shifts the
    // hit distance a lot, hence the wide tolerance.
    EXPECT_NEAR(hit->distance, 10, 1e-2f);
    EXPECT_EQ(ball.WorldBounds(), Bounds({0, 0, 10}, {3, 3, 3}));
}

TEST_F(RaycastTest, ARayFromInsideAColliderDoesNotHitIt) {
    Box("room", {0, 0, 0}, {10, 10, 10});
    Sphere("bubble", {0, 0, 0}, 3);
    BoxCollider& wall = Box("wall", {0, 0, 8});
    // The ray starts inside both the room and the bubble, and the sides it leaves through are not
    // reported either.
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), std::vector<std::string>{"wall"});
    EXPECT_EQ(Physics::Raycast(forward)->GetCollider(), &wall);
    // A box of no depth along the ray is still hit on its face.
    Box("sheet", {0, 0, 6}, {1, 1, 0});
    // Entry and exit coincide at 6, which must still count as a hit; the wall's face is behind it
    // at 7.5.
    EXPECT_FLOAT_EQ(Physics::Raycast(forward)->distance, 6);
}

TEST_F(RaycastTest, HitsOutliveTheirColliderAsNone) {
    BoxCollider& crate = Box("crate", {0, 0, 5});
    auto hit = Physics::Raycast(forward);
    ASSERT_TRUE(hit);
    // The hit was taken while the crate existed. Afterwards it must give null, and the crate
    // reference must not be used again.
    rt.DestroyNow(&crate.Owner());
    EXPECT_EQ(hit->GetCollider(), nullptr);
    EXPECT_EQ(hit->GetTransform(), nullptr);
    EXPECT_FALSE(Physics::Raycast(forward));
}
