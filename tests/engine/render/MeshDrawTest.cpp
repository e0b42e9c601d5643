#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using namespace engine;

// The file's test types and helpers, apart from its unit's other files.
namespace mesh_draw_test {

const Color32 kClear(0, 0, 64, 255);
const Color32 kRed(255, 0, 0, 255);
const Color32 kGreen(0, 255, 0, 255);

// A quad from a corner along two edges; it faces Cross(e1, e2).
std::shared_ptr<Mesh> Quad(Vector3 corner, Vector3 e1, Vector3 e2) {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->vertices = {corner, corner + e1, corner + e1 + e2, corner + e2};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A square of a side facing the camera (down -z), centred on the origin; its uv runs left to right.
std::shared_ptr<Mesh> FacingQuad(float side) {
    const float h = side / 2;
    return Quad({-h, -h, 0}, {0, side, 0}, {side, 0, 0});
}

// A cube of a side centred on the origin, its faces turned outwards and sharing no vertices.
std::shared_ptr<Mesh> Cube(float side) {
    auto mesh = std::make_shared<Mesh>("Cube");
    const float h = side / 2;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        const Vector3 u = n.y != 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 corner = n * h - u * h - v * h;
        const int at = int(mesh->vertices.size());
        for (const Vector3& p : {corner, corner + u * side, corner + (u + v) * side, corner + v * side})
            mesh->vertices.push_back(p);
        for (int i : {0, 1, 2, 0, 2, 3})
            mesh->triangles.push_back(at + i);
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Material> Coloured(Color c, const std::string& shader = "Unlit/Color") {
    auto m = std::make_shared<Material>("Colour", shader);
    m->SetColor("_Color", c);
    return m;
}

class MeshDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Get().device.screenWidth = 100;
        Application::Get().device.screenHeight = 100;
        camera = MakeCamera("Camera");
    }
    void TearDown() override { Application::Get().Reset(); }

    // A perspective camera at the origin looking down +z, clearing to kClear.
    static Camera* MakeCamera(const std::string& name) {
        auto* c = SceneObject::Create(name)->Add<Camera>();
        c->fieldOfView = 60;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color(0, 0, 64 / 255.0f, 1);
        return c;
    }
    static MeshRenderer& Draw(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at) {
        SceneObject* o = SceneObject::Create(mesh->GetName());
        o->GetTransform().SetPosition(at);
        o->Add<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* r = o->Add<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return *r;
    }
    static Color32 At(int x, int yFromTop) {
        return RenderSystem::Current().ScreenPixels()->GetPixel(x, yFromTop);
    }
    // Pixels of the screen (or a texture) that are the colour.
    static int Count(Color32 c, const Texture* t = nullptr) {
        if (!t) t = RenderSystem::Current().ScreenPixels().get();
        int n = 0;
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x)
                n += t->GetPixel(x, y) == c;
        return n;
    }

    testing_support::TestRuntime rt;
    Camera* camera = nullptr;
};

// A cube of side 2 at distance 5: its front face (at 4) spans 1 / (4 tan 30°) of the half view,
// 43.3 pixels of 100, centred: the pixels 28..71 both ways, in the material's colour. A skinned
// renderer draws its shared mesh alike, in its bind pose.
TEST_F(MeshDrawTest, CubeInFrontOfTheCameraCoversItsProjection) {
    for (bool skinned : {false, true}) {
        SCOPED_TRACE(skinned);
        Renderer* r = nullptr;
        if (skinned) {
            SceneObject* o = SceneObject::Create("Skinned");
            o->GetTransform().SetPosition({0, 0, 5});
            auto* s = o->Add<SkinnedMeshRenderer>();
            s->sharedMesh = Cube(2);
            s->SetSharedMaterial(Coloured(Color::red));
            r = s;
        } else {
            r = &Draw(Cube(2), Coloured(Color::red), {0, 0, 5});
        }
        rt.Frame();

        EXPECT_EQ(At(50, 50), kRed);
        EXPECT_EQ(At(28, 28), kRed);
        EXPECT_EQ(At(71, 71), kRed);
        EXPECT_EQ(At(27, 50), kClear);
        EXPECT_EQ(At(72, 50), kClear);
        EXPECT_EQ(At(50, 27), kClear);
        EXPECT_EQ(At(50, 72), kClear);
        EXPECT_EQ(Count(kRed), 44 * 44);
        EXPECT_EQ(Count(kClear), 100 * 100 - 44 * 44);
        r->Owner().SetActive(false);
    }
}

