// The passes built over a backend that draws nothing (NullRenderBackend): the order of a camera's
// draws, the sort of its queues, the blending, depth, culling, stencil and tint each draw is
// given, the fog and the sky, and what the GPU is asked to keep: meshes uploaded once until they
// change, targets sampled where they were drawn and fetched only when their pixels are read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderBackend.h"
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

using Made = NullRenderBackend::Made;
using namespace gl_scene;

class RenderPassesTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        before_ = RenderBackend::InstalledShared();
        RenderBackend::Install(gpu);
    }
    void TearDown() override {
        RenderBackend::Install(before_);
        ScreenFixture::TearDown();
    }

    // A square facing the camera at a depth, in its own material of a shader, tinted by its
    // "_Color" (the colour tells the draws apart).
    static MeshRenderer& Square(Color colour, float z, const std::string& shader = "Unlit/Color",
                                float x = 0) {
        SceneObject* o = SceneObject::Create("Square");
        o->GetTransform().SetPosition({x, 0, z});
        o->Add<MeshFilter>()->SetSharedMesh(FacingSquare(1));
        auto material = std::make_shared<Material>("Colour", shader);
        material->SetColor("_Color", colour);
        auto* r = o->Add<MeshRenderer>();
        r->SetSharedMaterial(material);
        return *r;
    }

    // The draws of the screen drawn now.
    std::vector<const Made*> ScreenDraws() {
        gpu->made.clear();
        rt.Frame();
        RenderSystem::Current().ScreenPixels();
        return gpu->Draws();
    }

    static Color ColourOf(const Made& m) {
        const float* c = m.Value(Uniform::Color);
        return c ? Color(c[0], c[1], c[2], c[3]) : Color(-1, -1, -1, -1);
    }

    std::shared_ptr<NullRenderBackend> gpu = std::make_shared<NullRenderBackend>();

  private:
    std::shared_ptr<RenderBackend> before_;
};

const Color kYellow(1, 1, 0, 1), kCyan(0, 1, 1, 1), kMagenta(1, 0, 1, 1), kGrey(0.5f, 0.5f, 0.5f, 1);

bool SameVertices(const Made& a, const Made& b) {
    return a.placed.size() == b.placed.size() &&
           std::memcmp(a.placed.data(), b.placed.data(), a.placed.size() * sizeof(PlacedVertex)) == 0;
}

}  // namespace

// A camera draws its opaque renderers by queue, near before far within one, then its transparent
// ones in drawing order (sorting order, then far before near): opaque ones write depth and
// replace, transparent ones are laid over without writing it.
TEST_F(RenderPassesTest, ACameraDrawsItsQueuesInOrder) {
    BlackCamera();
    struct Case {
        const char* name;
        Color colour;
        float z;
        int queue;  // -1: the shader's
        int sortingOrder;
        BlendMode blend;
        bool writesDepth;
    };
    const Case cases[] = {
        // In the order they are drawn.
        {"background queue, farthest", kYellow, 30, 1000, 0, BlendMode::Off, true},
        {"geometry, near", Color::green, 5, -1, 0, BlendMode::Off, true},
        {"geometry, far", Color::red, 20, -1, 0, BlendMode::Off, true},
        {"alpha test, nearest", Color::blue, 3, 2450, 0, BlendMode::Off, true},
        {"transparent, far", kCyan, 15, 3000, 0, BlendMode::Over, false},
        {"transparent, near", kMagenta, 8, 3000, 0, BlendMode::Over, false},
        {"transparent, later sorting order, farther", kGrey, 25, 3000, 1, BlendMode::Over, false},
    };
    // Made in another order than they draw in.
    for (int i : {3, 6, 0, 4, 2, 5, 1}) {
        MeshRenderer& r = Square(cases[i].colour, cases[i].z);
        r.SharedMaterial()->renderQueue = cases[i].queue;
        r.sortingOrder = cases[i].sortingOrder;
    }
    const std::vector<const Made*> draws = ScreenDraws();
    ASSERT_EQ(draws.size(), std::size(cases));
    for (size_t i = 0; i < draws.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColourOf(*draws[i]), c.colour);
        EXPECT_EQ(draws[i]->draw.blend, c.blend);
        EXPECT_EQ(draws[i]->draw.depthWrite, c.writesDepth);
        EXPECT_TRUE(draws[i]->draw.depthTest);
        EXPECT_EQ(draws[i]->draw.depthCompare, CompareFunction::Less);
        EXPECT_EQ(draws[i]->draw.source, VertexSource::Mesh);
        EXPECT_EQ(bool(draws[i]->draw.program.features & kProgramLaid), c.blend != BlendMode::Off);
    }
    // The camera's clear comes before them, over its whole pixel rect.
    ASSERT_GE(gpu->made.size(), 2u);
    EXPECT_EQ(gpu->made[0].what, Made::What::Begin);
    EXPECT_EQ(gpu->made[1].what, Made::What::Clear);
    EXPECT_EQ(gpu->made[1].clear.box, (PixelBox{0, 0, 100, 100}));
}

