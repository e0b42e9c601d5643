#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayerComponents.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/packer/BundlePacker.h"

using namespace engine;

namespace {

const Color32 kBrick(200, 40, 10, 255);
const Color32 kClear(0, 0, 64, 255);

std::string SolidPng(Color32 c) {
    Texture t("solid", 2, 2, TextureFormat::RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            t.SetPixel(x, y, c);
    return t.EncodePng();
}

std::string Ref(const std::string& bundle, const std::string& name) {
    return R"({"$asset": {"bundle": ")" + bundle + R"(", "name": ")" + name + R"("}})";
}

// A template "Box": a quad facing the camera 4 units ahead, drawn with the materials given.
std::string BoxTemplate(const std::string& materials) {
    return R"({"format": 1, "root": {"name": "Box", "position": [0, 0, 4], "scale": [4, 4, 1], "children": [
        {"name": "Body", "components": [
          {"type": "MeshFilter", "fields": {"mesh": "Quad"}},
          {"type": "MeshRenderer", "fields": {"materials": )" +
           materials + "}}]}]}}";
}

class AssetReferenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRenderComponents(ComponentRegistry::Get());
        Application::Get().device.screenWidth = 100;
        Application::Get().device.screenHeight = 100;
    }
    void TearDown() override { Application::Get().Reset(); }

    // The texture and its material in "art.vbdl", the template naming the material in "chars.vbdl".
    void WriteTwoBundles(const std::string& cull = "back") {
        src.Write("art.vbdl/brick.png", SolidPng(kBrick));
        src.Write("art.vbdl/brick.texture.json", R"({"filter": "point", "wrap": "clamp", "mipmaps": true})");
        src.Write("art.vbdl/Wall.mat.json", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": )" +
                                                Ref("art.vbdl", "brick") + R"(}, "cull": ")" + cull + "\"}");
        src.Write("chars.vbdl/Box.template.json", BoxTemplate("[" + Ref("art.vbdl", "Wall") + "]"));
    }
    PackResult Pack() { return BundlePacker::Pack({src.Path(), dir / "out"}); }
    std::string Server(const std::string& name) { return dir / ("out/server/Android/" + name); }
    static Camera* MakeCamera() {
        auto* c = SceneObject::Create("Camera")->Add<Camera>();
        c->fieldOfView = 60;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color(0, 0, 64 / 255.0f, 1);
        return c;
    }
    static Color32 Centre() { return RenderSystem::Current().ScreenPixels()->GetPixel(50, 50); }

    testing_support::TestRuntime rt;
    TempFolder src, dir;
    LogCapture log;
    bundle_test::Cleanup cleanup;
};

}  // namespace

// Each reference to nothing is refused with one line naming the file, the object path, the
// component and the field, and nothing is written.
TEST_F(AssetReferenceTest, PackerRefusesADanglingReferenceInOneLine) {
    struct Case {
        const char* label;
        std::string materials;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"no such bundle", "[" + Ref("nothing.vbdl", "Wall") + "]", "there is no such bundle in the content"},
        {"no such asset", "[" + Ref("art.vbdl", "Stone") + "]",
         "asset \"Stone\" of bundle \"art.vbdl\": the bundle has no such asset"},
        {"an asset of another kind", "[" + Ref("art.vbdl", "brick") + "]",
         "asset \"brick\" of bundle \"art.vbdl\" is a texture, not of a kind the field takes (material)"},
        {"a bundle not named as the manifest names it", "[" + Ref("Art.vbdl", "Wall") + "]",
         "the manifest names that bundle \"art.vbdl\""},
        {"a part of an asset that has none",
         R"([{"$asset": {"bundle": "art.vbdl", "name": "Wall", "part": "x"}}])", "a material has no parts"},
        {"a malformed reference", R"([{"$asset": {"bundle": "art.vbdl"}}])",
         "an asset reference is {\"$asset\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteTwoBundles();
        src.Write("chars.vbdl/Box.template.json", BoxTemplate(c.materials));
        PackResult r = Pack();
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("Box.template.json: "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("Box/Body: MeshRenderer: \"materials\": "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_FALSE(files::FolderExists(dir / "out"));
    }
    // A material's texture that names nothing: the file and the property.
    WriteTwoBundles();
    src.Write("art.vbdl/Wall.mat.json",
              R"({"shader": "Unlit/Texture", "properties": {"_MainTex": )" + Ref("art.vbdl", "stone") + "}}");
    PackResult r = Pack();
    ASSERT_FALSE(r.ok);
    EXPECT_NE(
        r.error.find("Wall.mat.json: an asset reference names nothing (\"properties\": \"_MainTex\": asset "
                     "\"stone\" of bundle \"art.vbdl\""),
        std::string::npos)
        << r.error;
}

// The template's bundle depends on the material's; opened in the manifest's order, the template's
// renderer draws the material's texture. Opened alone, the reference is logged and the box draws
// nothing of it. Unloaded with its assets, the art bundle's texture gives up its GPU copy.
TEST_F(AssetReferenceTest, TemplateAcrossTwoBundlesLoadsInDependencyOrderAndDrawsTheTexture) {
    WriteTwoBundles();
    PackResult r = Pack();
    ASSERT_TRUE(r.ok) << r.error;
    AssetBundle* manifestBundle = AssetBundle::OpenFile(Server("Android"));
    ASSERT_TRUE(manifestBundle);
    auto manifest = manifestBundle->LoadAsset<BundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->AllDependencies("chars.vbdl"), std::vector<std::string>{"art.vbdl"});
    EXPECT_TRUE(manifest->AllDependencies("art.vbdl").empty());

    MakeCamera();
    AssetBundle* chars = AssetBundle::OpenFile(Server("chars.vbdl"));
    ASSERT_TRUE(chars);
    auto box = chars->LoadAsset("Box", AssetKind::Template);
    ASSERT_TRUE(box);
    // Without its dependency the reference names a bundle that is not open.
    SceneObject* early = Instantiate(*box);
    ASSERT_TRUE(early);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "asset \"Wall\" of bundle \"art.vbdl\": the bundle is not loaded"));
    rt.DestroyNow(early);

