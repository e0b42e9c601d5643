#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphFace.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Image.h"
#include "support/GlScene.h"
#include "support/UiFixture.h"

using namespace engine;

// The file's test types and helpers, apart from its unit's other files.
namespace gl_renderer_test {

using namespace gl_scene;

MeshRenderer& DrawMesh(std::shared_ptr<Mesh> mesh, Color colour, Vector3 at) {
    SceneObject* o = SceneObject::Create(mesh->GetName());
    o->GetTransform().SetPosition(at);
    o->Add<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto material = std::make_shared<Material>("Colour", "Unlit/Color");
    material->SetColor("_Color", colour);
    auto* r = o->Add<MeshRenderer>();
    r->SetSharedMaterial(material);
    return *r;
}

class GlRendererTest : public gl_scene::ScreenFixture {};

// An image whose material writes a stencil reference (and no colour) marks where a later image
// that tests for that reference shows: the second, larger image appears only over the first.
TEST_F(GlRendererTest, AStencilMaskClipsWhatTestsAgainstIt) {
    auto mask = std::make_shared<Material>("Mask", "UI/Default");
    mask->SetFloat("_Stencil", 3);
    mask->SetFloat("_StencilComp", 8);  // always
    mask->SetFloat("_StencilOp", 2);    // replace
    mask->SetFloat("_ColorMask", 0);
    Place<Image>("Mask", {-20, 0}, {20, 20}).SetMaterial(mask);
    auto masked = std::make_shared<Material>("Masked", "UI/Default");
    masked->SetFloat("_Stencil", 3);
    masked->SetFloat("_StencilComp", 3);  // equal
    Place<Image>("Masked", {0, 0}, {80, 80}).SetMaterial(masked);
    rt.Frame();
    // The mask covers x 20..40, rows 40..60; the masked image x 10..90, rows 10..90.
    EXPECT_EQ(At(30, 50), kWhite);
    EXPECT_EQ(At(21, 41), kWhite);
    EXPECT_EQ(At(50, 50), kBlack);
    EXPECT_EQ(At(15, 50), kBlack);
    EXPECT_EQ(At(30, 35), kBlack);
    // Without the test, the same material draws everywhere it covers.
    masked->SetFloat("_StencilComp", 8);
    rt.Frame();
    EXPECT_EQ(At(50, 50), kWhite);
}

// A renderer's property block holds colours of that renderer alone: its "_Color", else its
// "_TintColor", draws over the colour of the material it shares, which keeps its value (another
// renderer of it draws in it); a material with only "_TintColor" draws in that colour; a
// transparent one is laid over by the block's alpha (the cut-scene's darkening plane).
TEST_F(GlRendererTest, APropertyBlockColourDrawsOverTheSharedMaterial) {
    BlackCamera()->backgroundColor = Color(0, 0, 1, 1);
    const Color32 kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
    using Colours = std::vector<std::pair<std::string, Color>>;
    struct Case {
        const char* what;
        const char* shader;
        Colours material, block;
        Color32 withBlock, without;
    };
    const Case cases[] = {
        {"no block", "Unlit/Color", {{"_Color", Color::red}}, {}, kRed, kRed},
        {"the block's colour",
         "Unlit/Color",
         {{"_Color", Color::red}},
         {{"_Color", Color::green}},
         kGreen,
         kRed},
        {"the block's tint colour",
         "Unlit/Color",
         {{"_Color", Color::red}},
         {{"_TintColor", Color::blue}},
         kBlue,
         kRed},
        {"the block's colour before its tint colour",
         "Unlit/Color",
         {{"_Color", Color::red}},
         {{"_TintColor", Color::blue}, {"_Color", Color::green}},
         kGreen,
         kRed},
        {"a material of a tint colour only",
         "Unlit/Color",
         {{"_TintColor", Color::green}},
         {},
         kGreen,
         kGreen},
        {"the darkening plane's alpha",
         "Unlit/Transparent",
         {{"_TintColor", Color(0, 0, 0, 1)}},
         {{"_TintColor", Color(0, 0, 0, 0.6f)}},
         Color32(0, 0, 102, 255),
         kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto material = std::make_shared<Material>("Shared", c.shader);
        for (const auto& [name, colour] : c.material)
            material->SetColor(name, colour);
        // Squares at x -1.5 and 1.5, depth 5: around the pixels 24 and 76 of the middle row.
        MeshRenderer& blocked = DrawMesh(FacingSquare(2), Color::white, {-1.5f, 0, 5});
        MeshRenderer& plain = DrawMesh(FacingSquare(2), Color::white, {1.5f, 0, 5});
        blocked.SetSharedMaterial(material);
        plain.SetSharedMaterial(material);
        MaterialPropertyBlock block;
        for (const auto& [name, colour] : c.block)
            block.SetColor(name, colour);
        blocked.SetPropertyBlock(block);
        rt.Frame();
        EXPECT_EQ(At(24, 50), c.withBlock);
        EXPECT_EQ(At(76, 50), c.without);
        EXPECT_EQ(material->GetColor(c.material[0].first), c.material[0].second)
            << "the shared material is as it was";
        blocked.Owner().SetActive(false);
        plain.Owner().SetActive(false);
    }
}

// A texture's pixels written between frames are drawn as they are now: the GPU's copy of a texture
// is made again after a CPU write, also through a texture that shares its storage.
TEST_F(GlRendererTest, PixelsWrittenOnTheCpuAreDrawnAgain) {
    auto texture = std::make_shared<Texture>("Patch", 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, kRed);
    texture->filterMode = FilterMode::Point;
    SpriteShape shape;
    shape.rect = Rect(0, 0, 2, 2);
    auto& image = Place<Image>("Patch", {0, 0}, {40, 40});
    image.SetSprite(std::make_shared<Sprite>("Patch", texture, shape));
    rt.Frame();
    EXPECT_EQ(At(40, 40), kRed);
    texture->SetPixel(0, 0, {0, 0, 255, 255});  // the top left texel
    rt.Frame();
    EXPECT_EQ(At(40, 40), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(60, 60), kRed);
    // A texture on the same storage draws what is written through the first.
    auto shared = std::make_shared<Texture>("Shared", *texture);
    shared->filterMode = FilterMode::Point;
    image.SetSprite(std::make_shared<Sprite>("Shared", shared, shape));
    rt.Frame();
    texture->SetPixel(1, 1, {0, 255, 0, 255});
    rt.Frame();
    EXPECT_EQ(At(60, 60), Color32(0, 255, 0, 255));
}

// A camera's render texture is a framebuffer on the GPU: what the camera draws into it shows in a
// raw image on the screen in the same frame, and is read back into the texture's pixels.
TEST_F(GlRendererTest, ARenderTextureDrawnByACameraShowsInTheUi) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    auto target = std::make_shared<RenderTexture>(20, 20, 24);
    camera->targetTexture = target;
    DrawMesh(FacingSquare(1), Color::red, {0, 0, 5});
    Place<RawImage>("Preview", {0, 0}, {60, 60}).SetTexture(target);
    rt.Frame();
    EXPECT_EQ(target->GetPixel(10, 10), kRed);
    EXPECT_EQ(target->GetPixel(0, 0), Color32(0, 0, 255, 255));
    // The 20 x 20 texture stretched over x 20..80: its centre red, its corner blue.
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(22, 22), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(10, 10), kBlack);
}

