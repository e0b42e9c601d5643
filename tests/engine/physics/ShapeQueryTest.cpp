#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class ShapeQueryTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Physics::queriesHitTriggers = true;
        Physics2D::queriesHitTriggers = true;
    }

    template <class T>
    T& Make(const char* name, Vector3 position) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        return *o->Add<T>();
    }
    CapsuleCollider& Capsule(const char* name, Vector3 position, float radius, float height,
                             int direction = 1) {
        auto& c = Make<CapsuleCollider>(name, position);
        c.SetRadius(radius);
        c.SetHeight(height);
        c.SetDirection(direction);
        return c;
    }
    template <class Hit>
    static std::vector<std::string> Names(const std::vector<Hit>& hits) {
        std::vector<std::string> names;
        for (const Hit& h : hits)
            names.push_back(h.GetCollider()->GetName());
        return names;
    }

    testing_support::TestRuntime rt;
};

}  // namespace

TEST_F(ShapeQueryTest, CapsulesAreHitOnTheirSidesAndEnds) {
    // Upright at z = 10: radius 0.5, 1.7 high with its centre raised to 0.85 (the dolls' capsule).
    CapsuleCollider& doll = Capsule("doll", {0, 0, 10}, 0.5f, 1.7f);
    doll.SetCenter({0, 0.85f, 0});
    struct Case {
        Ray ray;
        bool hits;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {Ray({0, 0.85f, 0}, Vector3::forward), true, 9.5f, {0, 0, -1}},  // the side
        {Ray({0, 1.1f, 0}, Vector3::forward),
         true,
         9.5f,
         {0, 0, -1}},  // the side, near the top of the segment
        {Ray({0, 1.4f, 0}, Vector3::forward), true, 10 - 0.45825757f,
         Vector3(0, 0.2f, -0.45825757f) * 2},                           // the top sphere
        {Ray({0, 10, 10}, Vector3::down), true, 10 - 1.7f, {0, 1, 0}},  // the top end
        {Ray({0, -5, 10}, Vector3::up), true, 5, {0, -1, 0}},           // the bottom end
        {Ray({0.6f, 0.85f, 0}, Vector3::forward), false, 0, {}},        // beside it
        {Ray({0, 1.75f, 0}, Vector3::forward), false, 0, {}},           // above it
        {Ray({0, 0.85f, 10}, Vector3::forward), false, 0, {}},          // from inside
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(c.ray);
        ASSERT_EQ(hit.has_value(), c.hits) << c.ray.origin().y;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        ExpectNear(hit->normal, c.normal, 1e-4f);
    }
    // A capsule lying along x, scaled 2 along its axis: 4 long, so its end is at x = 2.
    CapsuleCollider& log = Capsule("log", {0, 0, 30}, 0.5f, 2, 0);
    log.GetTransform().SetLocalScale({2, 1, 1});
    auto hit = Physics::Raycast(Ray({10, 0, 30}, Vector3::left));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetCollider(), &log);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
    EXPECT_NEAR(log.WorldBounds().size().x, 4, 1e-5f);
}

TEST_F(ShapeQueryTest, AllHitsComeInCreationOrderWithMasksAndTriggers) {
    // Made far to near along the ray, on several layers.
    Make<SphereCollider>("far", {0, 0, 30});
    CapsuleCollider& mid = Capsule("mid", {0, 0, 20}, 0.5f, 2);
    mid.Owner().SetLayer(8);
    BoxCollider& nearBox = Make<BoxCollider>("near", {0, 0, 10});
    nearBox.SetTrigger(true);
    const Ray ray(Vector3::zero, Vector3::forward);

    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"far", "mid", "near"}));
    EXPECT_EQ(Physics::Raycast(ray)->GetCollider()->GetName(), "near");
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 1000, 1u << 8)), std::vector<std::string>{"mid"});
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 1000, ~(1u << 8))), (std::vector<std::string>{"far", "near"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 19.4f)), std::vector<std::string>{"near"});
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Physics::Raycast(ray)->GetCollider()->GetName(), "mid");
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"far", "mid"}));
}

