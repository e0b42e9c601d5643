#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundlePacker.h"
#include "engine/assets/Material.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class PackerTest : public ::testing::Test {
  protected:
    testing_support::TestRuntime rt;
    TempFolder dir;
    LogCapture log;
    bundle_test::Cleanup cleanup;
    ~PackerTest() override {
        BuiltInResources::Reset();
        Application::Get().Reset();
    }
    PackResult PackDemo() {
        return BundlePacker::Pack({std::string(CLIENT_SOURCE_DIR) + "/content", dir / "out"});
    }
    std::string Server(const std::string& name) { return dir / ("out/server/Android/" + name); }
};

TEST_F(PackerTest, DemoContentPacksAndLoadsBack) {
    PackResult r = PackDemo();
    ASSERT_TRUE(r.ok) << r.error;

    AssetBundle* icons = AssetBundle::OpenFile(Server("ui/icons.vbdl"));
    ASSERT_TRUE(icons);
    auto sprites = icons->LoadAllAssets(AssetKind::Sprite);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1]->GetName(), "icon_shield");
    auto shield = std::dynamic_pointer_cast<Sprite>(sprites[1]);
    EXPECT_EQ(shield->GetRect().x, 16);
    EXPECT_EQ(shield->Border().x, 2);
    EXPECT_EQ(shield->GetTexture()->GetPixel(20, 3).b, 220);
    auto source = Texture::FromPng(
        "x", *files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/ui/icons.vbdl/icons.png"));
    EXPECT_EQ(shield->GetTexture()->Pixels(), source->Pixels());

    AssetBundle* lua = AssetBundle::OpenFile(Server("lua.vbdl"));
    ASSERT_TRUE(lua);
    EXPECT_EQ(lua->LoadAsset<TextAsset>("Main.lua.bytes")->Bytes(),
              *files::ReadBytes(std::string(CLIENT_SOURCE_DIR) + "/content/lua.vbdl/Main.lua.bytes"));

    AssetBundle* scenes = AssetBundle::OpenFile(Server("scenes/scenes_login.vbdl"));
    ASSERT_TRUE(scenes);
    EXPECT_TRUE(scenes->IsSceneBundle());
    EXPECT_EQ(scenes->SceneNames(), (std::vector<std::string>{"Scenes_Login"}));

    AssetBundle* panels = AssetBundle::OpenFile(Server("ui/panels.vbdl"));
    ASSERT_TRUE(panels);
    auto tmpl =
        std::dynamic_pointer_cast<JsonAsset>(panels->LoadAsset("UI_Login_Panel", AssetKind::Template));
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->Document()["root"]["children"].size(), 2u);
    EXPECT_TRUE(Template::FromAsset(*tmpl));

    AssetBundle* mb = AssetBundle::OpenFile(Server("Android"));
    ASSERT_TRUE(mb);
    auto m = mb->LoadAsset<BundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->BundlesWithVariant(), (std::vector<std::string>{"ui/login.vbdl.cn", "ui/login.vbdl.en"}));
    EXPECT_EQ(m->DirectDependencies("ui/panels.vbdl"),
              (std::vector<std::string>{"common.vbdl", "ui/icons.vbdl"}));
    EXPECT_EQ(m->AllBundles().size(), 7u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PackerTest, FileListAndMd5RecordsMatchTheFilesWritten) {
    PackResult r = PackDemo();
    ASSERT_TRUE(r.ok) << r.error;
    std::string listText = *files::ReadText(Server("FileList.json"));
    EXPECT_EQ(*files::ReadText(Server("FileList.json.md5")), Md5Hex(listText));
    nlohmann::json list = nlohmann::json::parse(listText);
    ASSERT_EQ(list.size(), 8u);  // seven bundles and the manifest bundle
    for (auto& [key, rec] : list.items()) {
        EXPECT_EQ(rec["name"], key);
        EXPECT_EQ(rec["size"].get<int64_t>(), *files::Size(Server(key))) << key;
        EXPECT_EQ(rec["MD5"], *FileMd5Hex(Server(key))) << key;
        EXPECT_EQ(rec["assetsMD5"].get<std::string>().size(), 32u);
        EXPECT_EQ(*files::ReadBytes(dir / ("out/package/assets/Android/" + key)),
                  *files::ReadBytes(Server(key)));
    }
    std::vector<std::string> order;
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(listText);
    for (auto& [key, rec] : ordered.items())
        order.push_back(rec.begin().key());
    EXPECT_EQ(order.front(), "name");  // members in record order: name, size, assetsMD5, MD5

    // The manifest's hash is the assets fingerprint; repacking the same content gives the same files.
    AssetBundle* mb = AssetBundle::OpenFile(Server("Android"));
    EXPECT_EQ(mb->LoadAsset<BundleManifest>("AssetBundleManifest")->Hash("lua.vbdl"),
              list["lua.vbdl"]["assetsMD5"]);
    ASSERT_TRUE(PackDemo().ok);
    EXPECT_EQ(*files::ReadText(Server("FileList.json")), listText);
}