    for (const std::string& dep : manifest->AllDependencies("chars.vbdl"))
        ASSERT_TRUE(AssetBundle::OpenFile(Server(dep)));
    AssetBundle* art = AssetBundle::Find("art.vbdl");
    ASSERT_TRUE(art);
    SceneObject* made = Instantiate(*box);
    ASSERT_TRUE(made);
    auto* renderer = made->GetTransform().FindChildPath("Body")->Owner().Get<MeshRenderer>();
    ASSERT_TRUE(renderer);
    auto shared = renderer->SharedMaterial();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared, art->LoadAsset<Material>("Wall"));
    ASSERT_TRUE(shared->MainTexture());
    EXPECT_EQ(shared->MainTexture()->filterMode, FilterMode::Point);
    EXPECT_EQ(shared->MainTexture()->wrapMode, WrapMode::Clamp);
    EXPECT_EQ(shared->MainTexture()->mipmapCount, 2);
    rt.Frame();
    EXPECT_EQ(Centre(), kBrick);

    // The renderer's own material is an instance of the shared one, with its texture and settings.
    auto own = renderer->GetMaterial();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetName(), "Wall (Instance)");
    EXPECT_EQ(own->MainTexture(), shared->MainTexture());
    EXPECT_EQ(own->cull, shared->cull);
    renderer->SetSharedMaterial(shared);

    // A copy of the live object names the same shared material.
    SceneObject* copy = Instantiate(*made);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().FindChildPath("Body")->Owner().Get<MeshRenderer>()->SharedMaterial(),
              shared);
    rt.DestroyNow(copy);

    RenderBackend* gl = RenderBackend::Installed();
    ASSERT_TRUE(gl);
    const size_t before = gl->TextureCount();
    art->Unload(true);
    rt.Frame();
    EXPECT_EQ(gl->TextureCount(), before - 1);
    EXPECT_EQ(Centre(), Color32(255, 255, 255, 255));  // the material's texture is gone: white
}

