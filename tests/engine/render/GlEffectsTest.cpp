// The effects drawn through the GL renderer: projector shadows, a renderer's further (hologram)
// material, the overlay shader of the UI, a camera's replacement shader and its depth texture.
// Colour tolerances are 2 levels of 255 where a blend or a weight rounds, exact where nothing does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/world/Transform.h"
#include "support/GlScene.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

using namespace gl_scene;

constexpr int kReceiverLayer = 8, kCasterLayer = 9;

std::shared_ptr<Material> Coloured(const std::string& shader, Color colour) {
    auto material = std::make_shared<Material>("Colour", shader);
    material->SetColor("_Color", colour);
    return material;
}

MeshRenderer& DrawMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at,
                       int layer = 0) {
    SceneObject* o = SceneObject::Create(mesh->GetName());
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    o->Add<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = o->Add<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return *r;
}

// A square of a side skinned to one joint, whose bone stands `offset` from the renderer's object:
// the square is drawn moved by that much (its pose), and lies on the object in its bind pose.
SkinnedMeshRenderer& PosedSquare(float side, std::shared_ptr<Material> material, Vector3 at, Vector3 offset,
                                 int layer = 0) {
    std::shared_ptr<Mesh> mesh = FacingSquare(side);
    BoneWeight whole;
    whole.weight[0] = 1;
    mesh->boneWeights.assign(mesh->vertices.size(), whole);
    mesh->bindposes = {Matrix4x4::identity};
    SceneObject* o = SceneObject::Create("Posed");
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    SceneObject* bone = SceneObject::Create("Bone");
    bone->GetTransform().SetParent(&o->GetTransform(), false);
    bone->GetTransform().SetLocalPosition(offset);
    auto* r = o->Add<SkinnedMeshRenderer>();
    r->sharedMesh = std::move(mesh);
    r->bones = {Handle<Transform>(&bone->GetTransform())};
    r->SetSharedMaterial(std::move(material));
    return *r;
}

// The town's shadows in small: an orthographic shadow camera at the origin looking down +z (10
// units across) draws the caster layer white through the shadow caster replacement into a 64 x 64
// single-channel texture, and a projector placed like it darkens the receiver layer under it.
struct ShadowRig {
    Camera* caster = nullptr;
    Projector* projector = nullptr;
    std::shared_ptr<Material> material;
    std::shared_ptr<RenderTexture> texture;
};
ShadowRig MakeShadowRig(float factor) {
    ShadowRig rig;
    SceneObject* o = SceneObject::Create("ShadowRig");
    rig.texture = std::make_shared<RenderTexture>(64, 64, 0, RenderTextureFormat::R8, "ShadowTexture");
    rig.texture->Create();
    rig.caster = o->Add<Camera>();
    rig.caster->orthographic = true;
    rig.caster->orthographicSize = 5;
    rig.caster->nearClipPlane = 0.1f;
    rig.caster->farClipPlane = 20;
    rig.caster->cullingMask = 1u << kCasterLayer;
    rig.caster->clearFlags = CameraClearFlags::SolidColor;
    rig.caster->backgroundColor = Color(0, 0, 0, 0);
    rig.caster->targetTexture = rig.texture;
    rig.caster->depth = -10;
    rig.caster->SetReplacementShader(
        std::shared_ptr<Shader>(std::shared_ptr<void>(), Shader::Find("Hidden/ShadowCasterReplace")),
        "RenderType");
    rig.projector = o->Add<Projector>();
    rig.projector->orthographic = true;
    rig.projector->orthographicSize = 5;
    rig.projector->nearClipPlane = 0.1f;
    rig.projector->farClipPlane = 20;
    rig.projector->ignoreLayers = ~(1u << kReceiverLayer);
    rig.material = std::make_shared<Material>("ShadowProjector", "Projector/Shadow");
    rig.material->SetTexture("_ShadowTex", rig.texture);
    rig.material->SetFloat("_bulerWidth", 1);
    rig.material->SetFloat("_shadowfactor", factor);
    rig.projector->material = rig.material;
    return rig;
}

// Each channel within a level (a depth's rounding).
void ExpectNear(Color32 got, Color32 want) {
    EXPECT_NEAR(got.r, want.r, 1);
    EXPECT_NEAR(got.g, want.g, 1);
    EXPECT_NEAR(got.b, want.b, 1);
    EXPECT_EQ(got.a, want.a);
}