// A pixel rect with fractions keeps its own edges: an orthographic camera over the rect from
// x 10.5 (50 wide) draws a quad from its left edge's projection to its right edge's, columns
// whose centres lie between them and inside the rect, as the camera's own conversion places them.
TEST_F(GlRendererTest, APixelRectWithFractionsKeepsItsEdges) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    camera->rect = Rect(0.105f, 0, 0.5f, 1);
    auto quad = std::make_shared<Mesh>("Strip");
    quad->vertices = {{-2.46f, -1, 0}, {-2.46f, 1, 0}, {0.05f, 1, 0}, {0.05f, -1, 0}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    quad->RecalculateNormals();
    DrawMesh(quad, Color::red, {0, 0, 5});
    rt.Frame();
    const float left = camera->WorldToScreenPoint({-2.46f, 0, 5}).x;
    const float right = camera->WorldToScreenPoint({0.05f, 0, 5}).x;
    ASSERT_NEAR(left, 10.9f, 0.01f);
    ASSERT_NEAR(right, 36.0f, 0.01f);
    for (int x = 0; x < 100; ++x) {
        SCOPED_TRACE(x);
        const float centre = float(x) + 0.5f;
        const bool inRect = centre >= 10.5f && centre < 60.5f;
        const Color32 expected = !inRect                            ? kBlack
                                 : centre >= left && centre < right ? kRed
                                                                    : Color32(0, 0, 255, 255);
        EXPECT_EQ(At(x, 50), expected);
    }
}