// A bundle texture with mipmaps gets its mip levels as it loads (alpha-weighted box filters of the
// level above), so the frame that first draws it makes none; without mipmaps it has none.
TEST_F(AssetReferenceTest, ATexturesMipLevelsAreMadeAsItLoads) {
    // 4 x 2: the left half opaque red, the right half clear green.
    Texture image("image", 4, 2, TextureFormat::RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetPixel(x, y, x < 2 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 0));
    struct Case {
        const char* settings;
        size_t levels;
        int made;
    };
    const Case cases[] = {
        {R"({"mipmaps": true})", 2, 1},
        {R"({"mipmaps": false})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TempFolder content, out;
        content.Write("art.vbdl/tiles.png", image.EncodePng());
        content.Write("art.vbdl/tiles.texture.json", c.settings);
        content.Write(
            "art.vbdl/Tiles.mat.json",
            R"({"shader": "Unlit/Texture", "properties": {"_MainTex": )" + Ref("art.vbdl", "tiles") + "}}");
        PackResult r = BundlePacker::Pack({content.Path(), out / "out"});
        ASSERT_TRUE(r.ok) << r.error;
        AssetBundle* art = AssetBundle::OpenFile(out / "out/server/Android/art.vbdl");
        ASSERT_TRUE(art);
        std::shared_ptr<Texture> tiles = art->LoadAsset<Texture>("tiles");
        ASSERT_TRUE(tiles);
        ASSERT_EQ(tiles->MipLevels().size(), c.levels);
        EXPECT_EQ(tiles->MipLevelsMade(), c.made);
        if (c.levels) {
            EXPECT_TRUE(tiles->MipLevelsCurrent());
            // 2 x 1 (4 x 2 halved), then 1 x 1: red where the red half was, the clear texels
            // weighing nothing in the colour.
            ASSERT_EQ(tiles->MipLevels()[0].size(), 2u * 1u * 4u);
            const std::vector<uint8_t>& half = tiles->MipLevels()[0];
            EXPECT_EQ(std::vector<uint8_t>(half.begin(), half.begin() + 4),
                      (std::vector<uint8_t>{255, 0, 0, 255}));
            EXPECT_EQ(std::vector<uint8_t>(half.begin() + 4, half.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
        }
        // Drawn: uploaded with the levels it has, none made again.
        MakeCamera();
        SceneObject* quad = SceneObject::Create("Quad");
        quad->GetTransform().SetPosition({0, 0, 4});
        quad->GetTransform().SetLocalScale({4, 4, 1});
        quad->Add<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Find("Quad"));
        quad->Add<MeshRenderer>()->SetSharedMaterial(art->LoadAsset<Material>("Tiles"));
        rt.Frame();
        Centre();
        EXPECT_EQ(tiles->MipLevelsMade(), c.made);
        art->Unload(true);
    }
}

// A material's queue, blending and culling are read from its file; culling front faces hides the
// quad that faces the camera, culling none shows it.
TEST_F(AssetReferenceTest, MaterialRenderSettingsAreReadAndCullingApplies) {
    src.Write("art.vbdl/Glow.mat.json",
              R"({"shader": "Unlit/Color", "renderQueue": 3100, "blend": "additive", "cull": "off"})");
    src.Write("art.vbdl/Plain.mat.json", R"({"shader": "Unlit/Color"})");
    ASSERT_TRUE(Pack().ok);
    AssetBundle* art = AssetBundle::OpenFile(Server("art.vbdl"));
    ASSERT_TRUE(art);
    auto glow = art->LoadAsset<Material>("Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->renderQueue, 3100);
    EXPECT_EQ(glow->blend, MaterialBlend::Additive);
    EXPECT_EQ(glow->cull, MaterialCull::Off);
    auto plain = art->LoadAsset<Material>("Plain");
    EXPECT_EQ(plain->renderQueue, -1);
    EXPECT_EQ(plain->blend, MaterialBlend::ByQueue);
    EXPECT_EQ(plain->cull, MaterialCull::Back);
    EXPECT_EQ(Material::CopyOf(*glow)->cull, MaterialCull::Off);
    art->Unload(true);

    const struct {
        const char* cull;
        bool drawn;
    } culls[] = {{"back", true}, {"front", false}, {"off", true}};
    MakeCamera();
    for (const auto& c : culls) {
        SCOPED_TRACE(c.cull);
        WriteTwoBundles(c.cull);
        ASSERT_TRUE(Pack().ok);
        ASSERT_TRUE(AssetBundle::OpenFile(Server("art.vbdl")));
        AssetBundle* chars = AssetBundle::OpenFile(Server("chars.vbdl"));
        SceneObject* made = Instantiate(*chars->LoadAsset("Box", AssetKind::Template));
        ASSERT_TRUE(made);
        rt.Frame();
        EXPECT_EQ(Centre(), c.drawn ? kBrick : kClear);
        rt.DestroyNow(made);
        AssetBundle::UnloadAll(true);
    }

    // Values a material does not take are refused by the packer, naming the file.
    const struct {
        const char* doc;
        const char* says;
    } bad[] = {
        {R"({"shader": "Unlit/Color", "blend": "mix"})",
         "\"blend\" must be \"queue\", \"off\", \"alpha\" or \"additive\""},
        {R"({"shader": "Unlit/Color", "cull": true})", "\"cull\" must be \"back\", \"front\" or \"off\""},
        {R"({"shader": "Unlit/Color", "renderQueue": 2.5})",
         "\"renderQueue\" must be an integer from 0 to 5000"},
        {R"({"shader": "Unlit/Color", "queue": 2000})", "\"queue\" is none of a material's keys"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.doc);
        TempFolder content;
        content.Write("art.vbdl/Bad.mat.json", b.doc);
        PackResult r = BundlePacker::Pack({content.Path(), dir / "bad"});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("Bad.mat.json: " + std::string(b.says)), std::string::npos) << r.error;
    }
}

// A damaged image is a clear error: the packer refuses it (and a texture's settings that are
// none), and a bundle holding one fails that asset's load with the decoder's reason.
TEST_F(AssetReferenceTest, DamagedPngIsAClearError) {
    const std::string png = SolidPng(kBrick);
    const std::string truncated = png.substr(0, png.size() / 2);
    src.Write("art.vbdl/brick.png", truncated);
    PackResult r = Pack();
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find("brick.png: not a PNG image"), std::string::npos) << r.error;

    src.Write("art.vbdl/brick.png", png);
    src.Write("art.vbdl/brick.texture.json", R"({"filter": "cubic"})");
    r = Pack();
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find("brick.texture.json: \"filter\" must be \"point\", \"bilinear\" or \"trilinear\""),
              std::string::npos)
        << r.error;

    BundleWriter w("damaged.vbdl");
    w.AddTexture("half", truncated);
    w.AddTexture("whole", png);
    AssetBundle* b = AssetBundle::OpenBytes(*w.Build());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LoadAsset<Texture>("half"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot load asset \"half\" of bundle \"damaged.vbdl\": not a PNG image"));
    ASSERT_TRUE(b->LoadAsset<Texture>("whole"));
    EXPECT_EQ(b->LoadAsset<Texture>("whole")->GetPixel(1, 1), kBrick);
}

