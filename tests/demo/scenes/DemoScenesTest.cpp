/*
 * Runs the demo scene components on a bare test runtime and compares them with results worked out
 * by hand. Objects are built in code, components are added, and then either frames are run or a
 * component's method is called directly. Clock, shader keywords, graphics support and the list of
 * bodies are reached through static calls, so a test that changes them affects state outside its
 * own objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "demo/scenes/PhysicsDemos.h"
#include "demo/scenes/Water.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

namespace {

using engine::Vector3;

class DemoScenesTest : public ::testing::Test {
  protected:
    testing_support::TestRuntime runtime;
};

// A unit square in the xz plane whose two triangles share corners 1 and 2. Flat shading has to
// split these, turning 4 vertices into 6.
std::shared_ptr<engine::Mesh> TwoTriangles() {
    auto mesh = std::make_shared<engine::Mesh>("quad");
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh->triangles = {0, 2, 1, 1, 2, 3};
    return mesh;
}

TEST_F(DemoScenesTest, WaterFlattensItsOwnCopyKeepingTheOtherStreams) {
    auto shared = TwoTriangles();
    auto* object = engine::SceneObject::Create("Water");
    auto* filter = object->Add<engine::MeshFilter>();
    filter->SetSharedMesh(shared);
    auto* other = engine::SceneObject::Create("Other")->Add<engine::MeshFilter>();
    // A second user of the same mesh, there to show that flattening swaps the mesh of the water's
    // own filter only.
    other->SetSharedMesh(shared);
    auto* water = object->Add<Water>();
    water->forceFlatShading = false;
    runtime.Frame();
    const auto& mesh = *water->WaveMesh();
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(mesh.uv.size(), 6u);
    // Index 1 of the triangle list is corner 2, so the new vertex 1 must carry that corner's
    // coordinate (0, 1), not the (1, 0) of the old vertex 1.
    EXPECT_EQ(mesh.uv[1], (engine::Vector2{0, 1})) << "the corner's own texture coordinate";
    EXPECT_EQ(mesh.vertices[5].x, 1);
    EXPECT_EQ(shared->vertices.size(), 4u) << "the shared asset is left alone";
    EXPECT_EQ(other->SharedMesh(), shared);
    EXPECT_EQ(filter->SharedMesh(), water->WaveMesh());
    EXPECT_TRUE(mesh.IsDynamic());
}

TEST_F(DemoScenesTest, WaveHeights) {
    auto mesh = std::make_shared<engine::Mesh>("grid");
    const float L = 0.71f;
    // At the origin, at a whole wave length and at a quarter of one (height ignored).
    mesh->vertices = {{2, 5, 2}, {2 + L, 0, 2}, {2, 0, 2 + L / 4}};
    mesh->triangles = {0, 1, 2};
    auto* object = engine::SceneObject::Create("Water");
    object->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* water = object->Add<Water>();
    // No frame is run here, so the mesh has to be prepared by hand before UpdateWaves can move its
    // vertices.
    water->MakeFlatShaded(object->Get<engine::MeshFilter>());
    water->UpdateWaves(0);
    const auto& v = water->WaveMesh()->vertices;
    EXPECT_NEAR(v[0].y, 0, 1e-5);
    EXPECT_NEAR(v[1].y, 0, 1e-3);
    // A quarter of a wave length away from (2, 2) the sine is at its peak, so the height is the
    // full waveHeight.
    EXPECT_NEAR(v[2].y, water->waveHeight, 1e-4);
    // A quarter of a period lifts the vertex at the wave's origin from 0 to the peak, whatever
    // frequency is set.
    water->UpdateWaves(0.25f / water->waveFrequency);
    EXPECT_NEAR(water->WaveMesh()->vertices[0].y, water->waveHeight, 1e-4);
}

TEST_F(DemoScenesTest, EdgeBlendFollowsTheDevice) {
    auto* object = engine::SceneObject::Create("Water");
    auto* water = object->Add<Water>();
    water->UpdateEdgeBlend();
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("WATER_EDGEBLEND_ON"));
    water->edgeBlend = false;
    water->UpdateEdgeBlend();
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("WATER_EDGEBLEND_ON"));
    water->edgeBlend = true;
    engine::GraphicsSupport::Current().depthRenderTextures = false;
    water->UpdateEdgeBlend();
    // Without depth textures the update clears the component's own flag as well as the keyword, so
    // the setting does not come back by itself when support returns.
    EXPECT_FALSE(water->edgeBlend);
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("WATER_EDGEBLEND_ON"));
    // Put back so the switched-off support does not outlast this test.
    engine::GraphicsSupport::Current().depthRenderTextures = true;
}

TEST_F(DemoScenesTest, BodiesAttractAndLeaveWhenGone) {
    auto make = [&](float mass, Vector3 at) {
        auto* o = engine::SceneObject::Create("Body");
        o->GetTransform().SetPosition(at);
        o->Add<engine::RigidBody>()->SetMass(mass);
        return o->Add<Body>();
    };
    engine::Clock::SetFixedStep(0.02f);
    Body* a = make(1, {0, 0, 0});
    EXPECT_TRUE(Body::Bodies().empty()) << "listed from its start";
    runtime.Frame();
    EXPECT_EQ(a->Attraction().magnitude(), 0) << "a single body feels no force";
    Body* b = make(2, {10, 0, 0});
    runtime.Frame();
    ASSERT_EQ(Body::Bodies().size(), 2u);
    // The pulls are equal in size and opposite in sign although the masses are 1 and 2; each
    // points along x towards the other body.
    EXPECT_NEAR(a->Attraction().x, 0.24f, 1e-5);
    EXPECT_NEAR(b->Attraction().x, -0.24f, 1e-5);
    // Disabling, enabling and destroying change the list at once, with no frame in between.
    b->SetEnabled(false);
    EXPECT_EQ(Body::Bodies().size(), 1u);
    b->SetEnabled(true);
    EXPECT_EQ(Body::Bodies().size(), 2u);
    runtime.DestroyNow(&b->Owner());
    ASSERT_EQ(Body::Bodies().size(), 1u);
    EXPECT_EQ(Body::Bodies()[0], a);
    // The stored attraction is worked out during a frame, so one more is needed before the loss of
    // b shows as zero.
    runtime.Frame();
    EXPECT_EQ(a->Attraction().magnitude(), 0);
}

TEST_F(DemoScenesTest, RotateAndOrbit) {
    auto* spinner = engine::SceneObject::Create("Spin")->Add<Rotate>();
    auto* target = engine::SceneObject::Create("Target");
    auto* camera = engine::SceneObject::Create("Cam");
    camera->GetTransform().SetPosition({10, 3, 0});
    auto* orbit = camera->Add<CameraRotate>();
    orbit->target = &target->GetTransform();
    // 360 frames of 0.01 s make 3.6 s, in which the spinner turns 360 degrees, or 100 degrees a
    // second.
    for (int i = 0; i < 360; ++i)
        runtime.Frame(0.01f);
    EXPECT_NEAR(spinner->Angles().y, 360, 1e-2) << "the stored angle is not folded back";
    const Vector3 p = camera->GetTransform().Position();
    // The orbit must keep the starting distance of 10 in the xz plane and the height of 3; only
    // the angle changes.
    EXPECT_NEAR(std::hypot(p.x, p.z), 10, 1e-3);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(std::atan2(p.z, p.x) * 180 / 3.14159265, -7.2, 0.05) << "2 degrees a second, 3.6 s";
}

TEST_F(DemoScenesTest, WorldSetsTheTimeScale) {
    auto* world = engine::SceneObject::Create("World")->Add<World>();
    world->ChangeTime(0);
    EXPECT_EQ(engine::Clock::TimeScale(), 0);
    // Going back to 1 also leaves game time running for whatever uses the clock next.
    world->ChangeTime(1);
    EXPECT_EQ(engine::Clock::TimeScale(), 1);
}

}  // namespace