// Debug lines are drawn over what the camera drew, in their colours; one with an end behind the
// eye is left out.
TEST_F(GlRendererTest, DebugLinesAreDrawnOverTheCamera) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    DebugDraw::DrawLine({-4, 0, 5}, {4, 0, 5}, Color::green, 10);
    DebugDraw::DrawLine({0, 3, 5}, {0, 3, -5}, Color::red, 10);  // its far end behind the camera
    rt.Frame();
    int green = 0, red = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            green += At(x, y) == Color32(0, 255, 0, 255);
            red += At(x, y) == kRed;
        }
    // The line spans x 10..90 along the middle, one pixel wide.
    EXPECT_GE(green, 79);
    EXPECT_LE(green, 81);
    EXPECT_EQ(At(50, 49).g + At(50, 50).g, 255);
    EXPECT_EQ(red, 0);
}

// With every frame drawn, the screen is drawn in the camera pass and read back when asked for:
// the same pixels as a screen drawn when it is read.
TEST_F(GlRendererTest, TheScreenDrawnInEveryPassReadsTheSame) {
    Place<Image>("Block", {-20, 0}, {20, 20}).SetColor(Color(1, 0.5f, 0, 1));
    rt.Frame();
    const std::vector<uint8_t> onRead = RenderSystem::Current().ScreenPixels()->Pixels();
    RenderSystem::drawEveryFrame = true;
    rt.Frame();
    const std::vector<uint8_t> inPass = RenderSystem::Current().ScreenPixels()->Pixels();
    EXPECT_EQ(At(30, 50), Color32(255, 128, 0, 255));
    EXPECT_EQ(inPass, onRead);
}

// A program that does not compile is reported with its name and the driver's reason, and comes
// out empty (its draws are skipped); a good one links.
TEST_F(GlRendererTest, AProgramThatDoesNotBuildIsLoggedByName) {
    ASSERT_TRUE(GlContext::Shared()) << GlContext::Failure();
    const char* vertex = "#version 300 es\nin vec4 a_position;\nvoid main() { gl_Position = a_position; }\n";
    LogCapture logs;
    GlProgram broken = GlProgram::Build(
        "broken-for-a-test", vertex,
        "#version 300 es\nprecision highp float;\nout vec4 o;\nvoid main() { o = nothing; }\n");
    EXPECT_FALSE(broken.Ok());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"broken-for-a-test\" does not compile"));
    GlProgram good = GlProgram::Build(
        "good-for-a-test", vertex,
        "#version 300 es\nprecision highp float;\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n");
    EXPECT_TRUE(good.Ok());
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
}

// Glyphs are packed into the atlas as they are first drawn; a pass that finds it full leaves the
// rest out, and the next pass starts it again at twice the side, where they fit.
TEST_F(GlRendererTest, AFullGlyphAtlasStartsAgainLarger) {
    ASSERT_TRUE(GlContext::Shared()) << GlContext::Failure();
    std::string error;
    std::shared_ptr<GlyphFace> face = GlyphFace::Shared(&error);
    if (!face) GTEST_SKIP() << error;
    GlyphAtlas atlas;
    atlas.BeginPass();
    const int side = atlas.Side();
    // Ideographs of 300 pixels: a few fill the first atlas.
    char32_t cp = 0x4E00;
    int packed = 0;
    while (atlas.Find(face, cp, 300)) {
        ++packed, ++cp;
        ASSERT_LT(packed, 100);
    }
    EXPECT_GT(packed, 0);
    const GlyphAtlas::Slot* first = atlas.Find(face, 0x4E00, 300);
    ASSERT_NE(first, nullptr);  // what is in stays
    LogCapture logs;
    atlas.BeginPass();
    EXPECT_EQ(atlas.Side(), side * 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "glyph atlas"));
    EXPECT_NE(atlas.Find(face, cp, 300), nullptr);
}