// A material whose texture names itself, or two materials naming each other: the packer refuses
// each in one line naming the file, and served in a bundle all the same they load without that
// texture, the reference logged. (Telling the kind of what a reference found instead of a texture
// once built that asset, the asking material itself, until the stack ran out.)
TEST_F(AssetReferenceTest, MaterialsNamingThemselvesOrEachOtherLoadWithoutTheTexture) {
    auto material = [](const std::string& names) {
        return R"({"shader": "Unlit/Texture", "properties": {"_MainTex": )" + Ref("art.vbdl", names) + "}}";
    };
    const struct {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        const char* says;
    } refused[] = {
        {"itself",
         {{"Loop", "Loop"}},
         "Loop.mat.json: an asset reference names nothing (\"properties\": \"_MainTex\": asset \"Loop\" of "
         "bundle "
         "\"art.vbdl\" is a material, not of a kind the field takes (texture))"},
        {"each other",
         {{"Ping", "Pong"}, {"Pong", "Ping"}},
         "Ping.mat.json: an asset reference names nothing (\"properties\": \"_MainTex\": asset \"Pong\" of "
         "bundle "
         "\"art.vbdl\" is a material, not of a kind the field takes (texture))"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        TempFolder content;
        for (const auto& [name, names] : c.files)
            content.Write("art.vbdl/" + name + ".mat.json", material(names));
        PackResult r = BundlePacker::Pack({content.Path(), dir / "loops"});
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }

    BundleWriter art("art.vbdl");
    for (const auto& [name, names] : {std::pair{"Loop", "Loop"}, {"Ping", "Pong"}, {"Pong", "Ping"}})
        art.AddMaterial(name, nlohmann::json::parse(material(names)));
    BundleWriter chars("chars.vbdl");
    chars.AddJson(AssetKind::Template, "Box",
                  nlohmann::json::parse(
                      BoxTemplate("[" + Ref("art.vbdl", "Loop") + ", " + Ref("art.vbdl", "Ping") + "]")));
    ASSERT_TRUE(files::WriteAtomic(dir / "art.vbdl", *art.Build()));
    ASSERT_TRUE(files::WriteAtomic(dir / "chars.vbdl", *chars.Build()));
    ASSERT_TRUE(AssetBundle::OpenFile(dir / "art.vbdl"));
    AssetBundle* bundle = AssetBundle::OpenFile(dir / "chars.vbdl");
    ASSERT_TRUE(bundle);
    MakeCamera();
    SceneObject* made = Instantiate(*bundle->LoadAsset("Box", AssetKind::Template));
    ASSERT_TRUE(made);
    rt.Frame();
    const auto& materials =
        made->GetTransform().FindChildPath("Body")->Owner().Get<MeshRenderer>()->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    for (const auto& m : materials) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->MainTexture(), nullptr) << m->GetName();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Material] Loop: the texture _MainTex is left none: asset \"Loop\" of "
                             "bundle \"art.vbdl\" is a material, not of a kind the field takes (texture)"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Material] Ping: the texture _MainTex is left none: asset \"Pong\" of "
                             "bundle \"art.vbdl\" is a material"));
    ASSERT_TRUE(AssetBundle::Find("art.vbdl")->LoadAsset<Material>("Pong"));
}