// The camera depth texture's value at a pixel: 16 bits, red high, green low.
float DepthAt(const Texture& depth, int x, int y) {
    const Color32 c = depth.GetPixel(x, y);
    return float(c.r * 256 + c.g) / 65535.0f;
}

class GlEffectsTest : public gl_scene::ScreenFixture {
  protected:
    // Everything the screen shows, row by row.
    static std::vector<Color32> Screen() { return RenderSystem::Current().ScreenPixels()->GetPixels32(); }
};

}  // namespace

// A shadow camera draws the casters' layer white into a single-channel texture through the shadow
// caster replacement; a projector placed like it darkens the receiver's layer by the shadow factor
// where a caster stands between the receiver and the projector, and leaves the rest of the
// receiver, and layers it ignores, as they were.
TEST_F(GlEffectsTest, AProjectorShadowDarkensTheReceiverBehindTheCasterOnly) {
    Camera* view = BlackCamera();
    view->cullingMask = 1u << kReceiverLayer;  // the caster itself is not seen
    DrawMesh(FacingSquare(8), Coloured("Unlit/Color", Color::white), {0, 0, 10}, kReceiverLayer);
    DrawMesh(FacingSquare(2), Coloured("Unlit/Color", Color(0.2f, 0.3f, 0.4f, 1)), {0, 0, 5}, kCasterLayer);
    const ShadowRig rig = MakeShadowRig(0.5f);
    Camera* caster = rig.caster;
    Projector* projector = rig.projector;
    const std::shared_ptr<Material>& material = rig.material;
    const std::shared_ptr<RenderTexture>& shadow = rig.texture;

    rt.Frame();
    // The caster covers x -1..1 of the projector's 10 units: texels 25..38 of 64, whatever its colour.
    EXPECT_EQ(shadow->GetPixel(32, 32).r, 255);
    EXPECT_EQ(shadow->GetPixel(5, 5).r, 0);
    // On the receiver at depth 10 the shadow is 1 unit either side of the middle (8.66 pixels).
    EXPECT_NEAR(At(50, 50).r, 128, 2);
    EXPECT_NEAR(At(50, 50).g, 128, 2);
    EXPECT_EQ(At(50, 50).a, 255);
    EXPECT_EQ(At(30, 50), kWhite);
    EXPECT_EQ(At(50, 70), kWhite);
    EXPECT_EQ(At(5, 5), kBlack);
    // The shadow ends within the blur of a texel at the caster's edge.
    for (int x = 36; x < 64; ++x) {
        if (x < 40 || x > 60) {
            EXPECT_EQ(At(x, 50), kWhite) << "x " << x;
        }
    }

    // A layer the projector ignores keeps its colour; so does a receiver with no caster in front.
    projector->ignoreLayers = ~0u;
    rt.Frame();
    EXPECT_EQ(At(50, 50), kWhite);
    projector->ignoreLayers = ~(1u << kReceiverLayer);
    material->SetTexture("_ShadowTex", Texture::Black());
    rt.Frame();
    EXPECT_EQ(At(50, 50), kWhite);

    // Seen in perspective from the origin, the caster at 5 throws a shadow twice its size on the
    // receiver at 10: 2 units either side (17.3 pixels).
    material->SetTexture("_ShadowTex", shadow);
    caster->orthographic = projector->orthographic = false;
    caster->fieldOfView = projector->fieldOfView = 60;
    rt.Frame();
    EXPECT_NEAR(At(50, 50).r, 128, 2);
    EXPECT_NEAR(At(38, 50).r, 128, 2);
    EXPECT_NEAR(At(50, 62).r, 128, 2);
    EXPECT_EQ(At(30, 50), kWhite);
    EXPECT_EQ(At(50, 72), kWhite);
}