// Fog mixes its colour into meshes by their depth along the camera's forward, in each mode as its
// formula gives: a red square in blue fog at three depths, the square's centre read back.
TEST_F(GlRendererTest, FogFollowsItsModeAtEachDepth) {
    BlackCamera();
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = Color(0, 0, 1, 1);
    settings.fogStartDistance = 2;
    settings.fogEndDistance = 20;
    struct Case {
        FogMode mode;
        float density;
        float (*seen)(float depth, float density);
    };
    const Case cases[] = {
        {FogMode::Linear, 0, [](float d, float) { return (20 - d) / 18; }},
        {FogMode::Exponential, 0.1f, [](float d, float k) { return std::exp(-k * d); }},
        {FogMode::ExponentialSquared, 0.08f, [](float d, float k) { return std::exp(-(k * d) * (k * d)); }},
    };
    for (const Case& c : cases) {
        settings.fogMode = c.mode;
        settings.fogDensity = c.density;
        for (float depth : {4.0f, 8.0f, 16.0f}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << depth);
            MeshRenderer& square = DrawMesh(FacingSquare(depth), Color::red, {0, 0, depth});
            rt.Frame();
            const float f = c.seen(depth, c.density);
            EXPECT_NEAR(At(50, 50).r, 255 * f, 2);
            EXPECT_NEAR(At(50, 50).b, 255 * (1 - f), 2);
            rt.DestroyNow(&square.Owner());
        }
    }
    // Without fog the square keeps its colour.
    settings.fog = false;
    DrawMesh(FacingSquare(16), Color::red, {0, 0, 16});
    rt.Frame();
    EXPECT_EQ(At(50, 50), kRed);
}

// A lit sphere is brightest where it faces the light: a directional light travelling right lights
// its left side, a point light above it its top; the ambient alone lights it evenly.
TEST_F(GlRendererTest, ALitSphereIsBrightestTowardsTheLight) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    RenderSettings::Current().ambientLight = Color(0.1f, 0.1f, 0.1f, 1);
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 0, 5});
    ball->GetTransform().SetLocalScale({1.8f, 1.8f, 1.8f});
    ball->Add<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Find("Sphere"));
    ball->Add<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Lit", "Standard"));
    // Where the screen is brightest (the middle of its brightest pixels), as an offset from the
    // sphere's centre (x right, y up).
    auto brightest = [&] {
        int best = -1, count = 0;
        Vector2 sum;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const int r = At(x, y).r;
                if (r > best) best = r, count = 0, sum = Vector2();
                if (r == best) ++count, sum += Vector2(float(x) - 49.5f, 49.5f - float(y));
            }
        return sum / float(count);
    };
    auto* light = SceneObject::Create("Light")->Add<Light>();
    light->type = LightType::Directional;
    light->intensity = 0.6f;  // short of white, so one side is brightest
    light->GetTransform().SetRotation(Quaternion::LookRotation({1, 0, 0}));
    rt.Frame();
    Vector2 at = brightest();
    EXPECT_LT(at.x, -30);
    EXPECT_LT(std::abs(at.y), 8);
    EXPECT_NEAR(At(50, 50).r, 26, 3);  // the front, edge-on to the light: the ambient
    light->type = LightType::Point;
    light->range = 10;
    light->GetTransform().SetPosition({0, 3, 5});
    rt.Frame();
    at = brightest();
    EXPECT_GT(at.y, 30);
    EXPECT_LT(std::abs(at.x), 8);
    // Out of its range the point light adds nothing.
    light->range = 1.5f;
    rt.Frame();
    EXPECT_NEAR(At(50, 10).r, 26, 3);
}

// A mesh's vertex colours tint what its material draws.
TEST_F(GlRendererTest, VertexColoursTintTheMesh) {
    BlackCamera();
    auto mesh = FacingSquare(4);
    mesh->colors = {Color::green, Color::green, Color::green, Color::green};
    DrawMesh(mesh, Color(1, 1, 0, 1), {0, 0, 5});
    rt.Frame();
    EXPECT_EQ(At(50, 50), Color32(0, 255, 0, 255));
}

// The pixels of the screen that are not black.
int Covered() {
    int covered = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            covered += At(x, y) != kBlack;
    return covered;
}

// A burst of particles is drawn as squares facing the camera in the particles' colour while they
// live, and nothing is left once their lifetime is over.
TEST_F(GlRendererTest, AParticleBurstCoversPixelsUntilItsLifetimeEnds) {
    BlackCamera();
    SceneObject* o = SceneObject::Create("Burst");
    o->GetTransform().SetPosition({0, 0, 10});
    auto* system = o->Add<ParticleSystem>();
    system->loop = false;
    system->duration = 0.5f;
    system->startLifetime = 1;
    system->rateOverTime = 0;
    system->burstCount = 30;
    system->startSpeed = 2;
    system->coneAngle = 180;
    system->startColor = Color(1, 0.5f, 0, 1);
    o->Add<ParticleSystemRenderer>()->SetSharedMaterial(
        std::make_shared<Material>("Spark", "Particles/Alpha Blended"));
    rt.Frame(0.1f);
    // All 30 at the system's position: one square a unit wide, 10 units away.
    EXPECT_EQ(system->Particles().size(), 30u);
    EXPECT_GT(Covered(), 50);
    EXPECT_EQ(At(50, 50), Color32(255, 128, 0, 255));
    rt.Frames(3, 0.1f);
    const int spread = Covered();
    EXPECT_GT(spread, 200);  // flown apart
    rt.Frames(7, 0.1f);      // 1.1 s
    EXPECT_TRUE(system->Particles().empty());
    EXPECT_EQ(Covered(), 0);
}