// A material's blend, queue and culling decide how its mesh meets what is drawn.
TEST_F(RenderPassesTest, AMaterialsBlendQueueAndCullingSetItsDraw) {
    BlackCamera();
    struct Case {
        const char* name;
        const char* shader;
        int queue;
        MaterialBlend blend;
        MaterialCull cull;
        BlendMode drawn;
        bool writesDepth;
        CullMode culled;
    };
    const Case cases[] = {
        {"by queue, opaque", "Unlit/Color", -1, MaterialBlend::ByQueue, MaterialCull::Back, BlendMode::Off,
         true, CullMode::Back},
        {"by queue, transparent queue", "Unlit/Color", 3000, MaterialBlend::ByQueue, MaterialCull::Back,
         BlendMode::Over, false, CullMode::Back},
        {"a transparent render type", "Unlit/Transparent", -1, MaterialBlend::ByQueue, MaterialCull::Back,
         BlendMode::Over, false, CullMode::Back},
        {"alpha in the opaque queue", "Unlit/Color", -1, MaterialBlend::Alpha, MaterialCull::Back,
         BlendMode::Over, true, CullMode::Back},
        {"additive", "Unlit/Color", 3000, MaterialBlend::Additive, MaterialCull::Back, BlendMode::Add, false,
         CullMode::Back},
        {"off in the transparent queue", "Unlit/Color", 3000, MaterialBlend::Off, MaterialCull::Back,
         BlendMode::Off, false, CullMode::Back},
        {"front faces culled", "Unlit/Color", -1, MaterialBlend::ByQueue, MaterialCull::Front, BlendMode::Off,
         true, CullMode::Front},
        {"nothing culled", "Unlit/Color", -1, MaterialBlend::ByQueue, MaterialCull::Off, BlendMode::Off, true,
         CullMode::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& r = Square(Color::red, 5, c.shader);
        r.SharedMaterial()->renderQueue = c.queue;
        r.SharedMaterial()->blend = c.blend;
        r.SharedMaterial()->cull = c.cull;
        const std::vector<const Made*> draws = ScreenDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->draw.blend, c.drawn);
        EXPECT_EQ(draws[0]->draw.depthWrite, c.writesDepth);
        EXPECT_EQ(draws[0]->draw.cull, c.culled);
        EXPECT_FALSE(draws[0]->draw.frontClockwise);
        rt.DestroyNow(&r.Owner());
    }
}