// A record whose loader asks its bundle for the record being built, itself or through another
// record, is given none with an error line naming it, and the loads finish.
TEST_F(AssetReferenceTest, ARecordAskedForWhileItIsBuiltIsRefused) {
    struct Restore {
        AssetLoader saved = *AssetKinds::Find(AssetKind::Config);
        ~Restore() { AssetKinds::Register(AssetKind::Config, saved); }
    } restore;
    std::vector<std::string> refusedInside;
    AssetLoader again;
    again.build = [&](const AssetSource& source, std::string&) -> std::shared_ptr<Asset> {
        if (!source.loadRecord(source.meta["again"].get<size_t>())) refusedInside.push_back(source.name);
        return std::make_shared<JsonAsset>(AssetKind::Config, source.name, nlohmann::json::object());
    };
    AssetKinds::Register(AssetKind::Config, again);
    AssetBundle* b = AssetBundle::OpenBytes(bundle_test::Zip(
        {{"index.json", R"({"format": "gcbundle", "version": 1, "name": "loops.vbdl", "assets": [
            {"name": "Self", "kind": "config", "entry": "a/0", "again": 0},
            {"name": "A", "kind": "config", "entry": "a/0", "again": 2},
            {"name": "B", "kind": "config", "entry": "a/0", "again": 1}]})"},
         {"a/0", "{}"}}));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->LoadAsset("Self", AssetKind::Config));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot load asset \"Self\" of bundle \"loops.vbdl\": it is being loaded: "
                             "it names itself, directly or through the assets it names"));
    EXPECT_TRUE(b->LoadAsset("A", AssetKind::Config));
    EXPECT_EQ(refusedInside, (std::vector<std::string>{"Self", "B"}));
    // Once built, a record is the same asset to everyone that asks.
    EXPECT_EQ(b->LoadAsset("B", AssetKind::Config), b->LoadAsset("B", AssetKind::Config));
}

// A texture that does not load is told as such, with its reason, even when another asset of the
// bundle has its name (a model and its texture often share one).
TEST_F(AssetReferenceTest, AReferenceToATextureThatDoesNotLoadSaysWhy) {
    RegisterAnimationAssetKinds();  // the model's
    std::string huge = SolidPng(kBrick);
    // The header's width and height (big-endian, after the signature, the length and "IHDR").
    for (size_t at : {16u, 20u})
        huge.replace(at, 4, std::string("\0\0\x40\0", 4));
    const struct {
        const char* label;
        std::string png;
        const char* says;
    } cases[] = {
        {"damaged", SolidPng(kBrick).substr(0, 30),
         "the texture does not load (not a PNG image, or a damaged or truncated one"},
        {"too large", huge,
         "the texture does not load (its image is 16384 x 16384 pixels, more than the 2048 x 2048 a texture "
         "may be)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BundleWriter w("art.vbdl");
        w.AddModel("hero", "not read: only its kind is told");
        w.AddTexture("hero", c.png);
        w.AddMaterial("Hero_Body",
                      nlohmann::json::parse(R"({"shader": "Standard", "properties": {"_MainTex": )" +
                                            Ref("art.vbdl", "hero") + "}}"));
        AssetBundle* b = AssetBundle::OpenBytes(*w.Build());
        ASSERT_TRUE(b);
        auto body = b->LoadAsset<Material>("Hero_Body");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->MainTexture(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "[Material] Hero_Body: the texture _MainTex is left none: asset \"hero\" "
                                 "of bundle \"art.vbdl\": " +
                                     std::string(c.says)))
            << log.Entries().back().text;
        EXPECT_FALSE(log.Contains("is a model"));
        b->Unload(true);
    }
}