// A trail is drawn as a ribbon along the points its object passed through.
TEST_F(GlRendererTest, ATrailIsDrawnAlongItsPath) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    SceneObject* o = SceneObject::Create("Comet");
    auto* trail = o->Add<TrailRenderer>();
    trail->time = 10;
    trail->startWidth = trail->endWidth = 1;
    for (float x = -4; x <= 4; x += 1) {
        o->GetTransform().SetPosition({x, 0, 5});
        rt.Frame(0.1f);
    }
    // A band one unit (10 pixels) high from x 10 to 90 along the middle.
    EXPECT_EQ(At(50, 50), kWhite);
    EXPECT_EQ(At(15, 47), kWhite);
    EXPECT_EQ(At(50, 40), kBlack);
    EXPECT_EQ(At(5, 50), kBlack);
    EXPECT_GT(Covered(), 700);
    EXPECT_LT(Covered(), 900);
}

// Particles are laid over far to near, whatever order they live in: a half-clear red particle
// emitted first flies towards the camera past a blue one emitted after it, and the red one
// covers the blue where they overlap.
TEST_F(GlRendererTest, ParticlesAreLaidOverFarToNear) {
    BlackCamera();
    SceneObject* o = SceneObject::Create("Stream");
    o->GetTransform().SetPosition({0, 0, 5});
    o->GetTransform().SetRotation(Quaternion::LookRotation({0, 0, -1}));  // towards the camera
    auto* system = o->Add<ParticleSystem>();
    system->startLifetime = 10;
    system->rateOverTime = 10;
    system->startSpeed = 1;
    system->coneAngle = 0;
    system->startSize = 2;
    system->startColor = Color(1, 0, 0, 0.5f);
    o->Add<ParticleSystemRenderer>();
    rt.Frame(0.1f);
    system->startColor = Color(0, 0, 1, 0.5f);
    rt.Frame(0.1f);
    ASSERT_EQ(system->Particles().size(), 2u);
    ASSERT_LT(system->Particles()[0].position.z, system->Particles()[1].position.z);
    // Blue over black, then red over that.
    EXPECT_NEAR(At(50, 50).r, 128, 2);
    EXPECT_NEAR(At(50, 50).b, 64, 2);
}