// The tint of a mesh: its renderer's property block's "_Color", else the block's "_TintColor"
// (recorded with the item, the shared material untouched), else the material's "_Color", else its
// "_TintColor", else white.
TEST_F(RenderPassesTest, TheTintIsTheBlocksThenTheMaterials) {
    BlackCamera();
    struct Case {
        const char* name;
        const char* blockName;  // none: an empty block
        const char* materialName;
        Color expected;
    };
    const Color block(0.1f, 0.2f, 0.3f, 0.4f), material(0.9f, 0.8f, 0.7f, 0.6f);
    const Case cases[] = {
        {"the block's colour", "_Color", "_Color", block},
        {"the block's tint colour", "_TintColor", "_Color", block},
        {"the material's colour", nullptr, "_Color", material},
        {"the material's tint colour", nullptr, "_TintColor", material},
        {"neither", nullptr, nullptr, Color::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create("Square");
        o->GetTransform().SetPosition({0, 0, 5});
        o->Add<MeshFilter>()->SetSharedMesh(FacingSquare(1));
        auto shared = std::make_shared<Material>("Shared", "Unlit/Color");
        if (c.materialName) shared->SetColor(c.materialName, material);
        auto* r = o->Add<MeshRenderer>();
        r->SetSharedMaterial(shared);
        MaterialPropertyBlock props;
        if (c.blockName) props.SetColor(c.blockName, block);
        r->SetPropertyBlock(props);
        const std::vector<const Made*> draws = ScreenDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(ColourOf(*draws[0]), c.expected);
        const DrawItem& item = RenderSystem::Current().LastFrame().cameras.at(0).items.at(0);
        EXPECT_EQ(item.hasBlockTint, c.blockName != nullptr);
        if (c.materialName) {
            EXPECT_EQ(shared->GetColor(c.materialName), material);
        }
        rt.DestroyNow(o);
    }
}

// A material's stencil and colour-write settings, in the engine's numbering, become the draw's.
TEST_F(RenderPassesTest, AMaterialsStencilSettingsBecomeTheDraws) {
    BlackCamera();
    struct Case {
        const char* name;
        float comp, op, ref, readMask, writeMask, colorMask;
        StencilState expected;
    };
    const Case cases[] = {
        {"none", 0, 0, 3, 255, 255, 15, {}},
        {"always, replace",
         8,
         2,
         3,
         255,
         255,
         0,
         {true, CompareFunction::Always, 3, 255, 255, StencilOperation::Replace, 0}},
        {"equal, keep, masks",
         3,
         0,
         7,
         15,
         240,
         8,
         {true, CompareFunction::Equal, 7, 15, 240, StencilOperation::Keep, 8}},
        {"never, a reference past 255",
         1,
         6,
         300,
         255,
         255,
         15,
         {true, CompareFunction::Never, 255, 255, 255, StencilOperation::IncrementWrap, 15}},
        {"an operation alone",
         0,
         4,
         1,
         255,
         255,
         15,
         {true, CompareFunction::Always, 1, 255, 255, StencilOperation::DecrementSaturate, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& r = Square(Color::red, 5);
        Material& m = *r.SharedMaterial();
        m.SetFloat("_StencilComp", c.comp);
        m.SetFloat("_StencilOp", c.op);
        m.SetFloat("_Stencil", c.ref);
        m.SetFloat("_StencilReadMask", c.readMask);
        m.SetFloat("_StencilWriteMask", c.writeMask);
        m.SetFloat("_ColorMask", c.colorMask);
        const std::vector<const Made*> draws = ScreenDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->draw.stencil, c.expected);
        rt.DestroyNow(&r.Owner());
    }
}

// A renderer's further material draws the mesh again over the first (less or equal, no depth
// written); a hologram is laid over in its own kind, in its own colour.
TEST_F(RenderPassesTest, AFurtherMaterialDrawsOverTheFirst) {
    BlackCamera();
    MeshRenderer& r = Square(Color::red, 5);
    auto hologram = std::make_shared<Material>("Hologram", "Effects/Hologram");
    hologram->SetColor("_Color", kCyan);
    r.SetSharedMaterials({r.SharedMaterial(), hologram});
    const std::vector<const Made*> draws = ScreenDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->draw.program.kind, MaterialKind::Unlit);
    EXPECT_EQ(draws[0]->draw.depthCompare, CompareFunction::Less);
    EXPECT_EQ(draws[1]->draw.program.kind, MaterialKind::Hologram);
    EXPECT_EQ(draws[1]->draw.depthCompare, CompareFunction::LessEqual);
    EXPECT_FALSE(draws[1]->draw.depthWrite);
    EXPECT_EQ(draws[1]->draw.blend, BlendMode::Over);
    EXPECT_EQ(ColourOf(*draws[1]), kCyan);
    EXPECT_EQ(draws[0]->draw.mesh, draws[1]->draw.mesh);  // the same buffers
}

// A projector darkens the opaque receivers of the layers it takes, after the opaque pass and
// before the transparent one, multiplying what is there; a replacement shader draws the matching
// renderers in its kind and leaves the rest out, without projectors.
TEST_F(RenderPassesTest, ProjectorsAndReplacementsFollowTheOpaquePass) {
    Camera* camera = BlackCamera();
    constexpr int kCasters = 9;
    Square(Color::red, 5, "Unlit/Color", -1);
    Square(Color::green, 5, "Unlit/Color", 1).Owner().SetLayer(kCasters);
    Square(kCyan, 4, "Unlit/Transparent");
    auto* projector = SceneObject::Create("Projector")->Add<Projector>();
    projector->ignoreLayers = 1u << kCasters;
    projector->material = std::make_shared<Material>("Shadow", "Projector/Shadow");
    projector->material->SetTexture("_ShadowTex",
                                    std::make_shared<Texture>("ShadowTex", 4, 4, TextureFormat::R8));
    std::vector<const Made*> draws = ScreenDraws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(ColourOf(*draws[0]), Color::red);
    EXPECT_EQ(ColourOf(*draws[1]), Color::green);
    EXPECT_EQ(draws[2]->draw.program.kind, MaterialKind::Projector);
    EXPECT_EQ(draws[2]->draw.blend, BlendMode::Multiply);
    EXPECT_EQ(draws[2]->draw.depthCompare, CompareFunction::LessEqual);
    EXPECT_EQ(draws[2]->textures[0], "ShadowTex");
    EXPECT_EQ(draws[2]->draw.mesh, draws[0]->draw.mesh);  // over the red receiver, not the caster
    ASSERT_NE(draws[2]->Value(Uniform::ObjectToProjector), nullptr);
    EXPECT_EQ(ColourOf(*draws[3]), kCyan);

    camera->SetReplacementShader(
        std::shared_ptr<Shader>(std::shared_ptr<void>(), Shader::Find("Hidden/ShadowCasterReplace")),
        "RenderType");
    draws = ScreenDraws();
    // The two opaque squares as casters; the glass (of a transparent render type) and the projector left out.
    ASSERT_EQ(draws.size(), 2u);
    for (const Made* d : draws)
        EXPECT_EQ(d->draw.program.kind, MaterialKind::ShadowCaster);
}

// The scene's fog is compiled into the mesh programs it colours, with its mode and range; a camera
// clearing with the sky clears to the sky material's tint, premultiplied.
TEST_F(RenderPassesTest, FogAndSkyAreTheCamerasValues) {
    Camera* camera = BlackCamera();
    Square(Color::red, 5);
    std::vector<const Made*> draws = ScreenDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FALSE(draws[0]->draw.program.features & kProgramFog);

    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 2;
    settings.fogEndDistance = 12;
    draws = ScreenDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0]->draw.program.features & kProgramFog);
    ASSERT_NE(draws[0]->Value(Uniform::FogMode), nullptr);
    EXPECT_EQ(draws[0]->Value(Uniform::FogMode)[0], 1.0f);
    EXPECT_EQ(draws[0]->Value(Uniform::FogRange)[0], 2.0f);
    EXPECT_EQ(draws[0]->Value(Uniform::FogRange)[1], 12.0f);

    camera->clearFlags = CameraClearFlags::Skybox;
    auto sky = std::make_shared<Material>("Sky", "Skybox/Procedural");
    sky->SetColor("_Tint", Color(1, 0.5f, 0, 0.5f));
    settings.skybox = sky;
    ScreenDraws();
    const Made* clear = nullptr;
    for (const Made& m : gpu->made)
        if (m.what == Made::What::Clear) clear = &m;
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->clear.colour);
    // 255 x 0.5 rounds to 128: red 128, green 64, alpha 128 of 255.
    EXPECT_FLOAT_EQ(clear->clear.rgba[0], 128 / 255.0f);
    EXPECT_FLOAT_EQ(clear->clear.rgba[1], 64 / 255.0f);
    EXPECT_FLOAT_EQ(clear->clear.rgba[2], 0);
    EXPECT_FLOAT_EQ(clear->clear.rgba[3], 128 / 255.0f);
}