// A material naming a shader the client does not have is refused by the packer in one line naming
// the file; served in a bundle, it is logged once as it loads, however often it is drawn.
TEST_F(AssetReferenceTest, AMaterialOfAnUnknownShaderIsRefusedOrLoggedOnce) {
    src.Write("art.vbdl/Odd.mat.json", R"({"shader": "Nope/Thing"})");
    PackResult r = Pack();
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Odd.mat.json: the shader \"Nope/Thing\" is none this client has (its shaders: "),
              std::string::npos)
        << r.error;
    EXPECT_NE(r.error.find("Standard"), std::string::npos) << r.error;
    // The content's own shaders pack.
    for (const char* shader :
         {"Standard", "Unlit/Color", "Skybox/Color", "UI/Gray", "UI/Default", "FX/Water"}) {
        src.Write("art.vbdl/Odd.mat.json", std::string(R"({"shader": ")") + shader + "\"}");
        EXPECT_TRUE(Pack().ok) << shader;
    }

    BundleWriter art("art.vbdl");
    art.AddMaterial("Odd", "Nope/Thing", nlohmann::json::object());
    BundleWriter chars("chars.vbdl");
    chars.AddJson(AssetKind::Template, "Box",
                  nlohmann::json::parse(BoxTemplate("[" + Ref("art.vbdl", "Odd") + "]")));
    ASSERT_TRUE(AssetBundle::OpenBytes(*art.Build()));
    AssetBundle* bundle = AssetBundle::OpenBytes(*chars.Build());
    ASSERT_TRUE(bundle);
    MakeCamera();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Instantiate(*bundle->LoadAsset("Box", AssetKind::Template)));
    rt.Frames(3);
    size_t said = 0;
    for (const auto& e : log.Entries())
        said += e.text.find(
                    "[Material] asset \"Odd\" of bundle \"art.vbdl\": its shader \"Nope/Thing\" is none this "
                    "client has") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// The reference form, and the kind-registration hook: a class a kind provides is resolved from
// the open bundles through the kinds registered for it; a part goes through the kind's picker.
TEST_F(AssetReferenceTest, ReferencesResolveThroughTheKindsRegisteredForAClass) {
    BundleWriter w("meshes.vbdl");
    w.AddText("quad", "a quad");
    ASSERT_TRUE(AssetBundle::OpenBytes(*w.Build()));
    const nlohmann::json whole = nlohmann::json::parse(Ref("meshes.vbdl", "quad"));
    const nlohmann::json part =
        nlohmann::json::parse(R"({"$asset": {"bundle": "meshes.vbdl", "name": "quad", "part": "lod0"}})");
    // No kind provides a mesh yet.
    EXPECT_THROW(AssetReferences::Resolve<Mesh>(whole), AssetReferenceError);
    // A kind that does: its picker gives a mesh for a part.
    auto made = std::make_shared<Mesh>("lod0");
    AssetReferences::Provide<Mesh>(AssetKind::Text,
                                   [made](const std::shared_ptr<Asset>&, const std::string& p,
                                          std::string& why) -> std::shared_ptr<Object> {
                                       if (p == "lod0") return made;
                                       why = "it has no part \"" + p + "\"";
                                       return nullptr;
                                   });
    EXPECT_EQ(AssetReferences::Resolve<Mesh>(part), made);
    EXPECT_EQ(AssetReferences::ReferenceOf(made.get()), part);
    try {
        AssetReferences::Resolve<Mesh>(whole);
        ADD_FAILURE() << "a reference without the part resolved";
    } catch (const AssetReferenceError& e) {
        EXPECT_STREQ(e.what(), "asset \"quad\" of bundle \"meshes.vbdl\": it has no part \"\"");
    }
    // Restore: no kind provides a mesh in the other tests.
    AssetReferences::Provide<Mesh>(
        AssetKind::Text,
        [](const std::shared_ptr<Asset>&, const std::string&, std::string& why) -> std::shared_ptr<Object> {
            why = "not a mesh";
            return nullptr;
        });
}

