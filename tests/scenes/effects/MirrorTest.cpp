/*
 * Runs a mirror on a floor at y = 0 through whole frames and checks what it leaves behind. The
 * fixture builds the floor, its material and the mirror; the frame tests add viewer cameras before
 * the first frame, since it is the frame that makes the mirror create its texture and reflection
 * cameras. Results are read back from the mirror, from the material that receives the texture, and
 * from the render system's record of on-demand draws, which lags the draws by a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/Mirror.h"
#include "support/TestRuntime.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class MirrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The limit is global state. 300 is high enough for the mirror to render; the last test
        // lowers it to 100 to stop that.
        engine::Shader::SetGlobalMaximumLOD(300);
        auto* floor = SceneObject::Create("Floor");
        floor->GetTransform().SetRotation(engine::Quaternion::Euler(-90, 0, 0));  // forward is up
        auto* renderer = floor->Add<engine::MeshRenderer>();
        renderer->localBounds = engine::Bounds({0, 0, 0}, {10, 0.1f, 10});
        material = std::make_shared<engine::Material>("Floor", "Unlit/Texture");
        renderer->SetSharedMaterials({material});
        mirror = floor->Add<Mirror>();
        // With no offset the mirror plane is exactly the floor's y = 0, so mirrored places are
        // easy to work out.
        mirror->clipPlaneOffset = 0.0f;
    }
    // The limit would outlast this test, so it goes back to the largest 32-bit int, which shuts
    // out no shader level.
    void TearDown() override { engine::Shader::SetGlobalMaximumLOD(2147483647); }
    // Tilts the camera 30 degrees down so that it looks at the floor: from (0, 5, -10) the view
    // drops 0.5 per unit, meeting y = 0 after 10 units near z = -1.3.
    engine::Camera* Viewer(const std::string& name, Vector3 at) {
        auto* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetRotation(engine::Quaternion::Euler(30, 0, 0));
        return o->Add<engine::Camera>();
    }

    // Declared first and so destroyed last, after the fixture has let go of its material.
    testing_support::TestRuntime runtime;
    std::shared_ptr<engine::Material> material;
    Mirror* mirror = nullptr;
};

}  // namespace

TEST_F(MirrorTest, TheReflectionMatrixMirrorsPointsAcrossThePlane) {
    // The plane y = 1: normal (0, 1, 0), d = -1.
    const engine::Matrix4x4 r = Mirror::BuildReflectionMatrix(0, 1, 0, -1);
    // The point lies 3 - 1 = 2 above the plane, so it moves down by twice that: 3 - 4 = -1. x and
    // z run along the plane and stay.
    const Vector3 p = r.MultiplyPoint({2, 3, -4});
    EXPECT_NEAR(p.x, 2, 1e-6f);
    EXPECT_NEAR(p.y, -1, 1e-6f);
    EXPECT_NEAR(p.z, -4, 1e-6f);
}

// Each viewer gets its own reflection camera, both render into the one texture, the camera goes
// back to the viewer's place and the face flag to its value; a size change makes a new texture;
// disabling releases everything.
TEST_F(MirrorTest, EachViewerRendersTheMirrorIntoItsOneTexture) {
    engine::Camera* a = Viewer("A", {0, 5, -10});
    engine::Camera* b = Viewer("B", {3, 4, -8});
    runtime.Frame();
    auto texture = mirror->MirrorTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->DepthBits(), 16);
    EXPECT_EQ(texture->GetName(), "__MirrorReflection" + std::to_string(mirror->GetInstanceID()));
    EXPECT_EQ(material->GetTexture("_ReflectionTex"), texture);
    EXPECT_EQ(mirror->ReflectionCameraCount(), 2u);
    engine::Camera* ra = mirror->ReflectionCameraOf(*a);
    ASSERT_TRUE(ra);
    EXPECT_EQ(ra->Owner().GetName(), "Mirror Refl Camera id" + std::to_string(mirror->GetInstanceID()) +
                                         " for " + std::to_string(a->GetInstanceID()));
    EXPECT_NE(ra, mirror->ReflectionCameraOf(*b));
    EXPECT_EQ(ra->targetTexture, texture);
    // The mirror image of this viewer is at y = -5, so the sign of y tells a restored camera from
    // one left at the mirrored place.
    const Vector3 at = ra->GetTransform().Position();
    EXPECT_NEAR(at.y, 5.0f, 1e-4f) << "back at the viewer's place after the render";
    EXPECT_FALSE(engine::RenderSystem::Current().invertCulling);
    runtime.Frame();  // the draws made on demand during a camera pass join the next record
    EXPECT_EQ(mirror->MirrorTexture(), texture);
    int mirrored = 0;
    for (const auto& draw : engine::RenderSystem::Current().LastFrame().onDemand)
        if (draw.target == texture) {
            ++mirrored;
            // Mirroring reverses the winding of triangles, so front and back faces must be swapped
            // for these draws; the check before this frame showed that the flag does not stay set.
            EXPECT_TRUE(draw.invertCulling);
            // It culls against its viewer's own frustum, not the mirrored one it draws with.
            const engine::Camera* viewer = draw.camera == ra ? a : b;
            const engine::Matrix4x4 expected = viewer->ProjectionMatrix() * viewer->WorldToCameraMatrix();
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(draw.cullingMatrix(i / 4, i % 4), expected(i / 4, i % 4), 1e-4f) << i;
            const engine::Matrix4x4 drawn = draw.projection * draw.worldToCamera;
            // Holds the largest difference between two matching matrix elements. Without this
            // check the culling test above would also pass for a draw that was not mirrored at
            // all.
            float apart = 0;
            for (int i = 0; i < 16; ++i)
                apart = std::max(apart, std::abs(drawn(i / 4, i % 4) - expected(i / 4, i % 4)));
            EXPECT_GT(apart, 1e-2f) << "the mirrored view is not the one culled against";
            EXPECT_NE(std::find(draw.effects.begin(), draw.effects.end(), "FlareLayer"), draw.effects.end());
        }
    EXPECT_EQ(mirrored, 2) << "one render per viewer, none nested";

    // The local variable still refers to the first texture, which lets the test see that its
    // storage is released once the new size is taken up.
    mirror->textureSize = 512;
    runtime.Frame();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(mirror->MirrorTexture()->Width(), 512);
    EXPECT_EQ(mirror->MirrorTexture()->GetName(), texture->GetName());

    // The handle is taken while the camera still exists, because the raw pointers must not be
    // followed after disabling; it tests false once the object is gone.
    engine::SceneObject* reflectionObject = &ra->Owner();
    engine::Handle<engine::SceneObject> handle(reflectionObject);
    mirror->SetEnabled(false);
    EXPECT_FALSE(mirror->MirrorTexture());
    EXPECT_EQ(mirror->ReflectionCameraCount(), 0u);
    EXPECT_FALSE(handle);
}

TEST_F(MirrorTest, BelowShaderLevel200NothingIsRendered) {
    // Overrides the 300 from SetUp before any frame has run, so no texture or camera can be left
    // from an earlier render.
    engine::Shader::SetGlobalMaximumLOD(100);
    Viewer("A", {0, 5, -10});
    runtime.Frame();
    EXPECT_FALSE(mirror->MirrorTexture());
    EXPECT_EQ(mirror->ReflectionCameraCount(), 0u);
    EXPECT_EQ(material->GetTexture("_ReflectionTex"), nullptr);
}