// A skinned caster throws the shadow of the pose it is drawn in: the shadow camera's replacement
// moves its vertices by its joints as the colour pass does, not its bind pose's.
TEST_F(GlEffectsTest, ASkinnedCasterThrowsTheShadowOfItsPose) {
    Camera* view = BlackCamera();
    view->cullingMask = 1u << kReceiverLayer;
    DrawMesh(FacingSquare(8), Coloured("Unlit/Color", Color::white), {0, 0, 10}, kReceiverLayer);
    PosedSquare(2, Coloured("Unlit/Color", Color::red), {0, 0, 5}, {2, 0, 0}, kCasterLayer);
    const ShadowRig rig = MakeShadowRig(0.5f);
    rt.Frame();
    // Posed over x 1..3 of the shadow camera's -5..5: texels 38..51 of 64; the bind pose's middle
    // is clear.
    EXPECT_EQ(rig.texture->GetPixel(45, 32).r, 255);
    EXPECT_EQ(rig.texture->GetPixel(32, 32).r, 0);
    // On the receiver at depth 10 (8.66 pixels a unit) the shadow lies 1..3 units right of the
    // middle, none where the bind pose would have thrown it.
    EXPECT_NEAR(At(67, 50).r, 128, 2);
    EXPECT_NEAR(At(67, 50).g, 128, 2);
    EXPECT_EQ(At(50, 50), kWhite);
    EXPECT_EQ(At(45, 50), kWhite);
}

// The passes drawn over a skinned mesh after its colour follow the pose it was drawn in, each
// marking the posed surface and nothing of the bind pose's: a hologram material tints it, a
// projector darkens it, the camera's depth texture holds its depth.
TEST_F(GlEffectsTest, APassOverASkinnedMeshFollowsItsPose) {
    Camera* camera = BlackCamera();
    camera->nearClipPlane = 1;
    camera->farClipPlane = 21;
    auto white = Coloured("Unlit/Color", Color::white);
    SkinnedMeshRenderer& posed = PosedSquare(2, white, {0, 0, 5}, {1.5f, 0, 0});
    // At depth 5 a unit is 17.3 pixels: the pose covers x 0.5..2.5 (pixels 59..93), the bind pose
    // x -1..1 (33..67).
    const int inPose = 76, inBindPoseOnly = 41, row = 50;
    auto hologram = std::make_shared<Material>("MAT_Town_01", "Effects/Hologram");
    hologram->SetColor("_Color", Color(0, 0, 1, 0.5f));
    hologram->SetColor("_RimColor", Color(1, 1, 1, 0));
    hologram->SetFloat("_ScanLineSpacing", 0);
    SceneObject* projecting = SceneObject::Create("Projecting");
    projecting->SetActive(false);
    auto* projector = projecting->Add<Projector>();
    projector->orthographic = true;
    projector->orthographicSize = 5;
    projector->nearClipPlane = 0.1f;
    projector->farClipPlane = 20;
    projector->material = std::make_shared<Material>("Shade", "Projector/Shadow");
    projector->material->SetTexture("_ShadowTex", Texture::White());  // covers everything it sees
    projector->material->SetFloat("_shadowfactor", 0.5f);
    // Laid over the white pose: its pixel neither white nor the black of the clear.
    auto overScreen = [&](int x) { return At(x, row) != kWhite && At(x, row) != kBlack; };

    struct Case {
        const char* pass;
        std::function<void(bool)> use;
        std::function<bool(int)> marked;
        Color32 posedColour;
    };
    const Case cases[] = {
        {"hologram",
         [&](bool on) {
             posed.SetSharedMaterials(on ? std::vector{white, hologram} : std::vector{white});
         },
         overScreen, Color32(128, 128, 255, 255)},
        {"projector", [&](bool on) { projecting->SetActive(on); }, overScreen, Color32(128, 128, 128, 255)},
        {"depth texture",
         [&](bool on) { camera->depthTextureMode = on ? DepthTextureMode::Depth : DepthTextureMode::None; },
         [&](int x) { return DepthAt(*camera->DepthTexture(), x, row) < 1.0f; }, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        c.use(true);
        rt.Frame();
        // The screen is drawn when first read, the camera's depth texture with it.
        ExpectNear(At(inPose, row), c.posedColour);
        EXPECT_EQ(At(inBindPoseOnly, row), kBlack);
        EXPECT_TRUE(c.marked(inPose));
        EXPECT_FALSE(c.marked(inBindPoseOnly));
        c.use(false);
    }
}

// A renderer's second material draws the same mesh again over the first: the hologram tints and
// rims the object's pixels and touches no other.
TEST_F(GlEffectsTest, AHologramSecondMaterialChangesTheObjectsPixelsOnly) {
    BlackCamera();
    MeshRenderer& square = DrawMesh(FacingSquare(2), Coloured("Unlit/Color", Color::red), {0, 0, 5});
    rt.Frame();
    const std::vector<Color32> plain = Screen();
    ASSERT_EQ(plain[50 * 100 + 50], kRed);

    auto hologram = std::make_shared<Material>("MAT_Town_01", "Effects/Hologram");
    square.SetSharedMaterials({square.SharedMaterials()[0], hologram});
    rt.Frame();
    const std::vector<Color32> drawn = Screen();
    int changed = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] == plain[i]) continue;
        ++changed;
        EXPECT_EQ(plain[i], kRed) << "pixel " << i % 100 << ", " << i / 100 << " is not the object's";
    }
    EXPECT_GT(changed, 300);

    // Its tint laid over at its alpha, without rim or scan lines: half red, half blue.
    hologram->SetColor("_Color", Color(0, 0, 1, 0.5f));
    hologram->SetColor("_RimColor", Color(1, 1, 1, 0));
    hologram->SetFloat("_ScanLineSpacing", 0);
    rt.Frame();
    EXPECT_NEAR(At(50, 50).r, 128, 2);
    EXPECT_EQ(At(50, 50).g, 0);
    EXPECT_NEAR(At(50, 50).b, 128, 2);
    // Scan lines dim every other band of the world's height.
    hologram->SetFloat("_ScanLineSpacing", 0.5f);
    hologram->SetFloat("_ScanLineStrength", 1);
    rt.Frame();
    int plainRows = 0, tintedRows = 0;
    for (int y = 42; y < 58; ++y)
        (At(50, y) == kRed ? plainRows : tintedRows)++;
    EXPECT_GT(plainRows, 2);
    EXPECT_GT(tintedRows, 2);
    // Without it the object is as it was.
    square.SetSharedMaterials({square.SharedMaterials()[0]});
    rt.Frame();
    EXPECT_EQ(Screen(), plain);
}

