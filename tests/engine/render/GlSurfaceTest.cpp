#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/UiFixture.h"

using namespace engine;

// The file's test types and helpers, apart from its unit's other files.
namespace gl_surface_test {

Color32 At(int x, int yFromTop) {
    return RenderSystem::Current().ScreenPixels()->GetPixel(x, yFromTop);
}

// A square of a side in the object's x-y plane, or x-z when flat, seen from both of its sides.
std::shared_ptr<Mesh> Square(float side, bool flat = false) {
    const float h = side / 2;
    auto mesh = std::make_shared<Mesh>("Square");
    if (flat)
        mesh->vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    else
        mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

SceneObject& Draw(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at) {
    SceneObject* o = SceneObject::Create("Drawn");
    o->GetTransform().SetPosition(at);
    o->Add<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->Add<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return *o;
}

std::shared_ptr<Material> Coloured(const char* shader, Color colour) {
    auto material = std::make_shared<Material>("Colour", shader);
    material->SetColor("_Color", colour);
    return material;
}

class GlSurfaceTest : public testing_support::UiFixture {
  protected:
    void SetUp() override { SetScreen(100, 100); }
    Camera& MakeCamera(CameraClearFlags clear, Color background = Color::black) {
        auto* camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->clearFlags = clear;
        camera->backgroundColor = background;
        return *camera;
    }
};

// The pixels of the middle row whose red is over half.
int RedWidth() {
    int n = 0;
    for (int x = 0; x < 100; ++x)
        if (At(x, 50).r > 127) ++n;
    return n;
}

// A camera that clears with the sky shows the sky material's colour ("_Tint", else "_Color"): its
// own Skybox component's material first, then the render settings'; without a sky, the
// background. A solid-colour clear keeps the background whatever the sky.
TEST_F(GlSurfaceTest, TheSkyColourClearsACameraThatClearsWithTheSky) {
    Camera& camera = MakeCamera(CameraClearFlags::Skybox, Color(0, 1, 0, 1));
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(0, 255, 0, 255));
    auto sky = std::make_shared<Material>("Sky", "Skybox/Procedural");
    sky->SetColor("_Tint", Color(0.2f, 0.4f, 0.6f, 1));
    RenderSettings::Current().skybox = sky;
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(51, 102, 153, 255));
    auto own = std::make_shared<Material>("Own", "Skybox/6 Sided");
    own->SetColor("_Color", Color(1, 0, 0, 1));
    camera.Owner().Add<Skybox>()->material = own;
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(255, 0, 0, 255));
    camera.clearFlags = CameraClearFlags::SolidColor;
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(0, 255, 0, 255));
}

// A camera with a clip plane draws only what lies on its positive side: a small near square in
// front of a large far one hides it in the middle, but not once the plane lies between them.
TEST_F(GlSurfaceTest, AClipPlaneLeavesOutWhatLiesBehindIt) {
    Camera& camera = MakeCamera(CameraClearFlags::SolidColor);
    Draw(Square(8), Coloured("Unlit/Color", Color::red), {0, 0, 8});
    Draw(Square(1), Coloured("Unlit/Color", Color::green), {0, 0, 3});
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(0, 255, 0, 255));
    camera.clipToPlane = true;
    camera.clipPlane = Vector4(0, 0, 1, -5);  // z >= 5
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(255, 0, 0, 255));
    // What lies beyond the plane keeps its place and size: the far square's edge stays at row
    // 50 - 50 x 4 / (8 tan 30 degrees) = 6.7.
    EXPECT_EQ(At(50, 7), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(50, 6), Color32(0, 0, 0, 255));
}

// The water program raises its vertices by the waves of its material at the material's time: a
// flat square under a camera that looks down grows on the screen as the wave lifts it towards
// the camera, by the width the projection gives at that height.
TEST_F(GlSurfaceTest, WaterVerticesMoveWithTheWaveTime) {
    Camera& camera = MakeCamera(CameraClearFlags::SolidColor);
    camera.GetTransform().SetPosition({0, 5, 0});
    camera.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    RenderSettings::Current().ambientLight = Color::white;
    auto water = Coloured("FX/Water", Color::red);
    // A length far beyond the square keeps the phase the same over it: the whole square rises.
    water->SetFloat("_WaveLength", 1e6f);
    water->SetFloat("_WaveHeight", 1);
    water->SetFloat("_WaveFrequency", 0.25f);
    water->SetVector("_WaveOrigin", Vector4(0, 0, 0, 0));
    Draw(Square(2, true), water, {0, 0, 0});
    // The square's width in pixels at a distance d under a 60 degree view of 100 pixels.
    auto width = [](float d) { return 100.0f / (d * std::tan(30.0f * 3.14159265f / 180.0f)); };
    struct Case {
        float time, height;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, -1}}) {
        SCOPED_TRACE(testing::Message() << "time " << c.time);
        water->SetFloat("_WaveTime", c.time);
        rt.Frame();
        EXPECT_NEAR(RedWidth(), width(5 - c.height), 1.5);
    }
}

}  // namespace gl_surface_test