// A mesh is uploaded when it is first drawn, then again only when its data changed: not in
// every frame, not once for each renderer that shares it.
// What a material makes of its draws is worked out once and kept from frame to frame: each change
// since the frame before (its properties, its shader, a shader defined under its shader's name,
// its queue, another material in its place) shows in the next frame's draw.
TEST_F(RenderPassesTest, AMaterialsChangesShowInTheNextFrame) {
    BlackCamera();
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
        Color tint;
        BlendMode blend;
        bool stencil;
    };
    const Case cases[] = {
        {"nothing", [](MeshRenderer&) {}, Color::red, BlendMode::Off, false},
        {"its tint", [](MeshRenderer& r) { r.SharedMaterial()->SetColor("_Color", Color::green); },
         Color::green, BlendMode::Off, false},
        {"its stencil",
         [](MeshRenderer& r) {
             r.SharedMaterial()->SetFloat("_StencilComp", 3);
             r.SharedMaterial()->SetFloat("_Stencil", 1);
         },
         Color::red, BlendMode::Off, true},
        {"its queue", [](MeshRenderer& r) { r.SharedMaterial()->renderQueue = 3000; }, Color::red,
         BlendMode::Over, false},
        {"its shader", [](MeshRenderer& r) { r.SharedMaterial()->SetShaderName("Unlit/Transparent"); },
         Color::red, BlendMode::Over, false},
        {"a shader defined under its shader's name",
         [](MeshRenderer&) { Shader::Define("Test/Laid over later", "Transparent"); }, Color::red,
         BlendMode::Over, false},
        {"another material in its place",
         [](MeshRenderer& r) {
             auto other = std::make_shared<Material>("Other", "Unlit/Color");
             other->SetColor("_Color", Color::blue);
             r.SetSharedMaterial(other);
         },
         Color::blue, BlendMode::Off, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& r =
            Square(Color::red, 5,
                   std::string(c.name).starts_with("a shader") ? "Test/Laid over later" : "Unlit/Color");
        ASSERT_EQ(ScreenDraws().size(), 1u);
        c.change(r);
        const std::vector<const Made*> draws = ScreenDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(ColourOf(*draws[0]), c.tint);
        EXPECT_EQ(draws[0]->draw.blend, c.blend);
        EXPECT_EQ(draws[0]->draw.stencil.test, c.stencil);
        rt.DestroyNow(&r.Owner());
    }
}