// Every program the passes can ask for, each kind with each feature set it is drawn with,
// compiles and links against the one table of uniforms.
TEST_F(GlRendererTest, EveryProgramVariantBuilds) {
    RenderBackend* gpu = RenderBackend::Installed();
    ASSERT_TRUE(gpu && gpu->Ready()) << GlContext::Failure();
    struct Case {
        MaterialKind kind;
        std::vector<uint16_t> features;
    };
    const uint16_t laid = kProgramLaid, fog = kProgramFog, reflect = kProgramReflect, skin = kProgramSkin;
    const Case cases[] = {
        {MaterialKind::Lit, {0, laid, fog, skin, uint16_t(laid | fog | skin)}},
        {MaterialKind::Unlit, {0, laid, fog, uint16_t(laid | fog | skin)}},
        {MaterialKind::Particle, {laid, uint16_t(laid | fog)}},
        {MaterialKind::Mirror, {0, reflect, uint16_t(reflect | fog | laid)}},
        {MaterialKind::Water, {0, reflect, uint16_t(reflect | fog | skin)}},
        {MaterialKind::Hologram, {0, skin}},
        {MaterialKind::ShadowCaster, {0, skin}},
        {MaterialKind::Projector, {0, skin}},
        {MaterialKind::Depth, {0, kProgramEncode, uint16_t(kProgramEncode | skin)}},
        {MaterialKind::Ui, {0}},
        {MaterialKind::Overlay, {0}},
        {MaterialKind::Text, {0}},
        {MaterialKind::Copy, {0}},
        {MaterialKind::Blur, {0}},
        {MaterialKind::Line, {0}},
    };
    LogCapture logs;
    for (const Case& c : cases)
        for (uint16_t f : c.features) {
            SCOPED_TRACE(std::string(MaterialKindName(c.kind)) + " " + std::to_string(f));
            EXPECT_TRUE(gpu->Builds({c.kind, f}));
        }
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

// Through the GPU's backend: a mesh drawn in frame after frame is uploaded once until it changes,
// and a camera's target is sampled on the GPU by the screen's raw image without being read back
// (only the screen is, when its pixels are read).
TEST_F(GlRendererTest, MeshesStayUploadedAndTargetsAreSampledInPlace) {
    RenderBackend* gpu = RenderBackend::Installed();
    ASSERT_NE(gpu, nullptr);
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    auto target = std::make_shared<RenderTexture>(20, 20, 24);
    camera->targetTexture = target;
    // The 20 x 20 target over x 20..80 of the screen; the square over most of it.
    MeshRenderer& square = DrawMesh(FacingSquare(4), Color::red, {0, 0, 5});
    Place<RawImage>("Preview", {0, 0}, {60, 60}).SetTexture(target);
    rt.Frame();
    EXPECT_EQ(At(50, 50), kRed);
    const BackendCounts first = gpu->Counts();
    for (int frame = 0; frame < 3; ++frame) {
        rt.Frame();
        EXPECT_EQ(At(33, 33), kRed);
        EXPECT_EQ(At(22, 22), Color32(0, 0, 255, 255));
    }
    const BackendCounts after = gpu->Counts();
    EXPECT_EQ(after.meshUploads, first.meshUploads);
    EXPECT_EQ(after.readBacks - first.readBacks, 3u);  // the screen's, once a frame
    EXPECT_EQ(after.textureUploads, first.textureUploads);
    // The mesh moved in place is uploaded again, and drawn where it now is.
    square.Owner().Get<MeshFilter>()->SharedMesh()->vertices = FacingSquare(1)->vertices;
    rt.Frame();
    EXPECT_EQ(gpu->Counts().meshUploads, after.meshUploads + 1);
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(33, 33), Color32(0, 0, 255, 255));
    // The target's own pixels, read, are fetched then.
    EXPECT_EQ(target->GetPixel(10, 10), kRed);
}

// A backend is asked for its context only once pixels are needed: frames with a camera and a
// canvas but no target and no read of the screen leave it alone; the first read makes it.
TEST_F(GlRendererTest, NoContextIsAskedForUntilPixelsAreNeeded) {
    const std::shared_ptr<RenderBackend> before = RenderBackend::InstalledShared();
    auto fresh = std::make_shared<GlBackend>();
    RenderBackend::Install(fresh);
    BlackCamera();
    DrawMesh(FacingSquare(1), Color::red, {0, 0, 5});
    Place<Image>("Panel", {-35, 35}, {20, 20});
    rt.Frames(3, 0.1f);
    EXPECT_FALSE(fresh->ContextAsked());
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_TRUE(fresh->ContextAsked());
    RenderBackend::Install(before);
}

// A target's read-back makes every premultiplied pixel straight as the CPU rounds it: a texture of
// every colour byte (across) at every alpha (down) copied onto a render texture on the GPU reads
// back as the CPU's own premultiply-then-divide gives it.
TEST_F(GlRendererTest, AReadBackMakesEveryPixelStraightAsTheCpuRoundsIt) {
    auto source = std::make_shared<Texture>("Bytes", 256, 256, TextureFormat::RGBA32);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            source->SetPixel(c, a, Color32(uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), uint8_t(a)));
    auto target = std::make_shared<RenderTexture>(256, 256, 0);
    Graphics::Blit(source, target);
    auto straight = [](int c, int a) {
        if (a == 0) return 0;
        const int premultiplied = (c * a + 127) / 255;
        return std::min(255, (premultiplied * 255 + a / 2) / a);
    };
    int wrong = 0;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            const Color32 p = target->GetPixel(c, a);
            const Color32 expected(uint8_t(straight(c, a)), uint8_t(straight(255 - c, a)),
                                   uint8_t(straight(c / 2, a)), uint8_t(a));
            if (p != expected && ++wrong <= 5)
                ADD_FAILURE() << "colour " << c << " at alpha " << a << ": " << int(p.r) << " " << int(p.g)
                              << " " << int(p.b) << " " << int(p.a);
        }
    EXPECT_EQ(wrong, 0);
}

