/*
 * Packs content folders into temporary output folders, then checks the files written and what the
 * engine reads back from them. Some tests pack the demo content from the client source folder;
 * others write a small content tree, pack it and look for one rule or one error text. A successful
 * pack gives a server side, out/server/Android, with the bundles, a manifest bundle and
 * FileList.json, and a package side, out/package, with copies of the bundles beside scenes and
 * built-in resources. Packing comes first in a test, because opening a bundle or pointing
 * Application at the package reads those files. BuiltInResources and Application are shared by the
 * whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/anim/AnimSystem.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/ByteXor.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/io/ZipReader.h"
#include "engine/scene/BundleSceneSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/world/Scene.h"
#include "support/AudioTestFiles.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/packer/BundlePacker.h"

using namespace engine;

namespace {

// Members are destroyed in reverse order once the destructor body has run. The resets in that body
// therefore still have the runtime, the temporary folder and the log capture alive, and cleanup
// goes before the folder that bundles were opened from. Keep this order when adding members.
class PackerTest : public ::testing::Test {
  protected:
    testing_support::TestRuntime rt;
    TempFolder dir;
    // Captures from the construction of the fixture, so a count taken late in a test covers what
    // was logged since its start, not since the previous check.
    LogCapture log;
    bundle_test::Cleanup cleanup;
    // The demo content holds models, which the animation module reads (as bundlepack registers it).
    PackerTest() { RegisterAnimationAssetKinds(); }
    // Without these resets the next test in the same process would start with the resources and
    // folders this one had chosen.
    ~PackerTest() override {
        BuiltInResources::Reset();
        Application::Get().Reset();
    }
    // Packs into the same out folder at each call, so a second call in one test is a repack over
    // existing output.
    PackResult PackDemo() {
        return BundlePacker::Pack({std::string(CLIENT_SOURCE_DIR) + "/content", dir / "out"});
    }
    // Names are relative to the platform folder and in lower case. The manifest bundle has the
    // platform's own name, so Server("Android") gives out/server/Android/Android.
    std::string Server(const std::string& name) { return dir / ("out/server/Android/" + name); }
};

TEST_F(PackerTest, DemoContentPacksAndLoadsBack) {
    PackResult r = PackDemo();
    ASSERT_TRUE(r.ok) << r.error;

    AssetBundle* icons = AssetBundle::OpenFile(Server("ui/icons.vbdl"));
    // ASSERT leaves the test at once, which keeps the lines below from using a null pointer.
    // EXPECT is used where the test can usefully go on.
    ASSERT_TRUE(icons);
    auto sprites = icons->LoadAllAssets(AssetKind::Sprite);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1]->GetName(), "icon_shield");
    auto shield = std::dynamic_pointer_cast<Sprite>(sprites[1]);
    EXPECT_EQ(shield->GetRect().x, 16);
    EXPECT_EQ(shield->Border().x, 2);
    // The position is in the texture page, not in the sprite: column 20 lies 4 columns right of
    // the rect's left edge at 16.
    EXPECT_EQ(shield->GetTexture()->GetPixel(20, 3).b, 220);
    auto source = Texture::FromPng(
        "x", *files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/ui/icons.vbdl/icons.png"));
    // Compares the decoded pixels of the whole page with the source image, so a change in row
    // order or channel order anywhere would show up, not just at the one pixel above.
    EXPECT_EQ(shield->GetTexture()->Pixels(), source->Pixels());

    // The script bundles, named as the script loader looks them up (lower case on the server).
    for (auto [bundle, folder, script] :
         {std::tuple{"lua_64.vbdl", "Lua_64.vbdl", "Main.lua.bytes"},
          std::tuple{"lua_base_64.vbdl", "Lua_Base_64.vbdl", "Game_C.lua.bytes"}}) {
        AssetBundle* lua = AssetBundle::OpenFile(Server(bundle));
        ASSERT_TRUE(lua) << bundle;
        // The asset keeps its full file name, suffix and capitals included, although the bundle's
        // name was lowered. The bytes must come back exactly as they are in the source folder.
        EXPECT_EQ(lua->LoadAsset<TextAsset>(script)->Bytes(),
                  *files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/" + folder + "/" + script));
    }

    // The login scene ships in the package, as a scene file the client reads before any bundle.
    auto login = files::ReadText(dir / "out/package/scenes/Scenes_Login.json");
    ASSERT_TRUE(login);
    EXPECT_EQ(nlohmann::json::parse(*login)["roots"][0]["name"], "LoginRoot");

    AssetBundle* panels = AssetBundle::OpenFile(Server("ui/panels.vbdl"));
    ASSERT_TRUE(panels);
    auto tmpl = panels->LoadAsset("UI_Login_Panel", AssetKind::Template);
    ASSERT_TRUE(tmpl);
    // LoadAsset gives the stored asset of that kind; FromAsset turns it into a template whose
    // object tree can be looked at without creating scene objects.
    auto panel = Template::FromAsset(*tmpl);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Root().children.size(), 6u);

    AssetBundle* mb = AssetBundle::OpenFile(Server("Android"));
    ASSERT_TRUE(mb);
    auto m = mb->LoadAsset<BundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(m);
    // A variant is part of the bundle's name, so the .cn and .en forms of ui/login.vbdl are two
    // bundles here.
    EXPECT_EQ(m->BundlesWithVariant(), (std::vector<std::string>{"ui/login.vbdl.cn", "ui/login.vbdl.en"}));
    EXPECT_EQ(m->DirectDependencies("ui/panels.vbdl"),
              (std::vector<std::string>{"common.vbdl", "ui/icons.vbdl"}));
    // The manifest does not count its own bundle. The file list does, which is why the next test
    // expects 28.
    EXPECT_EQ(m->AllBundles().size(), 27u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PackerTest, FileListAndMd5RecordsMatchTheFilesWritten) {
    PackResult r = PackDemo();
    ASSERT_TRUE(r.ok) << r.error;
    std::string listText = *files::ReadText(Server("FileList.json"));
    // The digest is taken over the exact text of the list, so it is compared before parsing; text
    // written out again from the parsed form could differ in spacing or order.
    EXPECT_EQ(*files::ReadText(Server("FileList.json.md5")), Md5Hex(listText));
    nlohmann::json list = nlohmann::json::parse(listText);
    ASSERT_EQ(list.size(), 28u);  // twenty-seven bundles and the manifest bundle
    for (auto& [key, rec] : list.items()) {
        EXPECT_EQ(rec["name"], key);
        EXPECT_EQ(rec["size"].get<int64_t>(), *files::Size(Server(key))) << key;
        // Size and MD5 describe the bundle file as written, while assetsMD5 is a separate
        // fingerprint. The latter is checked here for its length, 32 hex digits for a 16-byte
        // digest, and against the manifest further down.
        EXPECT_EQ(rec["MD5"], *FileMd5Hex(Server(key))) << key;
        EXPECT_EQ(rec["assetsMD5"].get<std::string>().size(), 32u);
        // With neither a key nor name mapping in the options, the package holds the same bytes
        // under the same names as the server.
        EXPECT_EQ(*files::ReadBytes(dir / ("out/package/assets/Android/" + key)),
                  *files::ReadBytes(Server(key)));
    }
    std::vector<std::string> order;
    // The plain json type sorts the keys of an object, which would put "MD5" first, as capitals
    // sort before small letters. The order in the file can be seen only through ordered_json.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(listText);
    for (auto& [key, rec] : ordered.items())
        order.push_back(rec.begin().key());
    EXPECT_EQ(order.front(), "name");  // members in record order: name, size, assetsMD5, MD5

    // The manifest's hash is the assets fingerprint; repacking the same content gives the same files.
    AssetBundle* mb = AssetBundle::OpenFile(Server("Android"));
    EXPECT_EQ(mb->LoadAsset<BundleManifest>("AssetBundleManifest")->Hash("lua_64.vbdl"),
              list["lua_64.vbdl"]["assetsMD5"]);
    // The second pack runs over the first one's output. Since the list records sizes and digests,
    // equal text means that each bundle came out with the same bytes.
    ASSERT_TRUE(PackDemo().ok);
    EXPECT_EQ(*files::ReadText(Server("FileList.json")), listText);
}

// Shows the two ways to define a bundle, a folder whose name ends in .vbdl and a .vbdl.list file,
// and how dependencies are followed through the manifest.
TEST_F(PackerTest, RecursiveDependenciesAndListingBundles) {
    TempFolder src;
    src.Write("base.vbdl/a.txt", "a");
    src.Write("mid.vbdl/b.txt", "b");
    // bundle.json gives the settings of the folder it lies in. Here it makes mid.vbdl depend on
    // base.vbdl.
    src.Write("mid.vbdl/bundle.json", R"({"dependencies": ["base.vbdl"]})");
    src.Write("top/files/c.txt", "c");
    // A line starting with # is a comment, and @depends names a bundle from the content root.
    // Other lines are files relative to the listing's own folder: files/c.txt is found at
    // top/files/c.txt. The bundle takes the listing's path without .list, so top/extra.vbdl.
    src.Write("top/extra.vbdl.list", "# listed files\nfiles/c.txt\n@depends mid.vbdl\n@depends base.vbdl\n");
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    AssetBundle* mb = AssetBundle::OpenFile(Server("Android"));
    auto m = mb->LoadAsset<BundleManifest>("AssetBundleManifest");
    // base.vbdl is reached twice, directly and through mid.vbdl, but must be listed once.
    EXPECT_EQ(m->AllDependencies("top/extra.vbdl"), (std::vector<std::string>{"mid.vbdl", "base.vbdl"}));
    EXPECT_EQ(m->AllDependencies("mid.vbdl"), (std::vector<std::string>{"base.vbdl"}));
    AssetBundle* extra = AssetBundle::OpenFile(Server("top/extra.vbdl"));
    ASSERT_TRUE(extra);
    // The asset's name is the path as the listing gives it, folder included.
    EXPECT_TRUE(extra->Contains("files/c.txt"));
}

// Each row is a small content tree that the packer must refuse. The error has to point at the
// cause, and the output folder must not come into being.
TEST_F(PackerTest, BadSourceFoldersFailClearlyAndWriteNothing) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        // A part of the expected error, looked up with find, so a row can leave out the words
        // around it.
        const char* message;
    };
    // Each row holds one fault, so the message can be tied to it. In the sprite row a 4 by 4 rect
    // starts at 2,2 on a 4 by 4 page and would reach 6. In the duplicate row A.vbdl and a.vbdl
    // meet because bundle names are lowered. The rows that differ just in case need a file system
    // that keeps both names. The cut WAV keeps its header, so it gets as far as the check of its
    // data length.
    const std::vector<Case> cases = {
        {"stray file", {{"loose.txt", "x"}}, "not inside a bundle"},
        {"bad json", {{"a.vbdl/p.template.json", "{nope"}}, "p.template.json: not valid JSON"},
        {"scene of another form",
         {{"s.vbdl/a.scene.json", R"({"format": 1, "roots": [{"layer": 3}]})"}},
         "a.scene.json: not a valid scene (a root object: \"name\" is missing)"},
        {"bad png", {{"a.vbdl/i.png", "not an image"}}, "i.png: not a PNG image"},
        {"missing dependency",
         {{"a.vbdl/x.txt", "x"}, {"a.vbdl/bundle.json", R"({"dependencies":["b.vbdl"]})"}},
         "depends on b.vbdl, which is not in the content"},
        {"mixed scene bundle",
         {{"s.vbdl/a.scene.json", R"({"format": 1, "roots": []})"}, {"s.vbdl/b.txt", "b"}},
         "can hold scenes only"},
        {"orphan atlas", {{"a.vbdl/i.atlas.json", "{}"}}, "has no image i.png"},
        {"listed file missing", {{"l.vbdl.list", "nothing.txt\n"}}, "lists nothing.txt, which is not a file"},
        {"listed outside", {{"l.vbdl.list", "../etc/passwd\n"}}, "which is not a file"},
        {"sprite outside page",
         {{"a.vbdl/i.png", bundle_test::TestPng(4, 4)}, {"a.vbdl/i.sprite.json", R"({"rect":[2,2,4,4]})"}},
         "outside its page"},
        {"same name twice", {{"A.vbdl/x.txt", "x"}, {"a.vbdl/y.txt", "y"}}, "a second bundle named a.vbdl"},
        {"manifest name", {{"android/x.txt", "x"}}, "not inside a bundle"},
        {"bad material", {{"a.vbdl/m.mat.json", "{}"}}, "needs a \"shader\""},
        {"template without a version",
         {{"a.vbdl/p.template.json", R"({"root": {"name": "P"}})"}},
         "p.template.json: not a valid template (the document has no \"format\" version)"},
        {"template without a root",
         {{"a.vbdl/p.template.json", R"({"format": 1, "name": "P"})"}},
         "not a valid template (\"root\" is missing)"},
        {"scene of another version",
         {{"s.vbdl/a.scene.json", R"({"format": 2, "roots": []})"}},
         "a.scene.json: not a valid scene (format version 2 is not supported"},
        {"scene with a bad layer",
         {{"s.vbdl/a.scene.json", R"({"format": 1, "roots": [{"name": "R", "layer": 40}]})"}},
         "not a valid scene (/R: \"layer\" must be 0 to 31)"},
        {"names differing in case",
         {{"a.vbdl/Icon.txt", "x"}, {"a.vbdl/icon.txt", "y"}},
         "a.vbdl/icon.txt: the text name icon.txt is taken by"},
        {"sprite names differing in case",
         {{"a.vbdl/i.png", bundle_test::TestPng(4, 4)},
          {"a.vbdl/i.atlas.json", R"({"sprites": [{"name": "Star"}, {"name": "STAR"}]})"}},
         "the sprite name STAR is taken by"},
        {"built-in resources differing in case",
         {{"Resources/UI/Panel.txt", "x"}, {"Resources/ui/panel.txt", "y"}},
         "the text name ui/panel.txt is taken by"},
        {"bad audio", {{"a.vbdl/s.audio.json", R"({"length":1})"}}, "needs \"length\", \"channels\""},
        {"truncated wav",
         {{"a.vbdl/hit.wav", audio_test::File(audio_test::Sine(440, 0.5), false).substr(0, 9000)}},
         "a.vbdl/hit.wav: truncated: its data chunk holds"},
        {"ogg that is none",
         {{"a.vbdl/theme.ogg", "OggS but nothing more"}},
         "theme.ogg: not an Ogg Vorbis file"},
        {"wav named ogg",
         {{"a.vbdl/theme.ogg", audio_test::File(audio_test::Sine(440, 0.5), false)}},
         "theme.ogg: not an Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        // A new folder for each row, as files left by an earlier row would add their own faults to
        // this one.
        TempFolder src;
        for (const auto& [name, bytes] : c.files)
            src.Write(name, bytes);
        PackResult r = BundlePacker::Pack({src.Path(), dir / "bad"});
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.label << ": " << r.error;
        // The output folder is shared by the rows and must stay absent throughout. A refused pack
        // that wrote something would fail here, and so would the rows after it.
        EXPECT_FALSE(files::FolderExists(dir / "bad")) << c.label;
    }
    // A content folder that does not exist is an error of its own and not taken for empty content.
    PackResult missing = BundlePacker::Pack({dir / "no-such-folder", dir / "bad"});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no such content folder"), std::string::npos);
}

// Ogg Vorbis and WAV files pack as clips named without their suffix: short ones decoded when
// loaded, long ones streamed, their shape read from the file.
TEST_F(PackerTest, SoundFilesPackAsClips) {
    TempFolder src;
    // The rate is given twice, once to make the wave and once for the file's header. Both must
    // agree for the length to come out right: 0.5 s at 22050 frames a second is 11025 frames.
    src.Write("se.vbdl/hit.wav", audio_test::File(audio_test::Sine(440, 0.5, 22050), false, 22050));
    src.Write("se.vbdl/music/theme.ogg", audio_test::File(audio_test::Sine(220, 11, 44100), true, 44100));
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    AssetBundle* se = AssetBundle::OpenFile(dir / "out/server/Android/se.vbdl");
    ASSERT_TRUE(se);
    auto hit = se->LoadAsset<AudioClip>("hit");
    ASSERT_TRUE(hit);
    // Half a second is decoded on load and eleven seconds are streamed. The limit between the two
    // is not fixed by this test, so it may move within that range.
    EXPECT_FALSE(hit->Streamed());
    EXPECT_EQ(hit->Frequency(), 22050);
    EXPECT_EQ(hit->Channels(), 1);
    EXPECT_EQ(hit->Frames(), 11025);
    EXPECT_FLOAT_EQ(hit->Length(), 0.5f);
    // This 0.5 is the level of the loudest sample, not the half second of the line above. The
    // tolerance leaves room for the rounding of stored samples.
    EXPECT_NEAR(audio_test::Peak(hit->Samples()), 0.5, 0.01);
    // A clip in a subfolder keeps that folder in its name and loses just the suffix.
    auto theme = se->LoadAsset<AudioClip>("music/theme");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->Streamed());
    EXPECT_EQ(theme->Frequency(), 44100);
    EXPECT_NEAR(theme->Length(), 11, 0.01);
    // A streamed clip holds no decoded samples in memory, so code that reads Samples() has to cope
    // with an empty result. Its rate and length are still known.
    EXPECT_TRUE(theme->Samples().empty());
}

TEST_F(PackerTest, BuiltInResourcesLoadByPath) {
    ASSERT_TRUE(PackDemo().ok);
    // Has to come before the first Load, since it tells the engine which package folder the
    // resources are read from.
    ASSERT_TRUE(Application::Get().UseFolders(dir / "data", dir / "out/package"));
    auto panel = BuiltInResources::Load("UIPrefab/UI_ResUpdate_Panel", AssetKind::Template);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Template::FromAsset(*panel)->Root().name, "UI_ResUpdate_Panel");
    auto cfg =
        std::dynamic_pointer_cast<JsonAsset>(BuiltInResources::Load("ClientConfig", AssetKind::Config));
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->Document()["XORKey"], 0);
    auto gray = BuiltInResources::Load<Material>("Material/DefaultGray");
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->ShaderName(), "UI/Gray");
    // Compares pointers: the path is matched without regard to case, and a second load returns the
    // object already loaded instead of a new one.
    EXPECT_EQ(BuiltInResources::Load<Material>("material/defaultgray"), gray);
    EXPECT_EQ(BuiltInResources::Load("UIPrefab/Nothing"), nullptr);
    // The path exists but holds a config, so asking for a texture gives null. Neither this miss
    // nor the one above logs an error, as the count of zero below confirms.
    EXPECT_EQ(BuiltInResources::Load("ClientConfig", AssetKind::Texture), nullptr);

    auto overlay = BuiltInResources::Load<Material>("Material/MatOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->ShaderName(), "UI/Overlay");
    auto all = BuiltInResources::LoadAll("Material");
    // The size is asserted first because the next lines index into the result.
    ASSERT_EQ(all.size(), 4u);  // with the shadow projector's and the dolls' UI_NoAlpha
    // LoadAll returns the same objects as Load, in an order that the test relies on.
    EXPECT_EQ(all[0], gray);
    EXPECT_EQ(all[1], overlay);
    // An empty path covers the whole set, here narrowed by kind.
    EXPECT_EQ(BuiltInResources::LoadAll("", AssetKind::Template).size(), 5u);
    EXPECT_TRUE(AssetBundle::AllOpen().empty());  // the package file is not an open bundle
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A package without the resources file: logged once, loads give none.
    BuiltInResources::Reset();
    ASSERT_TRUE(Application::Get().UseFolders(dir / "data", dir / "empty-package"));
    EXPECT_EQ(BuiltInResources::Load("ClientConfig"), nullptr);
    EXPECT_EQ(BuiltInResources::LoadAll("Material").size(), 0u);
    // The count was zero just before the reset, so the two failed calls above have added a single
    // error between them.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Every bundle the build packs from content/ opens, and every asset in it loads through the
// engine: templates parse and instantiate, scenes load, the built-in resources read.
TEST_F(PackerTest, EveryPackedDemoBundleOpensAndEveryAssetLoads) {
    PackResult r = PackDemo();
    ASSERT_TRUE(r.ok) << r.error;
    // Needs the fixture's runtime, in which the loaded scenes live. As a local it is destroyed
    // before the fixture's members.
    SceneManager scenes(rt);
    nlohmann::json list = nlohmann::json::parse(*files::ReadText(Server("FileList.json")));
    // Counts what was loaded, so that the test cannot pass with a set of nearly empty bundles.
    size_t assets = 0;
    // Every bundle is open before any is loaded, as the client opens a bundle's dependencies first:
    // a template may name an asset of a bundle later in the list (an actor's model).
    std::vector<std::pair<std::string, AssetBundle*>> bundles;
    // The file list is the source of names, so a bundle added to the demo content is covered
    // without a change here. The list includes the manifest bundle.
    for (auto& [name, record] : list.items()) {
        AssetBundle* b = AssetBundle::OpenFile(Server(name));
        ASSERT_TRUE(b) << name;
        bundles.emplace_back(name, b);
    }
    for (auto& [name, b] : bundles) {
        // A record that does not load is logged, and fails the test below.
        std::vector<std::shared_ptr<Asset>> loaded = b->LoadAllAssets();
        EXPECT_FALSE(loaded.empty()) << name;
        for (const auto& a : loaded) {
            ++assets;
            if (a->Kind() == AssetKind::Template) {
                auto t = Template::FromAsset(*a);
                ASSERT_TRUE(t) << name << ": " << a->GetName();
                // A template that parses may still fail to become objects, so both steps are
                // checked.
                EXPECT_TRUE(Instantiate(*t)) << a->GetName();
            }
        }
        if (b->IsSceneBundle()) {
            auto source = std::make_shared<BundleSceneSource>(*b);
            // The manager finds a scene by name through its sources, so the bundle's source must
            // be added before LoadScene.
            scenes.AddSource(source);
            for (const std::string& scene : b->SceneNames()) {
                EXPECT_TRUE(scenes.LoadScene(scene)) << scene;
                EXPECT_TRUE(scenes.IsSceneLoaded(scene)) << scene;
            }
            // Taken out again so that the next scene bundle is looked up in its own source. The
            // shared pointer keeps the source alive until this call is done.
            scenes.RemoveSource(*source);
        }
    }
    EXPECT_EQ(list.size(), 28u);
    EXPECT_GT(assets, 10u);
    // The package's own scenes load as the client finds them.
    auto packageScenes = std::make_shared<FolderSceneSource>(dir / "out/package/scenes");
    scenes.AddSource(packageScenes);
    // Compares the full list in order, so a scene added to or removed from the package must be
    // entered here too.
    EXPECT_EQ(packageScenes->SceneNames(),
              (std::vector<std::string>{"Demo_Dialogue", "Demo_Physics", "Demo_Sphere", "Demo_TestBattle",
                                        "Demo_Voronoi", "Demo_VoronoiMoving", "Demo_Water", "Scenes_Launcher",
                                        "Scenes_Login"}));
    EXPECT_TRUE(scenes.LoadScene("Scenes_Login"));
    EXPECT_TRUE(scenes.IsSceneLoaded("Scenes_Login"));
    scenes.RemoveSource(*packageScenes);
    ASSERT_TRUE(Application::Get().UseFolders(dir / "data", dir / "out/package"));
    for (const auto& a : BuiltInResources::LoadAll(""))
        if (a->Kind() == AssetKind::Template) {
            // Instantiate also takes the asset itself, without the FromAsset step used above.
            EXPECT_TRUE(Instantiate(*a)) << a->GetName();
        }
    // Adds up from the counts in BuiltInResourcesLoadByPath: 5 templates, 4 materials and
    // ClientConfig make 10. New built-in content changes both tests.
    EXPECT_EQ(BuiltInResources::LoadAll("").size(), 10u);
    // The built-in panels carry component types this engine-only test does not register; every
    // other fault still counts.
    size_t errors = 0;
    // Goes through the entries instead of using Count, because the texts decide which errors to
    // leave out.
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Error && e.text.find("unknown component type") == std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 0u);
}

// The package's own scenes: scene files only, checked, written by name; a repack without them
// removes them.
TEST_F(PackerTest, ThePackagesScenesAreCheckedSceneFilesOnly) {
    TempFolder src;
    src.Write("a.vbdl/a.txt", "a");
    // The Scenes folder at the content root is special: its files go to the package and form no
    // bundle. Start.scene.json is written as Start.json.
    src.Write("Scenes/Start.scene.json",
              R"({"format": 1, "roots": [{"name": "R", "components": [], "children": []}]})");
    ASSERT_TRUE(BundlePacker::Pack({src.Path(), dir / "out"}).ok);
    auto start = files::ReadText(dir / "out/package/scenes/Start.json");
    ASSERT_TRUE(start);
    EXPECT_EQ(nlohmann::json::parse(*start)["roots"][0]["name"], "R");
    // Nothing of the folder may reach the server side.
    EXPECT_FALSE(files::Exists(Server("scenes")));

    // One file is no scene at all, the other has the right name but a number where the list of
    // roots belongs. Both must stop the pack.
    for (auto [file, text] : {std::pair{"Scenes/notes.txt", "not a scene"},
                              std::pair{"Scenes/Bad.scene.json", R"({"format": 1, "roots": 3})"}}) {
        TempFolder bad;
        // A good bundle goes along, so the refusal can come only from the file in Scenes.
        bad.Write("a.vbdl/a.txt", "a");
        bad.Write(file, text);
        PackResult r = BundlePacker::Pack({bad.Path(), dir / "refused"});
        EXPECT_FALSE(r.ok) << file;
        EXPECT_NE(r.error.find(file), std::string::npos) << r.error;
    }

    // The output still holds Start.json from the first pack. The second pack has to remove the
    // folder, as a scene left behind would still be found by a client reading it.
    std::filesystem::remove_all(src / "Scenes");
    ASSERT_TRUE(BundlePacker::Pack({src.Path(), dir / "out"}).ok);
    EXPECT_FALSE(files::FolderExists(dir / "out/package/scenes"));
}

// Packs, takes content away and packs again into the same folder, to see that stale output goes
// while files of another platform stay.
TEST_F(PackerTest, RepackingLeavesOnlyWhatTheContentHolds) {
    TempFolder src;
    src.Write("a.vbdl/a.txt", "a");
    src.Write("gone.vbdl/b.txt", "b");
    // Files under Resources are packed into out/package/resources.bundle, whose removal is checked
    // below.
    src.Write("Resources/c.txt", "c");
    ASSERT_TRUE(BundlePacker::Pack({src.Path(), dir / "out"}).ok);
    // Clearing must stop at the platform folder being packed. Emptying out/server as a whole would
    // delete this file.
    dir.Write("out/server/iOS/keep.txt", "another platform's folder stays");
    ASSERT_TRUE(files::Exists(Server("gone.vbdl")));
    std::filesystem::remove_all(src / "gone.vbdl");
    std::filesystem::remove_all(src / "Resources");

    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(files::Exists(Server("gone.vbdl")));
    EXPECT_FALSE(files::Exists(dir / "out/package/assets/Android/gone.vbdl"));
    EXPECT_FALSE(files::Exists(dir / "out/package/resources.bundle"));
    EXPECT_TRUE(files::Exists(Server("a.vbdl")));
    EXPECT_TRUE(files::Exists(dir / "out/server/iOS/keep.txt"));
    EXPECT_FALSE(nlohmann::json::parse(*files::ReadText(Server("FileList.json"))).contains("gone.vbdl"));
    // Looks for a part of a note, so the path of the temporary folder need not be spelt out in the
    // expected text.
    auto noted = [&](const std::string& text) {
        return std::any_of(r.notes.begin(), r.notes.end(),
                           [&](auto& n) { return n.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(noted("out/server/Android/gone.vbdl: removed (no longer in the content)"));
    EXPECT_TRUE(noted("out/package/resources.bundle: removed"));
    // The exact list of folders also shows that packing leaves no working folder beside the two
    // results.
    EXPECT_EQ(files::ListFolders(dir / "out"), (std::vector<std::string>{"package", "server"}));
}

TEST_F(PackerTest, OutputAndContentFoldersMustStayApart) {
    TempFolder src;
    src.Write("a.vbdl/a.txt", "a");
    // Output inside the content would be picked up as content by the next pack, so it is refused
    // before the folder is made.
    PackResult inside = BundlePacker::Pack({src.Path(), src / "build"});
    EXPECT_FALSE(inside.ok);
    EXPECT_NE(inside.error.find("the output folder lies inside the content folder"), std::string::npos)
        << inside.error;
    EXPECT_FALSE(files::FolderExists(src / "build"));
    PackResult same = BundlePacker::Pack({src.Path(), src.Path()});
    EXPECT_FALSE(same.ok);

    // Content inside a folder that packing replaces would be deleted by it.
    dir.Write("out/package/content/a.vbdl/a.txt", "a");
    // The reverse of the case above: the content lies within out/package, which each pack writes
    // anew.
    PackResult replaced = BundlePacker::Pack({dir / "out/package/content", dir / "out"});
    EXPECT_FALSE(replaced.ok);
    EXPECT_NE(replaced.error.find("which packing replaces"), std::string::npos) << replaced.error;
    // The refusal must come before the old package is cleared; otherwise the source file would
    // already be gone.
    EXPECT_TRUE(files::Exists(dir / "out/package/content/a.vbdl/a.txt"));
}

TEST_F(PackerTest, SymbolicLinksMustStayInsideTheContent) {
    namespace fs = std::filesystem;
    TempFolder outside;
    // The text matters: the loop below searches the error for "not content" to see that the
    // contents of a linked file are not quoted.
    outside.Write("secret.txt", "not content");
    struct Case {
        const char* label;
        // Adds the links to a source folder that already holds a.vbdl/a.txt. The functions refer
        // to outside, which therefore has to outlive the table.
        std::function<void(const TempFolder&)> make;
        const char* message;  // empty: packs
    };
    // The row that packs stands last for a reason: it creates dir/links, and the refused rows
    // check that this folder is absent. Put new refused rows before it.
    const std::vector<Case> cases = {
        {"file link out",
         [&](const TempFolder& s) { fs::create_symlink(outside / "secret.txt", s / "a.vbdl/s.txt"); },
         "a.vbdl/s.txt: a symbolic link to"},
        {"folder link out",
         [&](const TempFolder& s) { fs::create_directory_symlink(outside.Path(), s / "a.vbdl/dir"); },
         "outside the content folder"},
        {"listed through a link",
         [&](const TempFolder& s) {
             // The link itself lies in no bundle and is reached just through the listing, so
             // listed paths need the same check as files found in bundle folders.
             fs::create_directory_symlink(outside.Path(), s / "shared");
             s.Write("l.vbdl.list", "shared/secret.txt\n");
         },
         "a symbolic link to"},
        {"broken link", [&](const TempFolder& s) { fs::create_symlink(s / "nothing", s / "a.vbdl/b.txt"); },
         "a.vbdl/b.txt: a symbolic link to nothing"},
        {"loop", [&](const TempFolder& s) { fs::create_directory_symlink(s / "a.vbdl", s / "a.vbdl/again"); },
         "a.vbdl/again: a symbolic link to a folder it lies in"},
        {"file link inside",
         [&](const TempFolder& s) { fs::create_symlink(s / "a.vbdl/a.txt", s / "a.vbdl/same.txt"); }, ""},
    };
    for (const Case& c : cases) {
        TempFolder src;
        // Written before make runs, because most rows place their link inside a.vbdl and need that
        // folder.
        src.Write("a.vbdl/a.txt", "a");
        c.make(src);
        PackResult r = BundlePacker::Pack({src.Path(), dir / "links"});
        if (!*c.message) {
            EXPECT_TRUE(r.ok) << c.label << ": " << r.error;
            // A link to a file within the content is packed under the link's own name, as an asset
            // beside its target.
            EXPECT_TRUE(AssetBundle::OpenFile(dir / "links/server/Android/a.vbdl")->Contains("same.txt"));
            continue;
        }
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.label << ": " << r.error;
        EXPECT_EQ(r.error.find("not content"), std::string::npos);
        EXPECT_FALSE(files::FolderExists(dir / "links")) << c.label;
    }
}

TEST_F(PackerTest, EditorAndSystemFilesAreNotPacked) {
    TempFolder src;
    src.Write("a.vbdl/a.txt", "a");
    // Covers a bundle, a hidden folder, the content root and Resources. The two at the root would
    // otherwise fail as files outside a bundle, so skipping must come before that check.
    for (const char* litter : {"a.vbdl/.DS_Store", "a.vbdl/a.txt~", "a.vbdl/Thumbs.db", "a.vbdl/#a.txt#",
                               "a.vbdl/.git/config", ".DS_Store", "notes.txt~", "Resources/._c.txt"})
        src.Write(litter, "litter");
    src.Write("Resources/c.txt", "c");
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(AssetBundle::OpenFile(Server("a.vbdl"))->AssetNames(), (std::vector<std::string>{"a.txt"}));
    // Counts a.vbdl/a.txt and Resources/c.txt; the generated manifest is not included.
    EXPECT_EQ(r.assets, 2);
    // One note for each of the eight names above, so nothing is left out silently.
    EXPECT_EQ(r.notes.size(), 8u);
    EXPECT_NE(std::find(r.notes.begin(), r.notes.end(),
                        src / "a.vbdl/.DS_Store" + ": skipped (a hidden, system or editor file)"),
              r.notes.end());
}

}  // namespace

// The package's bundle files obscured and under mapped names; the server's stay plain, the lists
// are copied as they are.
TEST_F(PackerTest, ObscuredAndMappedPackageBundles) {
    TempFolder src;
    src.Write("ui/a.vbdl/x.txt", "x");
    PackOptions options{src.Path(), dir / "out"};
    // Wider than a byte on purpose. Only the low byte is applied to the files: 0x1a5 & 0xff is
    // 0xa5, the value used to undo it below.
    options.xorKey = 0x1a5;
    options.mapNames = true;
    PackResult r = BundlePacker::Pack(options);
    ASSERT_TRUE(r.ok) << r.error;
    // Ends in a slash because file names are joined to it with a plain +.
    const std::string package = dir / "out/package/assets/Android/";
    // The map leads from a bundle's name to its file name in the package. It is itself readable
    // without the key, since a reader needs it to find the files.
    auto map = nlohmann::json::parse(*files::ReadText(package + "ABDESNameDict.json"));
    ASSERT_TRUE(map.contains("ui/a.vbdl"));
    ASSERT_TRUE(map.contains("Android"));
    for (const char* name : {"ui/a.vbdl", "Android"}) {
        const std::string file = map[name];
        // Mapped files lie flat in the platform folder, even for a bundle such as ui/a.vbdl whose
        // name has a folder in it.
        EXPECT_EQ(file.find('/'), std::string::npos);
        EXPECT_FALSE(files::Exists(package + name)) << name;
        std::string bytes = *files::ReadBytes(package + file);
        const std::string plain = *files::ReadBytes(Server(name));
        EXPECT_NE(bytes, plain);
        // XOR with the same byte undoes itself, so this must give back the server's file exactly.
        XorBytes(bytes.data(), bytes.size(), 0xa5);
        EXPECT_EQ(bytes, plain) << name;
    }
    EXPECT_EQ(*files::ReadBytes(package + "FileList.json"), *files::ReadBytes(Server("FileList.json")));
    ASSERT_NE(AssetBundle::OpenFile(Server("ui/a.vbdl")), nullptr);
}

// The launcher configuration goes to the configuration server's folder as it stands (JSON checked),
// and the BuiltIn folder to one zip part with its zipinfo.txt in the package; neither is a bundle.
TEST_F(PackerTest, LauncherFilesGoToTheServerAndBuiltInFilesToAZipPart) {
    TempFolder src;
    // A pack with launcher files still holds an ordinary bundle, so the file list exists and can
    // be searched below.
    src.Write("a.vbdl/a.txt", "a");
    src.Write("Launcher/group.json", R"([{"id":1}])");
    src.Write("Launcher/g1/server_list.json", R"({"id":1})");
    src.Write("BuiltIn/x.bndl", "x");
    src.Write("BuiltIn/ui/y.bndl", "y");
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    // Compared as text, not as parsed JSON: the check of the syntax must not reformat the file.
    EXPECT_EQ(*files::ReadText(dir / "out/server/launcher/group.json"), R"([{"id":1}])");
    EXPECT_EQ(*files::ReadText(dir / "out/server/launcher/g1/server_list.json"), R"({"id":1})");
    EXPECT_FALSE(
        nlohmann::json::parse(*files::ReadText(Server("FileList.json"))).contains("launcher/group.json"));
    // The whole text is compared, so the order of the lines and the final line break count as
    // well.
    EXPECT_EQ(*files::ReadText(dir / "out/package/assets/Android/zipinfo.txt"), "2\n0\nbuiltin_0.zip\n");
    auto zip = ZipReader::OpenFile(dir / "out/package/assets/Android/builtin_0.zip");
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->EntryCount(), 2u);
    // Entries keep their path below BuiltIn, with the BuiltIn folder itself left out.
    EXPECT_EQ(*zip->Read(static_cast<size_t>(zip->IndexOf("ui/y.bndl"))), "y");

    auto archive = ZipReader::OpenFile(dir / "out/package/assets/serverjson.zip");
    ASSERT_TRUE(archive);
    // In this archive the entry has the bare file name, although the file came from the folder g1.
    EXPECT_EQ(*archive->Read(static_cast<size_t>(archive->IndexOf("server_list.json"))), R"({"id":1})");
    EXPECT_EQ(archive->EntryCount(), 2u);

    // As the archive drops the folders, a server_list.json in g2 would collide with the one from
    // g1. The pack must fail instead of keeping one of them.
    src.Write("Launcher/g2/server_list.json", "{}");
    r = BundlePacker::Pack({src.Path(), dir / "out"});
    EXPECT_FALSE(r.ok) << "two launcher files of one name";
    EXPECT_NE(r.error.find("a second launcher file named server_list.json"), std::string::npos) << r.error;
    // Taken away so that the next failure can come only from the broken group.json.
    std::filesystem::remove_all(src / "Launcher/g2");

    src.Write("Launcher/group.json", "not json");
    r = BundlePacker::Pack({src.Path(), dir / "out"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("group.json: not valid JSON"), std::string::npos) << r.error;
    std::filesystem::remove_all(src / "Launcher");
    // The launcher output of the first pack is still there at this point, and a pack without
    // launcher files has to clear both the folder and the archive.
    ASSERT_TRUE(BundlePacker::Pack({src.Path(), dir / "out"}).ok);
    EXPECT_FALSE(files::FolderExists(dir / "out/server/launcher"));
    EXPECT_FALSE(files::Exists(dir / "out/package/assets/serverjson.zip"));
}