TEST_F(RenderPassesTest, AMeshIsUploadedOnlyWhenItChanges) {
    BlackCamera();
    std::shared_ptr<Mesh> shared = FacingSquare(1);
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        SceneObject* o = SceneObject::Create("Square");
        o->GetTransform().SetPosition({x, 0, 5});
        o->Add<MeshFilter>()->SetSharedMesh(shared);
        o->Add<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Colour", "Unlit/Color"));
    }
    struct Step {
        const char* name;
        void (*change)(Mesh&);
        uint64_t uploads;  // in all, after the step's frame
    };
    const Step steps[] = {
        {"first drawn", [](Mesh&) {}, 1},
        {"drawn again, unchanged", [](Mesh&) {}, 1},
        {"a vertex moved in place", [](Mesh& m) { m.vertices[0].x -= 0.1f; }, 2},
        {"unchanged after the change", [](Mesh&) {}, 2},
        {"the same vertices assigned again", [](Mesh& m) { m.vertices = std::vector<Vector3>(m.vertices); },
         2},
        {"a colour added to every vertex", [](Mesh& m) { m.colors.assign(m.vertices.size(), Color::red); },
         3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change(*shared);
        const std::vector<const Made*> draws = ScreenDraws();
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(gpu->Counts().meshUploads, s.uploads);
        EXPECT_EQ(draws[0]->draw.mesh, draws[2]->draw.mesh);
    }
    EXPECT_EQ(gpu->Meshes().size(), 1u);
}