TEST_F(ShapeQueryTest, QueriesSeeMovesAndShapeChangesAfterEarlierQueries) {
    BoxCollider& box = Make<BoxCollider>("box", {0, 0, 10});
    const Ray ray(Vector3::zero, Vector3::forward);
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 9.5f, 1e-5f);
    // Moved out of the ray, then its parent brings it back; then it grows.
    box.GetTransform().SetPosition({5, 0, 10});
    EXPECT_FALSE(Physics::Raycast(ray));
    SceneObject* parent = SceneObject::Create("parent");
    box.GetTransform().SetParent(&parent->GetTransform());
    parent->GetTransform().SetPosition({-5, 0, 0});
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 9.5f, 1e-5f);
    box.SetSize({4, 4, 4});
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 8, 1e-5f);
    parent->GetTransform().SetLocalScale({1, 1, 0.5f});
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 4, 1e-5f);  // centre at z 5, half depth 1
    // Far away: the unlimited ray reaches it, a limited one does not.
    parent->GetTransform().SetLocalScale({1, 1, 1});
    parent->GetTransform().SetPosition({-5, 0, 5000});
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 5008, 1e-2f);
    EXPECT_FALSE(Physics::Raycast(ray, 5000));
    box.Owner().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
}

TEST_F(ShapeQueryTest, TheSegmentTestGivesTheFirstHitFromTheStart) {
    Make<SphereCollider>("pillar", {0, 0, 5});
    Make<BoxCollider>("wall", {0, 0, 8});
    BoxCollider& mist = Make<BoxCollider>("mist", {0, 0, 2});
    mist.SetTrigger(true);

    // Pivot to the camera's wanted place: the first obstacle from the pivot.
    auto hit = Physics::Linecast({0, 0, 0}, {0, 0, 10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetCollider()->GetName(), "mist");
    ExpectNear(hit->point, {0, 0, 1.5f}, 1e-5f);
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Physics::Linecast({0, 0, 0}, {0, 0, 10})->GetCollider()->GetName(), "pillar");
    // From the other side, the wall comes first; a segment ending on its face still hits it.
    EXPECT_EQ(Physics::Linecast({0, 0, 10}, {0, 0, 0})->GetCollider()->GetName(), "wall");
    EXPECT_TRUE(Physics::Linecast({0, 0, 10}, {0, 0, 8.5f}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 10}, {0, 0, 8.51f}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 10}, {0, 0, 10}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, 1u << 4));
}

TEST_F(ShapeQueryTest, TheLineCastFindsTheFirst2DCollider) {
    // A frame along the border of a 20 x 10 screen on layer 5, a circle inside, one on another layer.
    auto edge = [&](const char* name, Vector3 at, Vector2 size) {
        auto& b = Make<BoxCollider2D>(name, at);
        b.SetSize(size);
        b.Owner().SetLayer(5);
        return &b;
    };
    edge("left", {-10, 0, 3}, {1, 10});
    edge("right", {10, 0, -7}, {1, 10});  // world z plays no part
    edge("top", {0, 5, 0}, {20, 1});
    auto& coin = Make<CircleCollider2D>("coin", {4, 0, 0});
    coin.SetRadius(1);
    coin.Owner().SetLayer(5);
    Make<CircleCollider2D>("elsewhere", {-4, 0, 0});

    // From a target off the right edge towards the centre.
    auto hit = Physics2D::Linecast({30, 0}, {0, 0}, 1u << 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetCollider()->GetName(), "right");
    ExpectNear(hit->point, {10.5f, 0}, 1e-5f);
    ExpectNear(hit->normal, {1, 0}, 1e-5f);
    // Inside the frame, the coin comes first; off the layer mask, nothing on the way left.
    hit = Physics2D::Linecast({8, 0}, {0, 0}, 1u << 5);
    ExpectNear(hit->point, {5, 0}, 1e-5f);
    EXPECT_EQ(hit->GetCollider(), &coin);
    EXPECT_FALSE(Physics2D::Linecast({-1, 0}, {-8, 0}, 1u << 5));
    EXPECT_EQ(Physics2D::Linecast({-1, 0}, {-8, 0})->GetCollider()->GetName(), "elsewhere");
    // A start inside a collider meets it at once.
    hit = Physics2D::Linecast({0, 5.2f}, {0, 0}, 1u << 5);
    EXPECT_EQ(hit->GetCollider()->GetName(), "top");
    EXPECT_FLOAT_EQ(hit->fraction, 0);
    // A rotated box: turned 45° about z, its corner points down the y axis.
    auto& diamond = Make<BoxCollider2D>("diamond", {0, -20, 0});
    diamond.GetTransform().SetRotation(Quaternion::Euler(0, 0, 45));
    hit = Physics2D::Linecast({0, -30}, {0, -20});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -20 - 0.70710678f, 1e-5f);
    hit = Physics2D::Linecast({-5, -20.2f}, {0, -20.2f});
    ExpectNear(hit->normal, Vector2(-1, -1).normalized(), 1e-5f);
}