// The nearer of two overlapping quads hides the farther whichever is drawn first; a cube's
// back faces never show through its front.
TEST_F(MeshDrawTest, NearerTrianglesHideFartherOnes) {
    for (int farLast : {0, 1}) {
        SCOPED_TRACE(farLast);
        auto& near = Draw(FacingQuad(2), Coloured(Color::green), {0, 0, 4});
        auto& far = Draw(FacingQuad(8), Coloured(Color::red), {0, 0, 8});
        far.sortingOrder = farLast;
        rt.Frame();
        EXPECT_EQ(At(50, 50), kGreen);
        EXPECT_EQ(At(50, 20), kRed);
        near.Owner().SetActive(false);
        far.Owner().SetActive(false);
    }
    // Faces of distinct colours cannot be told apart by one material: cull nothing by drawing the
    // cube twice, the second time turned inside out, and see only the front.
    auto cube = Cube(2);
    auto inside = cube->Copy();
    for (size_t t = 0; t + 2 < inside->triangles.size(); t += 3)
        std::swap(inside->triangles[t + 1], inside->triangles[t + 2]);
    Draw(inside, Coloured(Color::green), {0, 0, 5}).sortingOrder = 1;
    Draw(cube, Coloured(Color::red), {0, 0, 5});
    rt.Frame();
    EXPECT_EQ(At(50, 50), kRed);
}

// Meshes behind the camera draw nothing. A cube at x 0.5..2.5 and z -0.5..1.5 shows only its
// left face, cut by the near plane: the columns right of its far edge (x 78.9), the full height.
// A floor from behind the camera to z 10 fills the rows below its far edge (58.7), none above.
TEST_F(MeshDrawTest, MeshesBehindOrCrossingTheNearPlaneAreClipped) {
    auto& behind = Draw(Cube(2), Coloured(Color::red), {0, 0, -5});
    auto& crossing = Draw(Cube(2), Coloured(Color::red), {1.5f, 0, 0.5f});
    rt.Frame();
    EXPECT_EQ(Count(kRed), 21 * 100);
    EXPECT_EQ(At(79, 0), kRed);
    EXPECT_EQ(At(99, 99), kRed);
    EXPECT_EQ(At(78, 50), kClear);
    behind.Owner().SetActive(false);
    crossing.Owner().SetActive(false);

    Draw(Quad({-10, -1, -10}, {0, 0, 20}, {20, 0, 0}), Coloured(Color::green), {0, 0, 0});
    rt.Frame();
    int wrongAbove = 0, wrongBelow = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (y < 58) wrongAbove += At(x, y) != kClear;
            if (y >= 60) wrongBelow += At(x, y) != kGreen;
        }
    EXPECT_EQ(wrongAbove, 0);
    EXPECT_EQ(wrongBelow, 0);
}

// The camera's culling mask decides which layers it draws; the invert-culling flag swaps which
// side of a quad is drawn.
TEST_F(MeshDrawTest, CullingMaskAndInvertedCulling) {
    auto& r = Draw(Cube(2), Coloured(Color::red), {0, 0, 5});
    r.Owner().SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    rt.Frame();
    EXPECT_EQ(At(50, 50), kClear);
    camera->cullingMask = 1u << 8;
    rt.Frame();
    EXPECT_EQ(At(50, 50), kRed);
    r.Owner().SetActive(false);

    struct Case {
        bool facing, invert, drawn;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false},
                          Case{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.facing) + std::to_string(c.invert));
        auto mesh = c.facing ? FacingQuad(2) : Quad({1, -1, 0}, {0, 2, 0}, {-2, 0, 0});
        auto& quad = Draw(mesh, Coloured(Color::green), {0, 0, 4});
        quad.Owner().SetLayer(8);
        RenderSystem::Current().invertCulling = c.invert;
        rt.Frame();
        RenderSystem::Current().invertCulling = false;
        EXPECT_EQ(At(50, 50), c.drawn ? kGreen : kClear);
        quad.Owner().SetActive(false);
    }
}

// A camera with a target texture draws into it (its rows from the top), not onto the screen; a
// second camera into the same texture that clears only depth keeps the colour and draws over it,
// one that clears nothing also keeps the first one's depth.
TEST_F(MeshDrawTest, RenderTextureTargetsAndDepthOnlyClears) {
    auto target = std::make_shared<RenderTexture>(50, 50, 24);
    camera->targetTexture = target;
    auto& cube = Draw(Cube(2), Coloured(Color::red), {0, 0, 5});
    rt.Frame();
    EXPECT_EQ(Count(kRed, target.get()), 22 * 22);
    EXPECT_EQ(target->GetPixel(25, 25), kRed);
    EXPECT_EQ(At(50, 50), Color32(0, 0, 0, 255));

    Camera* second = MakeCamera("Second");
    second->targetTexture = target;
    second->depth = 1;
    second->cullingMask = 1u << 9;
    camera->cullingMask = ~(1u << 9);
    auto& far = Draw(FacingQuad(0.5f), Coloured(Color::green), {0, 0, 8});
    far.Owner().SetLayer(9);
    for (CameraClearFlags flags : {CameraClearFlags::Depth, CameraClearFlags::Nothing}) {
        second->clearFlags = flags;
        rt.Frame();
        EXPECT_EQ(target->GetPixel(25, 25), flags == CameraClearFlags::Depth ? kGreen : kRed);
        EXPECT_EQ(target->GetPixel(20, 20), kRed);
        EXPECT_EQ(target->GetPixel(2, 2), kClear);
    }
    (void)cube;
}