// A camera's target is sampled where it was drawn: the screen's raw image of it reads the GPU's
// copy, and nothing is fetched until the CPU reads pixels (the screen's at the read, the target's
// when it is read).
TEST_F(RenderPassesTest, ATargetIsSampledWhereItWasDrawnAndFetchedWhenRead) {
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    auto target = std::make_shared<RenderTexture>(20, 20, 24, RenderTextureFormat::ARGB32, "Preview");
    camera->targetTexture = target;
    Square(Color::red, 5);
    Place<RawImage>("Preview", {0, 0}, {60, 60}).SetTexture(target);
    rt.Frame();
    EXPECT_EQ(gpu->Counts().readBacks, 0u);
    gpu->made.clear();
    const uint64_t uploads = gpu->Counts().textureUploads;
    std::shared_ptr<Texture> screen = RenderSystem::Current().ScreenPixels();
    const std::vector<const Made*> draws = gpu->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->textures[0], "Preview");
    EXPECT_EQ(gpu->Counts().readBacks, 0u);
    screen->GetPixel(0, 0);
    EXPECT_EQ(gpu->Counts().readBacks, 1u);
    target->GetPixel(0, 0);
    EXPECT_EQ(gpu->Counts().readBacks, 2u);
    screen->GetPixel(1, 1);  // fetched once
    EXPECT_EQ(gpu->Counts().readBacks, 2u);
    // The target was drawn on the GPU: its copy there is not uploaded from the CPU.
    EXPECT_EQ(gpu->Counts().textureUploads, uploads);
}

// Nothing is asked of the GPU while nothing is drawn: frames without a target camera and without
// a read of the screen, nor a screen read with nothing on it.
TEST_F(RenderPassesTest, NothingIsDrawnWhileNothingNeedsPixels) {
    BlackCamera();
    Square(Color::red, 5);
    rt.Frames(3, 0.1f);
    EXPECT_TRUE(gpu->made.empty());
    RenderSystem::Current().ScreenPixels();
    EXPECT_FALSE(gpu->made.empty());
}

// A canvas's placed geometry is kept from frame to frame while nothing it is made of changes, and
// made again when anything does: each change shows in the next frame's draw.
TEST_F(RenderPassesTest, ACanvasIsPlacedAgainWhenWhatItDrawsChanges) {
    Image& image = Place<Image>("Panel", {0, 0}, {20, 20});
    auto material = std::make_shared<Material>("Panel", "UI/Default");
    image.SetMaterial(material);
    auto first = [&] {
        const std::vector<const Made*> draws = ScreenDraws();
        EXPECT_EQ(draws.size(), 1u);
        return draws.empty() ? Made() : *draws[0];
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool(const Made& before, const Made& after)> shows;
    };
    auto vertex = [](const Made& m) { return m.placed.empty() ? PlacedVertex{} : m.placed[0]; };
    const Case cases[] = {
        {"nothing", [] {}, [&](const Made& a, const Made& b) { return SameVertices(a, b); }},
        {"the graphic's colour", [&] { image.SetColor(Color(1, 0, 0, 1)); },
         [&](const Made&, const Made& b) { return vertex(b).g == 0 && vertex(b).r == 1; }},
        {"its place",
         [&] {
             image.GetRectTransform()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {20, 20},
                                                    {0.5f, 0.5f});
         },
         [&](const Made& a, const Made& b) { return vertex(b).x > vertex(a).x; }},
        {"the material's tint", [&] { material->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1)); },
         [&](const Made&, const Made& b) { return vertex(b).r == 0.5f && vertex(b).g == 0; }},
        {"the material's stencil", [&] { material->SetFloat("_StencilComp", 3); },
         [&](const Made&, const Made& b) {
             return b.draw.stencil.test && b.draw.stencil.compare == CompareFunction::Equal;
         }},
        {"the material's shader", [&] { material->SetShaderName("UI/Overlay"); },
         [&](const Made&, const Made& b) { return b.draw.program.kind == MaterialKind::Overlay; }},
        {"the screen's size", [&] { SetScreen(200, 100); },
         [&](const Made& a, const Made& b) { return !SameVertices(a, b); }},
    };
    Made before = first();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        CanvasPass();
        const Made after = first();
        EXPECT_TRUE(c.shows(before, after));
        before = after;
    }
}
