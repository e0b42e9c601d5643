#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/Mirror.h"
#include "scenes/effects/UnderWaterFog.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

Color32 At(int x, int yFromTop) {
    return RenderSystem::Current().ScreenPixels()->GetPixel(x, yFromTop);
}

// A square of a side in the object's x-y plane, seen from both of its sides.
std::shared_ptr<Mesh> Square(float side) {
    const float h = side / 2;
    auto mesh = std::make_shared<Mesh>("Square");
    mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

SceneObject& Draw(float side, const char* shader, Color colour, Vector3 at) {
    SceneObject* o = SceneObject::Create("Drawn");
    o->GetTransform().SetPosition(at);
    o->Add<MeshFilter>()->SetSharedMesh(Square(side));
    auto material = std::make_shared<Material>("Colour", shader);
    material->SetColor("_Color", colour);
    o->Add<MeshRenderer>()->SetSharedMaterial(material);
    return *o;
}

// A camera at the origin looking down +z (60 degrees, the 100 x 100 screen) that clears to black.
Camera& Viewer() {
    auto* camera = SceneObject::Create("Viewer")->Add<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    return *camera;
}

// Where a world point shows on the screen: pixel column and row from the top.
Vector2 OnScreen(const Camera& camera, Vector3 p) {
    const Vector3 s = camera.WorldToScreenPoint(p);
    return {s.x, 100.0f - s.y};
}

const Color32 kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255);

class ReflectionDrawTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        SetScreen(100, 100);
        Shader::SetGlobalMaximumLOD(300);
    }
    void TearDown() override {
        Shader::SetGlobalMaximumLOD(2147483647);
        UiFixture::TearDown();
    }
};

}  // namespace

// A mirror across the view at z = 10, facing the viewer, fills the screen with its reflection: a
// red square in front of it shows at its own place and again at the place of its mirror image
// (behind the glass, so smaller and nearer the middle); a green square behind the mirror is
// hidden by it and, being behind the glass, is not in the reflection either (it would show at
// the place of its own mirror image, in front of the glass, were it not left out).
TEST_F(ReflectionDrawTest, AMirrorShowsWhatIsInFrontOfItAtTheMirroredPlace) {
    Camera& viewer = Viewer();
    SceneObject& glass = Draw(12, kMirrorShaderName, Color::white, {0, 0, 10});
    glass.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));  // forward towards the viewer
    auto* mirror = glass.Add<Mirror>();
    const Vector3 red(1.2f, 0.6f, 3), green(-1.5f, -1, 12);
    Draw(1, "Unlit/Color", Color::red, red);
    Draw(1, "Unlit/Color", Color::green, green);
    rt.Frame();
    // The plane: through the glass, moved towards the viewer by the clip offset.
    const Matrix4x4 reflect = Mirror::BuildReflectionMatrix(0, 0, -1, 10 - mirror->clipPlaneOffset);
    const Vector2 direct = OnScreen(viewer, red), mirrored = OnScreen(viewer, reflect.MultiplyPoint(red));
    const Vector2 hidden = OnScreen(viewer, reflect.MultiplyPoint(green));
    ASSERT_GT(direct.x - mirrored.x, 10);  // apart on the screen
    EXPECT_EQ(At(int(direct.x), int(direct.y)), kRed);
    EXPECT_EQ(At(int(mirrored.x), int(mirrored.y)), kRed);
    EXPECT_EQ(At(int(hidden.x), int(hidden.y)), kBlack);
    // Elsewhere the mirror shows the reflected background.
    EXPECT_EQ(At(20, 20), kBlack);
    // Without the mirror the glass shows only its colour.
    mirror->SetEnabled(false);
    glass.Get<MeshRenderer>()->SharedMaterial()->SetTexture("_ReflectionTex", nullptr);
    rt.Frame();
    EXPECT_EQ(At(int(mirrored.x), int(mirrored.y)), Color32(255, 255, 255, 255));
}

// Under water (the camera at or below the fog's height) the picture takes the fog's colour by
// the scene's fog mode with the effect's density: a far square is nearly all fog, a near one
// keeps most of its colour, the background is the fog; above the height nothing is fogged.
TEST_F(ReflectionDrawTest, UnderWaterTheFogColourDominatesFarPixels) {
    Camera& viewer = Viewer();
    auto* fog = viewer.Owner().Add<UnderWaterFog>();
    fog->fogColor = Color(0, 0.5f, 1, 1);
    fog->height = 1;
    fog->heightDensity = 0.1f;
    RenderSettings::Current().fogMode = FogMode::ExponentialSquared;
    Draw(40, "Unlit/Color", Color::red, {0, 0, 30});
    Draw(0.4f, "Unlit/Color", Color::red, {0, 0, 2});
    rt.Frame();
    auto seen = [](float d) { return std::exp(-(0.1f * d) * (0.1f * d)); };
    const Color32 far = At(10, 10), near = At(50, 50), fogged(0, 128, 255, 255);
    EXPECT_NEAR(far.r, 255 * seen(30), 2);
    EXPECT_NEAR(far.g, 128 * (1 - seen(30)), 2);
    EXPECT_NEAR(far.b, 255 * (1 - seen(30)), 2);
    EXPECT_NEAR(near.r, 255 * seen(2), 2);
    EXPECT_NEAR(near.b, 255 * (1 - seen(2)), 2);
    // The strength is the fog colour's alpha; the start distance pushes the fog away.
    fog->fogColor.a = 0.5f;
    fog->startDistance = 10;
    rt.Frame();
    EXPECT_NEAR(At(10, 10).r, 255 * (1 - 0.5f * (1 - seen(20))), 2);
    EXPECT_EQ(At(50, 50), kRed);
    fog->fogColor.a = 1;
    fog->startDistance = 0;
    // The background lies beyond every depth: all fog (a wide view shows it past the far square).
    rt.DestroyNow(&viewer.Owner());
    Camera& wide = Viewer();
    wide.Owner().Add<UnderWaterFog>()->fogColor = Color(0, 0.5f, 1, 1);
    wide.fieldOfView = 120;
    rt.Frame();
    EXPECT_EQ(At(1, 1), fogged);
    // Above the water nothing is fogged.
    wide.GetTransform().SetPosition({0, 2, 0});
    rt.Frame();
    EXPECT_EQ(At(1, 1), kBlack);
}