namespace {

// White, its alpha falling from the centre to nothing at its edge: a soft round point.
std::shared_ptr<Texture> SoftPoint() {
    auto texture = std::make_shared<Texture>("soft", 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float r = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            texture->SetPixel(x, y, Color32(255, 255, 255, uint8_t(255 * std::clamp(1.0f - r, 0.0f, 1.0f))));
        }
    return texture;
}

// A system that emits `count` particles at once, where it stands, that stay there.
ParticleSystem& StillBurst(int count, Color colour, float size, std::shared_ptr<Material> material) {
    SceneObject* o = SceneObject::Create("Points");
    o->GetTransform().SetPosition({0, 0, 10});
    auto* system = o->Add<ParticleSystem>();
    system->loop = false;
    system->startLifetime = 10;
    system->rateOverTime = 0;
    system->burstCount = count;
    system->startSpeed = 0;
    system->startSize = size;
    system->startColor = colour;
    o->Add<ParticleSystemRenderer>()->SetSharedMaterial(std::move(material));
    return *system;
}

}  // namespace

// A particle draws its material's texture over its square: a soft round point leaves the
// square's corners as they were and lights its centre.
TEST_F(GlRendererTest, AParticleDrawsItsMaterialsTexture) {
    BlackCamera();
    auto material = std::make_shared<Material>("Point", "Particles/Alpha Blended");
    material->SetTexture("_MainTex", SoftPoint());
    StillBurst(1, Color(1, 0.5f, 0, 1), 6, material);  // about 52 pixels wide, from 24 to 76
    rt.Frame(0.1f);
    EXPECT_EQ(At(27, 27), kBlack) << "the square's corner";
    EXPECT_EQ(At(73, 72), kBlack) << "the opposite corner";
    EXPECT_GT(At(50, 50).r, 200) << "the centre";
    EXPECT_NEAR(At(50, 50).g, At(50, 50).r / 2, 3);
    EXPECT_EQ(At(50, 50).b, 0);
}

// Two particles over each other: laid over, the nearer one covers the other; added, where the
// material's blend or its shader says so, their colours sum.
TEST_F(GlRendererTest, OverlappingParticlesAddWhereTheirMaterialAsks) {
    struct Case {
        const char* shader;
        MaterialBlend blend;
        Color32 centre;
    };
    const Case cases[] = {
        {"Particles/Alpha Blended", MaterialBlend::ByQueue, Color32(102, 77, 51, 255)},
        {"Particles/Alpha Blended", MaterialBlend::Alpha, Color32(102, 77, 51, 255)},
        {"Particles/Alpha Blended", MaterialBlend::Additive, Color32(204, 153, 102, 255)},
        {"Particles/Additive", MaterialBlend::ByQueue, Color32(204, 153, 102, 255)},
    };
    BlackCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + " " + std::to_string(int(c.blend)));
        auto material = std::make_shared<Material>("Spark", c.shader);
        material->blend = c.blend;
        ParticleSystem& system = StillBurst(2, Color(0.4f, 0.3f, 0.2f, 1), 2, material);
        rt.Frame(0.1f);
        ASSERT_EQ(system.Particles().size(), 2u);
        const Color32 centre = At(50, 50);
        EXPECT_NEAR(centre.r, c.centre.r, 2);
        EXPECT_NEAR(centre.g, c.centre.g, 2);
        EXPECT_NEAR(centre.b, c.centre.b, 2);
        EXPECT_EQ(At(5, 5), kBlack);
        rt.DestroyNow(&system.Owner());
    }
}