// A graphic of the overlay shader is drawn after everything else its canvas holds: over a later
// graphic that would cover it, on the screen's overlay and through a camera alike.
TEST_F(GlEffectsTest, TheOverlayShaderDrawsItsGraphicsOverTheRest) {
    Camera* camera = BlackCamera();
    auto& under = Place<Image>("Under", {0, 0}, {40, 40});
    under.SetColor(Color::red);
    Place<Image>("Over", {10, 0}, {40, 40}).SetColor(Color::green);
    for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
        SCOPED_TRACE(int(mode));
        canvas->renderMode = mode;
        canvas->worldCamera = Handle<Camera>(camera);
        under.SetMaterial(nullptr);
        rt.Frame();
        EXPECT_EQ(At(50, 50), Color32(0, 255, 0, 255));
        under.SetMaterial(std::make_shared<Material>("MatOverlay", "UI/Overlay"));
        rt.Frame();
        EXPECT_EQ(At(50, 50), kRed);
        EXPECT_EQ(At(35, 50), kRed);
        EXPECT_EQ(At(75, 50), Color32(0, 255, 0, 255));  // where it does not reach
        EXPECT_EQ(At(5, 5), kBlack);
    }
}

// A camera's replacement shader draws every renderer whose shader has its tag's value with its own
// program: an unlit one turns lit objects into their flat colour and leaves out a transparent one;
// the shadow caster's without a tag turns every object white; the depth one draws depth as grey.
TEST_F(GlEffectsTest, AReplacementShaderDrawsEveryMatchingObjectWithItsProgram) {
    Camera* camera = BlackCamera();
    camera->nearClipPlane = 1;
    camera->farClipPlane = 21;
    RenderSettings::Current().ambientLight = Color::black;
    auto* light = SceneObject::Create("Light")->Add<Light>();
    light->type = LightType::Directional;
    light->intensity = 0.5f;
    light->GetTransform().SetRotation(Quaternion::LookRotation({0, 0, 1}));
    DrawMesh(FacingSquare(1), Coloured("Lit/Color", Color::red), {-1.5f, 0, 5});
    DrawMesh(FacingSquare(2), Coloured("Lit/Color", Color::green), {3, 0, 10});
    DrawMesh(FacingSquare(1), Coloured("Unlit/Transparent", Color::blue), {0, 1.5f, 5});
    const int left = 25, right = 76, top = 24, middle = 50;
    rt.Frame();
    EXPECT_NEAR(At(left, middle).r, 128, 2);
    EXPECT_NEAR(At(right, middle).g, 128, 2);
    EXPECT_EQ(At(50, top), Color32(0, 0, 255, 255));

    struct Case {
        const char* shader;
        const char* tag;
        Color32 left, right, top;
    };
    const Case cases[] = {
        {"Unlit/Texture", "RenderType", kRed, Color32(0, 255, 0, 255), kBlack},
        {"Hidden/ShadowCasterReplace", "", kWhite, kWhite, kWhite},
        // (depth - near) / (far - near) of 255: 4 / 20 and 9 / 20.
        {"Hidden/Depth", "RenderType", Color32(51, 51, 51, 255), Color32(115, 115, 115, 255), kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        camera->SetReplacementShader(std::shared_ptr<Shader>(std::shared_ptr<void>(), Shader::Find(c.shader)),
                                     c.tag);
        rt.Frame();
        ExpectNear(At(left, middle), c.left);
        ExpectNear(At(right, middle), c.right);
        ExpectNear(At(50, top), c.top);
        EXPECT_EQ(At(5, 95), kBlack);
    }
    camera->ResetReplacementShader();
    rt.Frame();
    EXPECT_NEAR(At(left, middle).r, 128, 2);
}

// A camera in depth mode draws its opaque renderers' depth into a texture of its pixel size:
// nearer objects hold smaller values, the background the far plane's, and its colour picture
// is drawn as before.
TEST_F(GlEffectsTest, TheCameraDepthTextureHoldsNearerValuesForNearerObjects) {
    Camera* camera = BlackCamera();
    camera->nearClipPlane = 1;
    camera->farClipPlane = 21;
    EXPECT_EQ(camera->DepthTexture(), nullptr);
    MeshRenderer& near = DrawMesh(FacingSquare(2), Coloured("Unlit/Color", Color::red), {-1.5f, 0, 5});
    DrawMesh(FacingSquare(4), Coloured("Unlit/Color", Color::red), {3, 0, 10});
    DrawMesh(FacingSquare(1), Coloured("Unlit/Transparent", Color::blue), {0, 1.5f, 5});
    camera->depthTextureMode = DepthTextureMode::Depth;
    rt.Frame();
    EXPECT_EQ(At(25, 50), kRed);
    std::shared_ptr<Texture> depth = camera->DepthTexture();
    ASSERT_NE(depth, nullptr);
    ASSERT_EQ(depth->Width(), 100);
    ASSERT_EQ(depth->Height(), 100);
    // (depth - near) / (far - near), in 16 bits.
    EXPECT_NEAR(DepthAt(*depth, 25, 50), (5.0f - 1) / 20, 1e-4f);
    EXPECT_NEAR(DepthAt(*depth, 76, 50), (10.0f - 1) / 20, 1e-4f);
    EXPECT_LT(DepthAt(*depth, 25, 50), DepthAt(*depth, 76, 50));
    // Transparent objects write no depth; nothing, the far plane.
    EXPECT_EQ(DepthAt(*depth, 50, 24), 1.0f);
    EXPECT_EQ(DepthAt(*depth, 5, 95), 1.0f);
    // Later draws of the frame read it: a raw image over the corner shows the far plane's colour.
    Place<RawImage>("Depth", {-40, -40}, {20, 20}).SetTexture(depth);
    rt.Frame();
    EXPECT_EQ(At(10, 90), Color32(255, 255, 0, 255));
    // Drawn in every pass, the screen waits on the GPU to be read; the depth texture is read back.
    RenderSystem::drawEveryFrame = true;
    near.GetTransform().SetPosition({-1.5f, 0, 7});
    rt.Frame();
    EXPECT_NEAR(DepthAt(*camera->DepthTexture(), 25, 50), (7.0f - 1) / 20, 1e-4f);
    camera->depthTextureMode = DepthTextureMode::None;
    rt.Frame();
    EXPECT_EQ(camera->DepthTexture(), nullptr);
}