// A transparent quad blends over the opaque one behind it even when it comes first in drawing
// order; behind an opaque quad it is hidden.
TEST_F(MeshDrawTest, TransparentQueueBlendsOverOpaque) {
    Draw(FacingQuad(8), Coloured(Color::red), {0, 0, 8});
    auto glass = Coloured(Color(0, 1, 0, 0.5f), "Unlit/Transparent");
    Draw(FacingQuad(2), glass, {0, 0, 4}).sortingOrder = -1;
    Draw(FacingQuad(2), glass, {3, 0, 10});  // behind the red quad, right of the first
    rt.Frame();
    const Color32 mixed = At(50, 50);
    EXPECT_NEAR(mixed.r, 127, 1);
    EXPECT_NEAR(mixed.g, 128, 1);
    EXPECT_EQ(mixed.b, 0);
    EXPECT_EQ(At(76, 50), kRed);
    // An explicit queue overrides the shader's.
    glass->renderQueue = 2000;
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(0, 255, 0, 255));
}

// Two triangles sharing a long edge leave no pixel between them, however far along a row of a
// full-HD screen the edge lies and where clipping cuts it: a floor seen from above, its diagonal
// across the screen and its near corner far outside the view, shows no pixel of another colour
// between two of its own.
TEST_F(MeshDrawTest, TrianglesSharingAnEdgeLeaveNoGap) {
    Application::Get().device.screenWidth = 1920;
    Application::Get().device.screenHeight = 1080;
    camera->GetTransform().SetPosition({0, 30, -30});
    camera->GetTransform().SetEulerAngles({45, 0, 0});
    camera->fieldOfView = 40;
    for (float turn : {0.0f, 17.0f, 33.0f}) {
        SCOPED_TRACE(turn);
        MeshRenderer& floor =
            Draw(Quad({-40, 0, -40}, {0, 0, 80}, {80, 0, 0}), Coloured(Color::green), {0, 0, 0});
        floor.GetTransform().SetEulerAngles({0, turn, 0});
        rt.Frame();
        const std::shared_ptr<Texture> screen = RenderSystem::Current().ScreenPixels();
        auto green = [&](int x, int y) { return screen->GetPixel(x, y) == kGreen; };
        int gaps = 0;
        for (int y = 0; y < 1080; ++y)
            for (int x = 1; x + 1 < 1920; ++x)
                gaps += !green(x, y) && green(x - 1, y) && green(x + 1, y);
        EXPECT_EQ(gaps, 0);
        rt.DestroyNow(&floor.Owner());
    }
}

// A lit material: the ambient plus a directional light by the cosine of its angle to the face;
// faces turned away from the light get the ambient only, as do layers the light leaves out.
TEST_F(MeshDrawTest, DirectionalLightsAndAmbientShadeFaces) {
    RenderSettings::Current().ambientLight = Color(0.25f, 0.25f, 0.25f, 1);
    auto* light = SceneObject::Create("Sun")->Add<Light>();
    light->type = LightType::Directional;
    light->intensity = 0.5f;
    Draw(Cube(2), Coloured(Color::white, "Standard"), {0, 0, 5});
    struct Case {
        Vector3 euler;
        uint32_t mask;
        int expected;
    };
    // Shining along +z lights the face turned to the camera fully; at 60° half; from behind not.
    for (const Case& c : {Case{{0, 0, 0}, ~0u, 191}, Case{{0, 60, 0}, ~0u, 128}, Case{{0, 180, 0}, ~0u, 64},
                          Case{{0, 0, 0}, 1u << 3, 64}}) {
        SCOPED_TRACE(c.euler.y);
        light->GetTransform().SetEulerAngles(c.euler);
        light->cullingMask = c.mask;
        rt.Frame();
        const Color32 p = At(50, 50);
        EXPECT_NEAR(p.r, c.expected, 1);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.r, p.b);
    }
}

// The main texture is sampled by the mesh's UVs, times the colour.
TEST_F(MeshDrawTest, MainTextureSampledByUVs) {
    auto texture = std::make_shared<Texture>("LeftRight", 2, 1);
    texture->SetPixel(0, 0, {255, 255, 255, 255});
    texture->SetPixel(1, 0, {0, 0, 255, 255});
    texture->filterMode = FilterMode::Point;
    auto material = Coloured(Color(1, 0, 1, 1));
    material->SetMainTexture(texture);
    Draw(FacingQuad(4), material, {0, 0, 4});
    rt.Frame();
    EXPECT_EQ(At(35, 50), Color32(255, 0, 255, 255));
    EXPECT_EQ(At(65, 50), Color32(0, 0, 255, 255));
}

}  // namespace mesh_draw_test