// A sprite renderer draws its sprite's rect of its texture as a quad of its size in world units
// (pixels over pixels per unit) from its pivot, mirrored through its origin by each flip, in its
// colour. An orthographic camera of size 5 shows 10 pixels a unit, the origin at the screen's
// centre; the sprite's quad covers the world's 0..4 both ways, 20 pixels a texel.
TEST_F(GlRendererTest, ASpriteIsDrawnWithItsRectColourAndFlips) {
    Camera* camera = BlackCamera();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // The page's left half is not the sprite's; its right half is red, green over blue, white.
    const Color32 kYellow(255, 255, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
    auto page = std::make_shared<Texture>("Page", 4, 2);
    page->filterMode = FilterMode::Point;
    const Color32 rows[2][4] = {{kYellow, kYellow, kRed, kGreen}, {kYellow, kYellow, kBlue, kWhite}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            page->SetPixel(x, y, rows[y][x]);
    SpriteShape shape;
    shape.rect = Rect(2, 0, 2, 2);
    shape.pivot = Vector2(0, 0);
    shape.pixelsPerUnit = 0.5f;
    auto sprite = std::make_shared<Sprite>("Quarters", page, shape);
    struct Probe {
        int x, y;
        Color32 colour;
    };
    struct Case {
        const char* what;
        bool flipX, flipY;
        Color colour;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"as it is",
         false,
         false,
         Color::white,
         {{60, 20, kRed},
          {80, 20, kGreen},
          {60, 40, kBlue},
          {80, 40, kWhite},
          {40, 20, kBlack},
          {60, 60, kBlack}}},
        {"flipped across",
         true,
         false,
         Color::white,
         {{20, 20, kGreen}, {40, 20, kRed}, {20, 40, kWhite}, {40, 40, kBlue}, {60, 20, kBlack}}},
        {"flipped upside down",
         false,
         true,
         Color::white,
         {{60, 60, kBlue}, {80, 60, kWhite}, {60, 80, kRed}, {80, 80, kGreen}, {60, 20, kBlack}}},
        {"flipped both ways",
         true,
         true,
         Color::white,
         {{20, 60, kWhite}, {40, 60, kBlue}, {20, 80, kGreen}, {40, 80, kRed}, {60, 40, kBlack}}},
        {"tinted yellow",
         false,
         false,
         Color(1, 1, 0, 1),
         {{60, 20, kRed}, {80, 20, kGreen}, {60, 40, kBlack}, {80, 40, kYellow}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* o = SceneObject::Create("Sprite");
        o->GetTransform().SetPosition({0, 0, 5});
        auto* renderer = o->Add<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->flipX = c.flipX;
        renderer->flipY = c.flipY;
        renderer->color = c.colour;
        rt.Frame();
        for (const Probe& p : c.probes)
            EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << ", " << p.y;
        o->SetActive(false);
    }
}

// A property block's "_MainTex_ST" scales and moves the texture over the mesh it draws (the
// shared material untouched), and its floats draw in place of the material's: a hologram's scan
// lines darkened wholly by the block's strength.
TEST_F(GlRendererTest, APropertyBlocksTextureScaleOffsetAndFloatsAreDrawn) {
    BlackCamera();
    const Color32 kBlue(0, 0, 255, 255);
    auto texture = std::make_shared<Texture>("LeftRight", 2, 1);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kBlue);
    auto mesh = FacingSquare(2);
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto textured = std::make_shared<Material>("Textured", "Unlit/Texture");
    textured->SetMainTexture(texture);
    // Squares at x -1.5 and 1.5, depth 5: pixels 7..41 and 59..93 across, 33..67 down.
    MeshRenderer& blocked = DrawMesh(mesh, Color::white, {-1.5f, 0, 5});
    MeshRenderer& plain = DrawMesh(mesh, Color::white, {1.5f, 0, 5});
    blocked.SetSharedMaterial(textured);
    plain.SetSharedMaterial(textured);
    MaterialPropertyBlock block;
    block.SetVector("_MainTex_ST", Vector4(0.5f, 1, 0.5f, 0));  // the right half over the whole square
    blocked.SetPropertyBlock(block);
    rt.Frame();
    EXPECT_EQ(At(10, 50), kBlue);
    EXPECT_EQ(At(38, 50), kBlue);
    EXPECT_EQ(At(62, 50), kRed);
    EXPECT_EQ(At(90, 50), kBlue);

    auto hologram = std::make_shared<Material>("Hologram", "Effects/Hologram");
    blocked.SetSharedMaterial(hologram);
    plain.SetSharedMaterial(hologram);
    MaterialPropertyBlock strength;
    strength.SetFloat("_ScanLineStrength", 1);
    blocked.SetPropertyBlock(strength);
    rt.Frame();
    auto blackIn = [](int x0) {
        int n = 0;
        for (int y = 42; y < 58; ++y)
            for (int x = x0; x < x0 + 10; ++x)
                n += At(x, y) == kBlack;
        return n;
    };
    EXPECT_GT(blackIn(15), 10);
    EXPECT_EQ(blackIn(67), 0);
    EXPECT_FALSE(hologram->HasProperty("_ScanLineStrength")) << "the shared material is as it was";
}

}  // namespace gl_renderer_test