// Each field that holds an asset takes it by reference from an open bundle (the same object as the
// bundle's load), and a copy of the live object shares the same assets, those code set as well.
TEST_F(AssetReferenceTest, FieldsNameTheirAssetsByReferenceAndCopiesKeepThem) {
    RegisterAnimationComponents(ComponentRegistry::Get());
    RegisterUiComponents(ComponentRegistry::Get());
    RegisterAnimationAssetKinds();
    BundleWriter w("kit.vbdl");
    const size_t page = w.AddTexture("page", SolidPng(kBrick));
    SpriteShape shape;
    shape.rect = Rect(0, 0, 2, 2);
    w.AddSprite("icon", page, shape);
    w.AddMaterial("Sky", nlohmann::json{{"shader", "Skybox/Procedural"}});
    w.AddJson(
        AssetKind::AnimationClip, "Walk",
        nlohmann::json::parse(
            R"({"length": 1, "curves": [{"path": "", "property": "localPosition.x", "curve": {"keys": [[0, 0], [1, 2]]}}]})"));
    w.AddJson(
        AssetKind::AnimatorController, "Moves",
        nlohmann::json::parse(R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]})"));
    AssetBundle* kit = AssetBundle::OpenBytes(*w.Build());
    ASSERT_TRUE(kit);
    const nlohmann::json doc = nlohmann::json::parse(R"({"format": 1, "root": {"name": "Kit", "children": [
        {"name": "Walker", "components": [
          {"type": "Animation", "fields": {"clips": [{"$asset": {"bundle": "kit.vbdl", "name": "Walk"}}]}},
          {"type": "Animator", "fields": {"controller": {"$asset": {"bundle": "kit.vbdl", "name": "Moves"}}}}]},
        {"name": "Sky", "components": [{"type": "Skybox", "fields": {"material": {"$asset": {"bundle": "kit.vbdl", "name": "Sky"}}}}]},
        {"name": "Icon", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"$asset": {"bundle": "kit.vbdl", "name": "icon"}}}}]},
        {"name": "Picture", "components": [{"type": "RawImage", "fields": {"texture": {"$asset": {"bundle": "kit.vbdl", "name": "page"}},
                                                                             "material": {"$asset": {"bundle": "kit.vbdl", "name": "Sky"}}}}]},
        {"name": "Choice", "components": [{"type": "Dropdown", "fields": {"options": ["Plain",
            {"text": "Gem", "image": {"$asset": {"bundle": "kit.vbdl", "name": "icon"}}}]}}]}
      ]}})");
    auto t = Template::FromJson("Kit", doc);
    ASSERT_TRUE(t);
    SceneObject* made = Instantiate(*t);
    ASSERT_TRUE(made);
    auto coded = std::make_shared<Sprite>("coded", kit->LoadAsset<Texture>("page"), shape);
    made->GetTransform().FindChildPath("Icon")->Owner().Get<SpriteRenderer>()->SetSprite(coded);
    SceneObject* copy = Instantiate(*made);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "[Template]")) << log.Entries().back().text;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "[Template]"));
    for (SceneObject* o : {made, copy}) {
        SCOPED_TRACE(o->GetName());
        SceneObject& walker = o->GetTransform().FindChildPath("Walker")->Owner();
        EXPECT_EQ(walker.Get<Animation>()->GetClip("Walk"), kit->LoadAsset<AnimationClip>("Walk").get());
        EXPECT_EQ(walker.Get<Animator>()->Controller(), kit->LoadAsset<AnimatorController>("Moves"));
        EXPECT_EQ(o->GetTransform().FindChildPath("Sky")->Owner().Get<Skybox>()->material,
                  kit->LoadAsset<Material>("Sky"));
        EXPECT_EQ(o->GetTransform().FindChildPath("Icon")->Owner().Get<SpriteRenderer>()->GetSprite(), coded);
        auto* picture = o->GetTransform().FindChildPath("Picture")->Owner().Get<RawImage>();
        EXPECT_EQ(picture->GetTexture(), kit->LoadAsset<Texture>("page"));
        EXPECT_EQ(picture->GetMaterial(), kit->LoadAsset<Material>("Sky"));
        const auto& options = o->GetTransform().FindChildPath("Choice")->Owner().Get<Dropdown>()->Options();
        ASSERT_EQ(options.size(), 2u);
        EXPECT_EQ(options[0].image, nullptr);
        EXPECT_EQ(options[1].image, kit->LoadAsset<Sprite>("icon"));
    }
}
