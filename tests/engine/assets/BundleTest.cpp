/*
 * Checks that bundles built in memory open, load, unload and fail as expected, and that textures
 * and manifests survive being written and read back. Most tests take the bytes from a shared
 * builder or a small writer of their own, open them through AssetBundle, then compare the loaded
 * objects with the values that went in. Open bundles are found by name in shared state, so a test
 * that opens several needs distinct names or an unload in between. Asynchronous opens, loads and
 * sweeps make progress only when the test runs a frame. Failures are read from a null result
 * together with the captured log.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Material.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "support/BundleTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

using namespace engine;
using bundle_test::TestPng;

namespace {

// Members are destroyed in reverse order, so cleanup goes first, while the log, the folder and the
// runtime still exist.
class BundleTest : public ::testing::Test {
  protected:
    testing_support::TestRuntime rt;
    TempFolder dir;
    LogCapture log;
    bundle_test::Cleanup cleanup;

    // One asset of every kind.
    static std::string EveryKind(const std::string& name = "ui/every.vbdl") {
        BundleWriter w(name);
        // The explicit length keeps the zero byte: 11 characters of script plus 0x00, 0x01 and
        // 0xff make 14. Built from the bare literal, the string would end after 11, and the test
        // would no longer show that text assets carry arbitrary bytes.
        w.AddText("Main.lua.bytes", std::string("print('hi')\0\x01\xff", 14));
        w.AddJson(AssetKind::Template, "UI/Panel_A",
                  {{"name", "Panel_A"}, {"children", nlohmann::json::array()}});
        w.AddJson(AssetKind::Config, "ClientConfig", {{"XORKey", 0}, {"Channel", "dev"}});
        // The returned index ties the atlas below to this page. The 8 x 4 image is split into two
        // 4 x 4 sprites side by side, at x 0 and x 4, with different pivots, borders and scales so
        // that a mix-up between them shows.
        size_t page = w.AddTexture("icons", TestPng(8, 4));
        SpriteShape a{Rect(0, 0, 4, 4), Vector2(0.5f, 0.25f), Vector4(1, 2, 3, 0), 50};
        SpriteShape b{Rect(4, 0, 4, 4), Vector2(0, 1), Vector4(0, 0, 0, 0), 100};
        w.AddAtlas("icons", page, {{"Icon_A", a}, {"icon_b", b}});
        size_t solo = w.AddTexture("logo", TestPng(2, 2));
        w.AddSprite("logo", solo, SpriteShape{Rect(0, 0, 2, 2)});
        // The length is stored, not worked out from the samples: four samples on two channels are
        // two frames, which at 8000 Hz would last 0.00025 s rather than 0.5 s.
        w.AddAudio("hit", 0.5f, 2, 8000, {0.0f, 0.5f, -1.0f, 1.0f});
        // Without samples, the clip still carries its length, channels and frequency; the load
        // test expects an empty sample list for it.
        w.AddAudio("bgm_login", 93.25f, 2, 44100);
        w.AddMaterial("Material/DefaultGray", "UI/Gray", {{"_Amount", 0.75}, {"_Color", {1, 0.5, 0, 1}}});
        // The fields are the name, the direct dependencies, the full dependency list and the hash.
        // base.vbdl appears in the second list only, so the two cannot be confused unnoticed.
        BundleManifest::Entry e{"ui/every.vbdl", {"common.vbdl"}, {"common.vbdl", "base.vbdl"}, "abc"};
        w.AddManifest(BundleManifest({e}));
        return *w.Build();
    }
};

TEST_F(BundleTest, EveryKindLoadsBackUnchanged) {
    std::string path = dir.Write("every.vbdl", EveryKind());
    AssetBundle* b = AssetBundle::OpenFile(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetName(), "ui/every.vbdl");
    EXPECT_FALSE(b->IsSceneBundle());
    // The lookup goes by the name recorded inside the bundle, ui/every.vbdl, not by the file name
    // every.vbdl on the disk.
    EXPECT_EQ(AssetBundle::Find("ui/every.vbdl"), b);

    auto text = b->LoadAsset<TextAsset>("Main.lua.bytes");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Bytes(), std::string("print('hi')\0\x01\xff", 14));

    // Templates and configs both load as JsonAsset, so the C++ type cannot tell them apart and the
    // kind is passed explicitly. The lower-case request finds the asset, while GetName keeps the
    // case it was written with.
    auto tmpl = std::dynamic_pointer_cast<JsonAsset>(b->LoadAsset("ui/panel_a", AssetKind::Template));
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->GetName(), "UI/Panel_A");
    EXPECT_EQ(tmpl->Document()["name"], "Panel_A");
    auto cfg = std::dynamic_pointer_cast<JsonAsset>(b->LoadAsset("ClientConfig", AssetKind::Config));
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->Document()["Channel"], "dev");

    // The name "icons" belongs to both a texture and an atlas; the requested type decides which
    // one comes back.
    auto page = b->LoadAsset<Texture>("icons");
    ASSERT_TRUE(page);
    // Decoding the same PNG directly gives the expected pixels, so the test does not depend on
    // what picture TestPng draws.
    auto expected = Texture::FromPng("x", TestPng(8, 4));
    EXPECT_EQ(page->Width(), 8);
    EXPECT_EQ(page->Height(), 4);
    EXPECT_EQ(page->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(page->Pixels(), expected->Pixels());

    auto atlas = b->LoadAsset<SpriteAtlas>("icons");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Page(), page);  // one page object, shared
    ASSERT_EQ(atlas->Sprites().size(), 2u);
    auto icon = atlas->GetSprite("icon_a");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetRect().x, 0);
    EXPECT_EQ(icon->GetRect().width, 4);
    EXPECT_EQ(icon->Pivot().y, 0.25f);
    EXPECT_EQ(icon->Border().y, 2);
    EXPECT_EQ(icon->PixelsPerUnit(), 50);
    EXPECT_EQ(icon->AtlasName(), "icons");
    EXPECT_EQ(b->LoadAsset<Sprite>("ICON_A"), icon);  // case-insensitive, same object

    auto logo = b->LoadAsset<Sprite>("logo");
    ASSERT_TRUE(logo);
    // This compares pointers: the sprite and a separate load of its texture must share one object,
    // not two equal copies.
    EXPECT_EQ(logo->GetTexture(), b->LoadAsset<Texture>("logo"));
    EXPECT_TRUE(logo->AtlasName().empty());

    auto hit = b->LoadAsset<AudioClip>("hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Channels(), 2);
    EXPECT_EQ(hit->Frequency(), 8000);
    EXPECT_EQ(hit->Length(), 0.5f);
    EXPECT_EQ(hit->Samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 1.0f}));
    auto bgm = b->LoadAsset<AudioClip>("bgm_login");
    ASSERT_TRUE(bgm);
    EXPECT_EQ(bgm->Length(), 93.25f);
    EXPECT_TRUE(bgm->Samples().empty());

    auto mat = b->LoadAsset<Material>("material/defaultgray");
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->ShaderName(), "UI/Gray");
    EXPECT_FLOAT_EQ(mat->GetFloat("_Amount"), 0.75f);
    EXPECT_FLOAT_EQ(mat->GetColor("_Color").g, 0.5f);

    auto manifest = b->LoadAsset<BundleManifest>(BundleManifest::kAssetName);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->AllDependencies("ui/every.vbdl"),
              (std::vector<std::string>{"common.vbdl", "base.vbdl"}));

    EXPECT_TRUE(b->Contains("MAIN.LUA.BYTES"));
    EXPECT_FALSE(b->Contains("missing"));
    EXPECT_EQ(b->LoadAsset("missing"), nullptr);
    EXPECT_EQ(b->LoadAsset("hit", AssetKind::Texture), nullptr);  // wrong kind
    // A missing name or a wrong kind is an ordinary null result. The failed loads just above must
    // not have logged an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BundleTest, LoadAllOfAKindGivesAnAtlasSprites) {
    AssetBundle* b = AssetBundle::OpenBytes(EveryKind());
    ASSERT_TRUE(b);
    auto sprites = b->LoadAllAssets(AssetKind::Sprite);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->GetName(), "Icon_A");
    EXPECT_EQ(sprites[1]->GetName(), "icon_b");
    EXPECT_EQ(sprites[2]->GetName(), "logo");
    // The 13 are one text, one template, one config, two textures, one atlas, its two sprites, the
    // single sprite, two clips, one material and the manifest. Sprites inside an atlas count as
    // assets of their own, so adding anything to EveryKind changes this number.
    EXPECT_EQ(b->LoadAllAssets().size(), 13u);
    auto names = b->AssetNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "icons"), 1);  // texture and atlas share the name
}

TEST_F(BundleTest, AsyncOpenAndLoadCompleteOnALaterFrame) {
    std::string path = dir.Write("every.vbdl", EveryKind());
    auto open = AssetBundle::OpenFileAsync(path);
    EXPECT_FALSE(open->IsDone());
    EXPECT_EQ(open->Bundle(), nullptr);
    // Before the frame runs, the bundle must not be visible by name either, not just missing from
    // the request.
    EXPECT_EQ(AssetBundle::Find("ui/every.vbdl"), nullptr);
    int called = 0;
    open->OnCompleted([&](AsyncOp&) { ++called; });
    rt.Frame();
    ASSERT_TRUE(open->IsDone());
    EXPECT_EQ(called, 1);
    AssetBundle* b = open->Bundle();
    ASSERT_TRUE(b);

    auto one = b->LoadAssetAsync("hit");
    auto all = b->LoadAllAssetsAsync(AssetKind::Sprite);
    // A request for an unknown name must still complete, with a null asset, or code waiting on it
    // would never go on.
    auto none = b->LoadAssetAsync("nothing");
    EXPECT_FALSE(one->IsDone());
    EXPECT_EQ(one->Progress(), 0.0f);
    rt.Frame();
    ASSERT_TRUE(one->IsDone());
    EXPECT_EQ(one->Progress(), 1.0f);
    EXPECT_EQ(one->GetAsset(), b->LoadAsset("hit"));
    EXPECT_EQ(all->AllAssets().size(), 3u);
    EXPECT_TRUE(none->IsDone());
    EXPECT_EQ(none->GetAsset(), nullptr);

    // A request made inside a frame's input phase still waits for the next frame.
    std::shared_ptr<AssetLoadRequest> inner;
    int hook = rt.AddPhaseHook(
        FramePhase::Input,
        [&] {
            // The hook runs in each frame until it is removed; the check keeps it from replacing
            // the first request with a newer one that would again be unfinished.
            if (!inner) inner = b->LoadAssetAsync("logo");
        },
        -10);
    rt.Frame();
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->IsDone());
    // The hook refers to locals of this test, and the runtime outlives them, so it has to go
    // before they do.
    rt.RemovePhaseHook(hook);
    rt.Frame();
    EXPECT_TRUE(inner->IsDone());

    // The bundle opened earlier still holds the name ui/every.vbdl, and a name can be open once,
    // so this one is built under another.
    auto bytes = AssetBundle::OpenBytesAsync(EveryKind("other.vbdl"), "other");
    auto failed = AssetBundle::OpenFileAsync(dir / "missing.vbdl");
    rt.Frame();
    ASSERT_TRUE(bytes->Bundle());
    EXPECT_EQ(bytes->Bundle()->GetName(), "other.vbdl");
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->Bundle(), nullptr);
}

TEST_F(BundleTest, UnloadWithAndWithoutLoadedAssets) {
    AssetBundle* b = AssetBundle::OpenBytes(EveryKind());
    ASSERT_TRUE(b);
    Handle<AssetBundle> bundle(b);
    auto kept = b->LoadAsset<AudioClip>("hit");
    // A handle does not keep its target alive; it turns false once the target is destroyed. That
    // lets the test ask about an object separately from the shared pointer that holds its memory.
    Handle<AudioClip> keptHandle(kept.get());
    // Left pending on purpose: the unload comes before the frame that would serve it. The request
    // must still complete, with no asset and a logged error.
    auto request = b->LoadAssetAsync("logo");
    b->Unload(false);
    EXPECT_FALSE(bundle);
    EXPECT_EQ(AssetBundle::Find("ui/every.vbdl"), nullptr);
    EXPECT_TRUE(keptHandle);  // assets stay alive without their bundle
    EXPECT_EQ(kept->Samples().size(), 4u);
    rt.Frame();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetAsset(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "its bundle was unloaded"));

    // Reopened, the bundle gives fresh objects; unloading it with its assets destroys them.
    b = AssetBundle::OpenBytes(EveryKind());
    ASSERT_TRUE(b);
    auto again = b->LoadAsset<AudioClip>("hit");
    // The first clip is still held here, so its address cannot have been reused, and unequal
    // pointers really mean a second object.
    EXPECT_NE(again, kept);
    auto atlas = b->LoadAsset<SpriteAtlas>("icons");
    Handle<Asset> againHandle(again.get()), spriteHandle(atlas->Sprites()[0].get());
    // Destroys the assets even though this test still holds shared pointers to the clip and the
    // atlas: the handles turn false while the memory behind the pointers remains.
    b->Unload(true);
    EXPECT_FALSE(againHandle);
    EXPECT_FALSE(spriteHandle);
    EXPECT_TRUE(again->IsDestroyed());  // the holder's memory stays valid
    EXPECT_TRUE(keptHandle);            // assets of the earlier, already unloaded copy are not touched
}

TEST_F(BundleTest, SweepUnloadsWhatNothingReferences) {
    AssetBundle* b = AssetBundle::OpenBytes(EveryKind());
    ASSERT_TRUE(b);
    auto atlas = b->LoadAsset<SpriteAtlas>("icons");
    Handle<Asset> sprite(atlas->Sprites()[1].get());
    Handle<Asset> text(b->LoadAsset("Main.lua.bytes").get());  // nobody keeps it
    auto made = std::make_shared<TextAsset>("made at run time", "x");
    AssetRegistry::Add(made);
    Handle<Asset> madeHandle(made.get());
    // Drops the last reference the test holds, leaving the asset known to the registry alone and
    // therefore due for the sweep.
    made.reset();

    auto sweep = AssetRegistry::UnloadUnusedAssets();
    EXPECT_FALSE(sweep->IsDone());
    // Asking for a sweep destroys nothing yet, so an unreferenced asset is still there until the
    // next frame.
    EXPECT_TRUE(text);
    rt.Frame();
    ASSERT_TRUE(sweep->IsDone());
    // The two are the text asset and the one made at run time. The atlas is held by this test and
    // keeps its page and both sprites.
    EXPECT_EQ(sweep->Unloaded(), 2u);
    EXPECT_FALSE(text);
    EXPECT_FALSE(madeHandle);
    EXPECT_TRUE(sprite);                          // held through the atlas
    EXPECT_TRUE(b->LoadAsset("Main.lua.bytes"));  // loads again while the bundle is open

    atlas.reset();  // the atlas went, so its page and sprites go with it
    // The five are the text asset reloaded just above and dropped again, the atlas, its page and
    // its two sprites. This variant sweeps at once, without a frame.
    EXPECT_EQ(AssetRegistry::UnloadUnusedNow(), 5u);
    EXPECT_FALSE(sprite);
}

TEST_F(BundleTest, BadFilesAreClearErrors) {
    const std::string good = EveryKind();
    // Well formed apart from its version, so the refusal can come from the version check alone.
    nlohmann::json index = {
        {"format", "gcbundle"}, {"version", 2}, {"name", "v2.vbdl"}, {"assets", nlohmann::json::array()}};
    struct Case {
        const char* label;
        std::string bytes;
        const char* message;
    };
    // The label is passed as the source name and must appear in the logged error; the message is
    // matched as a part of the log text. Cutting 10 bytes already breaks the archive, because a
    // zip ends with a directory record of at least 22 bytes.
    std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() - 10), "not a zip archive, or a truncated one"},
        {"half", good.substr(0, good.size() / 2), "not a zip archive, or a truncated one"},
        {"not a zip", "PK but not really a zip file, just text", "not a zip archive, or a truncated one"},
        {"empty", "", "not a zip archive, or a truncated one"},
        {"wrong version", bundle_test::Zip({{"index.json", index.dump()}}),
         "unknown index version 2 (this client reads version 1)"},
        {"foreign zip", bundle_test::Zip({{"readme.txt", "hello"}}), "has no readable index"},
        {"foreign index", bundle_test::Zip({{"index.json", "{\"format\":\"other\"}"}}), "not a bundle index"},
        {"bad json", bundle_test::Zip({{"index.json", "{nope"}}), "not a bundle index"},
        {"bad record", bundle_test::Zip({{"index.json", R"({"format":"gcbundle","version":1,"name":"x",
             "assets":[{"name":"s","kind":"sprite","texture":7}]})"}}),
         "has a malformed record"},
        // Found by fuzzing: a sprite's sheet name that is no text threw out of the load.
        {"sprite sheet not a name",
         bundle_test::Zip({{"index.json", R"({"format":"gcbundle","version":1,"name":"x",
             "assets":[{"name":"p","kind":"texture","entry":"a/0"},
                       {"name":"s","kind":"sprite","texture":0,"atlas":{"_A":1}}]})"},
                           {"a/0", TestPng(2, 2)}}),
         "asset \"s\" has a malformed record"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a message left by an earlier one could satisfy the checks.
        log.Clear();
        EXPECT_EQ(AssetBundle::OpenBytes(c.bytes, c.label), nullptr) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Cannot open bundle ") + c.label)) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.label;
        std::string path = dir.Write(std::string("bad-") + c.label, c.bytes);
        EXPECT_EQ(AssetBundle::OpenFile(path), nullptr) << c.label;
    }
    // A failed open must leave nothing registered, whether it came from bytes or from a file.
    EXPECT_TRUE(AssetBundle::AllOpen().empty());

    log.Clear();
    EXPECT_EQ(AssetBundle::OpenFile(dir / "absent.vbdl"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no such file"));

    // One open per name.
    ASSERT_TRUE(AssetBundle::OpenBytes(good, "first"));
    // The labels differ, but the name inside the bytes is the same, and it is that name which may
    // be open once.
    EXPECT_EQ(AssetBundle::OpenBytes(good, "second"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a bundle named \"ui/every.vbdl\" is open already"));
}

TEST_F(BundleTest, DamagedAssetDataFailsThatLoadOnly) {
    BundleWriter w("damaged.vbdl");
    w.AddText("a.txt", std::string(4000, 'a'));
    w.AddText("b.txt", "fine");
    std::string bytes = *w.Build();
    // Flip a byte of a/0's compressed data: its local header names it first in the file.
    size_t at = bytes.find("a/0");
    ASSERT_NE(at, std::string::npos);
    // In a zip local header the two bytes just before the entry name give the length of the extra
    // field, low byte first. The casts stop a signed char of 0x80 or more from spreading its sign
    // into the other byte.
    const uint16_t extra = static_cast<uint8_t>(bytes[at - 2]) | static_cast<uint8_t>(bytes[at - 1]) << 8;
    // The data starts after the three-character name and the extra field, so with an extra length
    // of 0 this changes the byte at + 5, the third of the data. XOR with a non-zero value is
    // certain to alter it.
    bytes[at + 3 + extra + 2] ^= 0x5a;
    AssetBundle* b = AssetBundle::OpenBytes(bytes);
    // Opening succeeds because the damage lies in one entry's data, which shows up when that asset
    // is loaded.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LoadAsset("a.txt"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load asset \"a.txt\" of bundle \"damaged.vbdl\""));
    EXPECT_TRUE(b->LoadAsset("b.txt"));
}

TEST_F(BundleTest, TextureEncodesAndDecodesPng) {
    // One byte per pixel, row after row: pixel (2, 1) is byte 1 * 3 + 2 = 5, which holds 250.
    Texture grey("g", 3, 2, TextureFormat::R8, {0, 50, 100, 150, 200, 250});
    std::string png = grey.EncodePng();
    ASSERT_FALSE(png.empty());
    auto back = Texture::FromPng("g", png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Format(), TextureFormat::R8);
    EXPECT_EQ(back->Pixels(), grey.Pixels());
    EXPECT_EQ(back->GetPixel(2, 1).r, 250);
    // A grey image stores no alpha, so its pixels read as opaque. Column 3 lies just outside the
    // width of 3, and reading it gives alpha 0 instead of failing.
    EXPECT_EQ(back->GetPixel(2, 1).a, 255);
    EXPECT_EQ(back->GetPixel(3, 0).a, 0);
    std::string why;
    EXPECT_EQ(Texture::FromPng("x", "not png", &why), nullptr);
    EXPECT_NE(why.find("not a PNG image"), std::string::npos);
}

TEST_F(BundleTest, ManifestVariantsAndDependencies) {
    // The entries are deliberately out of order: AllBundles and BundlesWithVariant are expected
    // sorted by name, so .cn comes before .en.
    BundleManifest m({{"ui/login.vbdl.en", {}, {}, "h3"},
                      {"ui/login.vbdl.cn", {"common.vbdl"}, {"common.vbdl", "base.vbdl"}, "h2"},
                      {"common.vbdl", {"base.vbdl"}, {"base.vbdl"}, "h1"},
                      {"base.vbdl", {}, {}, "h0"},
                      {"lua.vbdl", {}, {}, "h4"}});
    EXPECT_EQ(m.AllBundles(), (std::vector<std::string>{"base.vbdl", "common.vbdl", "lua.vbdl",
                                                        "ui/login.vbdl.cn", "ui/login.vbdl.en"}));
    EXPECT_EQ(m.BundlesWithVariant(), (std::vector<std::string>{"ui/login.vbdl.cn", "ui/login.vbdl.en"}));
    EXPECT_EQ(m.DirectDependencies("ui/login.vbdl.cn"), (std::vector<std::string>{"common.vbdl"}));
    EXPECT_EQ(m.Hash("common.vbdl"), "h1");
    // An unknown bundle gives an empty list, the same answer as a known one without dependencies.
    EXPECT_TRUE(m.AllDependencies("unknown").empty());
    std::string why;
    auto back = BundleManifest::FromJson(m.ToJson(), &why);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BundlesWithVariant(), m.BundlesWithVariant());
    EXPECT_EQ(back->AllDependencies("ui/login.vbdl.cn"), m.AllDependencies("ui/login.vbdl.cn"));
    EXPECT_EQ(BundleManifest::FromJson(nlohmann::json::array(), &why), nullptr);
    EXPECT_FALSE(BundleManifest::IsVariantName("lua.vbdl"));
    // A dot in a folder name does not make a variant, and neither does the single .vbdl extension;
    // a further suffix after it, as in a.vbdl.cn, does.
    EXPECT_FALSE(BundleManifest::IsVariantName("ui.x/lua"));
    EXPECT_TRUE(BundleManifest::IsVariantName("a.vbdl.cn"));
}

}  // namespace