TEST_F(PackerTest, RecursiveDependenciesAndListingBundles) {
    TempFolder src;
    src.Write("base.vbdl/a.txt", "a");
    src.Write("mid.vbdl/b.txt", "b");
    src.Write("mid.vbdl/bundle.json", R"({"dependencies": ["base.vbdl"]})");
    src.Write("top/files/c.txt", "c");
    src.Write("top/extra.vbdl.list", "# listed files\nfiles/c.txt\n@depends mid.vbdl\n@depends base.vbdl\n");
    PackResult r = BundlePacker::Pack({src.Path(), dir / "out"});
    ASSERT_TRUE(r.ok) << r.error;
    AssetBundle* mb = AssetBundle::OpenFile(Server("Android"));
    auto m = mb->LoadAsset<BundleManifest>("AssetBundleManifest");
    EXPECT_EQ(m->AllDependencies("top/extra.vbdl"), (std::vector<std::string>{"mid.vbdl", "base.vbdl"}));
    EXPECT_EQ(m->AllDependencies("mid.vbdl"), (std::vector<std::string>{"base.vbdl"}));
    AssetBundle* extra = AssetBundle::OpenFile(Server("top/extra.vbdl"));
    ASSERT_TRUE(extra);
    EXPECT_TRUE(extra->Contains("files/c.txt"));
}

TEST_F(PackerTest, BadSourceFoldersFailClearlyAndWriteNothing) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"stray file", {{"loose.txt", "x"}}, "not inside a bundle"},
        {"bad json", {{"a.vbdl/p.template.json", "{nope"}}, "p.template.json: not valid JSON"},
        {"template of no version",
         {{"a.vbdl/p.template.json", R"({"root": {"name": "P"}})"}},
         "p.template.json: the document has no \"format\" version"},
        {"scene of another form",
         {{"s.vbdl/a.scene.json", R"({"format": 1, "roots": [{"layer": 3}]})"}},
         "a.scene.json: a root object: \"name\" is missing"},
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
        {"bad audio", {{"a.vbdl/s.audio.json", R"({"length":1})"}}, "needs \"length\", \"channels\""},
    };
    for (const Case& c : cases) {
        TempFolder src;
        for (const auto& [name, bytes] : c.files)
            src.Write(name, bytes);
        PackResult r = BundlePacker::Pack({src.Path(), dir / "bad"});
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.label << ": " << r.error;
        EXPECT_FALSE(files::FolderExists(dir / "bad")) << c.label;
    }
    PackResult missing = BundlePacker::Pack({dir / "no-such-folder", dir / "bad"});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no such content folder"), std::string::npos);
}

TEST_F(PackerTest, BuiltInResourcesLoadByPath) {
    ASSERT_TRUE(PackDemo().ok);
    ASSERT_TRUE(Application::Get().UseFolders(dir / "data", dir / "out/package"));
    auto panel = BuiltInResources::Load("UIPrefab/UI_ResUpdate_Panel", AssetKind::Template);
    ASSERT_TRUE(panel);
    EXPECT_EQ(std::dynamic_pointer_cast<JsonAsset>(panel)->Document()["root"]["name"], "UI_ResUpdate_Panel");
    auto cfg =
        std::dynamic_pointer_cast<JsonAsset>(BuiltInResources::Load("ClientConfig", AssetKind::Config));
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->Document()["XORKey"], 0);
    auto gray = BuiltInResources::Load<Material>("Material/DefaultGray");
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->ShaderName(), "UI/Gray");
    EXPECT_EQ(BuiltInResources::Load<Material>("material/defaultgray"), gray);
    EXPECT_EQ(BuiltInResources::Load("UIPrefab/Nothing"), nullptr);
    EXPECT_EQ(BuiltInResources::Load("ClientConfig", AssetKind::Texture), nullptr);

    auto all = BuiltInResources::LoadAll("Material");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], gray);
    EXPECT_EQ(BuiltInResources::LoadAll("", AssetKind::Template).size(), 1u);
    EXPECT_TRUE(AssetBundle::AllOpen().empty());  // the package file is not an open bundle
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A package without the resources file: logged once, loads give none.
    BuiltInResources::Reset();
    ASSERT_TRUE(Application::Get().UseFolders(dir / "data", dir / "empty-package"));
    EXPECT_EQ(BuiltInResources::Load("ClientConfig"), nullptr);
    EXPECT_EQ(BuiltInResources::LoadAll("Material").size(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
