#include "BundleFixture.h"
#include "config/json/WebConfig.h"

namespace {

using engine::Asset;

class BundleLoadTest : public BundleFixture {};

// Dependencies are requested first and filed first; two requests for a bundle being opened share
// one open, both holders are added and both callbacks run in request order, in the frame the
// bundle is filed.
TEST_F(BundleLoadTest, DependenciesFirstAndOneOpenForConcurrentRequests) {
    BuiltInBundle("base.vbdl");
    BuiltInBundle("common.vbdl", {"base.vbdl"});
    BuiltInBundle("ui.vbdl", {"common.vbdl"});
    AssetBundleModule& m = Start();
    std::vector<std::string> calls;
    m.LoadAssetBundle("ui.vbdl", "first", ABReleaseType::RELEASE_BY_HOLDERS,
                      [&](LoadedAB* r) { calls.push_back("first:" + (r ? r->ABName() : "none")); });
    m.LoadAssetBundle("ui.vbdl", "second", ABReleaseType::RELEASE_BY_HOLDERS,
                      [&](LoadedAB* r) { calls.push_back("second:" + (r ? r->ABName() : "none")); });
    EXPECT_EQ(m.LoadingCount(), 3u);
    EXPECT_TRUE(m.IsLoadingAB());
    EXPECT_TRUE(calls.empty());
    Settle();
    ASSERT_EQ(calls, (std::vector<std::string>{"first:ui.vbdl", "second:ui.vbdl"}));
    EXPECT_EQ(m.FindLoaded("ui.vbdl")->DependenciesBy(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m.FindLoaded("common.vbdl")->DependenciesBy(), (std::vector<std::string>{"ui.vbdl"}));
    EXPECT_EQ(m.FindLoaded("base.vbdl")->DependenciesBy(), (std::vector<std::string>{"common.vbdl"}));

    // Open already: answered inside the call, the holder added once.
    bool answered = false;
    m.LoadAssetBundle("ui.vbdl", "third", ABReleaseType::RELEASE_BY_HOLDERS,
                      [&](LoadedAB* r) { answered = r; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(m.FindLoaded("ui.vbdl")->DependenciesBy().size(), 3u);
    EXPECT_FALSE(m.IsLoadingAB());
}

// A bundle read before its dependency waits for it: it is filed in a later frame than the
// dependency, never before it.
TEST_F(BundleLoadTest, ABundleIsFiledOnlyAfterItsDependencies) {
    BuiltInBundle("dep.vbdl");
    BuiltInBundle("top.vbdl", {"dep.vbdl"});
    AssetBundleModule& m = Start();
    std::vector<std::string> order;
    m.LoadAssetBundle("top.vbdl", "h", ABReleaseType::RELEASE_BY_HOLDERS, [&](LoadedAB*) {
        order.push_back("top");
        EXPECT_NE(m.FindLoaded("dep.vbdl"), nullptr);
    });
    m.LoadAssetBundle("dep.vbdl", "h", ABReleaseType::RELEASE_BY_HOLDERS,
                      [&](LoadedAB*) { order.push_back("dep"); });
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"dep", "top"}));
}

// Every wait ends: a missing file, a damaged file, a refused name and a dependency that cannot
// be opened each deliver none with a logged reason.
TEST_F(BundleLoadTest, FailedOpensDeliverNoneWithAReason) {
    BuiltInBundle("good.vbdl");
    Bundle("missing.vbdl");
    BuiltInBundle("needsmissing.vbdl", {"missing.vbdl"});
    dir.Write("pkg/assets/Android/damaged.vbdl", "not a zip");
    Bundle("damaged.vbdl");
    AssetBundleModule& m = Start();
    std::map<std::string, std::string> got;
    for (std::string name :
         {"missing.vbdl", "damaged.vbdl", "../escape.vbdl", "a//b.vbdl", "needsmissing.vbdl"})
        m.LoadAssetBundle(name, "h", ABReleaseType::RELEASE_BY_HOLDERS,
                          [&got, name](LoadedAB* r) { got[name] = r ? "record" : "none"; });
    std::shared_ptr<Asset> asset = std::make_shared<engine::TextAsset>("sentinel", "");
    int assetCalls = 0;
    m.LoadBundleAsset(
        "needsmissing.vbdl", "x.bytes", ABReleaseType::RELEASE_BY_HOLDERS,
        [&](std::shared_ptr<Asset> a) {
            asset = a;
            ++assetCalls;
        },
        "", std::nullopt, true);
    Settle();
    EXPECT_FALSE(m.IsLoadingAB());
    for (const char* name :
         {"missing.vbdl", "damaged.vbdl", "../escape.vbdl", "a//b.vbdl", "needsmissing.vbdl"})
        EXPECT_EQ(got[name], "none") << name;
    EXPECT_EQ(assetCalls, 1);
    EXPECT_EQ(asset, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused bundle name: ../escape.vbdl"));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "cannot open the bundle needsmissing.vbdl: its dependency missing.vbdl could not be opened"));
    EXPECT_EQ(m.LoadedCount(), 0u);
    // The failures leave nothing behind: a later request opens afresh.
    m.LoadAssetBundle("good.vbdl", "h", ABReleaseType::RELEASE_BY_HOLDERS, nullptr);
    Settle();
    EXPECT_NE(m.FindLoaded("good.vbdl"), nullptr);
}

TEST_F(BundleLoadTest, AResetDropsPendingCallbacksAndEveryRecord) {
    BuiltInBundle("a.vbdl", {}, [](engine::BundleWriter& w) { w.AddText("t.bytes", "t"); });
    BuiltInBundle("b.vbdl");
    AssetBundleModule& m = Start();
    m.LoadAssetBundle("a.vbdl", "h", ABReleaseType::RELEASE_BY_HOLDERS, nullptr);
    Settle();
    int calls = 0;
    m.LoadAssetBundle("b.vbdl", "h", ABReleaseType::RELEASE_BY_HOLDERS, [&](LoadedAB*) { ++calls; });
    m.LoadBundleAsset(
        "a.vbdl", "t.bytes", ABReleaseType::RELEASE_BY_HOLDERS, [&](std::shared_ptr<Asset>) { ++calls; }, "",
        std::nullopt, true);
    EXPECT_EQ(m.AssetRequestCount(), 1u);
    m.AssetBundleModuleReset();
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m.LoadedCount(), 0u);
    EXPECT_EQ(engine::AssetBundle::Find("a.vbdl"), nullptr);
    EXPECT_FALSE(m.IsLoadingAB());
}

// Two loads of one asset while the first runs: one request, both callbacks; names match without
// regard to case; an empty asset name (a scene bundle) delivers none once the bundle is open.
TEST_F(BundleLoadTest, AssetLoadsShareOneRequest) {
    BuiltInBundle("t.vbdl", {}, [](engine::BundleWriter& w) { w.AddText("icon_a", "A"); });
    AssetBundleModule& m = Start();
    std::vector<std::string> got;
    auto record = [&](std::shared_ptr<Asset> a) { got.push_back(a ? a->GetName() : "none"); };
    m.LoadBundleAsset("t.vbdl", "Icon_A", ABReleaseType::RELEASE_BY_HOLDERS, record, "", std::nullopt, true);
    Frames(1);  // the bundle is open, the asset request running
    m.LoadBundleAsset("t.vbdl", "Icon_A", ABReleaseType::RELEASE_BY_HOLDERS, record, "", std::nullopt, true);
    EXPECT_EQ(m.AssetRequestCount(), 1u);
    m.LoadBundleAsset("t.vbdl", "", ABReleaseType::RELEASE_BY_HOLDERS, record, "", std::nullopt, true);
    Settle();
    EXPECT_EQ(got, (std::vector<std::string>{"none", "icon_a", "icon_a"}));
    // Cached now: delivered inside the call.
    got.clear();
    m.LoadBundleAsset("t.vbdl", "ICON_A", ABReleaseType::RELEASE_BY_HOLDERS, record, "", std::nullopt, true);
    EXPECT_EQ(got, (std::vector<std::string>{"icon_a"}));
    EXPECT_EQ(m.AssetRequestCount(), 0u);
    EXPECT_EQ(m.FindLoaded("t.vbdl")->RootRefCount(), 4);
}

// One sprite request loads every sprite of the atlas bundle; the others come from the cache; a
// sprite the bundle lacks is delivered as none.
TEST_F(BundleLoadTest, ASpriteRequestLoadsTheAtlasAndServesTheRestFromTheCache) {
    BuiltInBundle("icons.vbdl", {}, [](engine::BundleWriter& w) {
        size_t page = w.AddTexture("page", bundle_test::TestPng(8, 4));
        w.AddAtlas("icons", page,
                   {{"Icon_A", {engine::Rect(0, 0, 4, 4)}}, {"icon_b", {engine::Rect(4, 0, 4, 4)}}});
    });
    AssetBundleModule& m = Start();
    services->rows[{1, 10}] = {"Icons", "icon_a"};
    services->rows[{1, 11}] = {"icons", "icon_b"};
    services->rows[{1, 12}] = {"icons", "nothere"};
    std::vector<std::string> got;
    auto record = [&](std::shared_ptr<Asset> a) { got.push_back(a ? a->GetName() : "none"); };
    m.LoadSprite(1, 10, record, true);
    Settle();
    ASSERT_EQ(got, (std::vector<std::string>{"Icon_A"}));
    LoadedAB* bundle = m.FindLoaded("icons.vbdl");
    ASSERT_NE(bundle, nullptr);
    EXPECT_GE(bundle->CachedAssetCount(), 2u);
    m.LoadSprite(1, 11, record, true);
    EXPECT_EQ(got.back(), "icon_b");  // from the cache, inside the call
    m.LoadSprite(1, 12, record, true);
    Settle();
    EXPECT_EQ(got.back(), "none");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoadSprite] sprite load error:icons.vbdl,nothere"));
    EXPECT_EQ(bundle->ReleaseType(), ABReleaseType::RELEASE_ROOT_ON_CHANGE_SCENE);
    // A configuration row that does not exist ends at once with none.
    m.LoadSprite(1, 99, record, true);
    EXPECT_EQ(got.back(), "none");
}

TEST_F(BundleLoadTest, SynchronousLoadsNeverOpenABundle) {
    BuiltInBundle("se.vbdl", {}, [](engine::BundleWriter& w) { w.AddAudio("Hit", 0.5f, 1, 8000); });
    AssetBundleModule& m = Start();
    m.IsResetting = false;
    EXPECT_EQ(m.LoadSE("Hit"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LoadAssetBundleSync]must preload before use this method:se.vbdl,Hit"));
    EXPECT_EQ(m.LoadingCount(), 0u);
    m.LoadAssetBundle("se.vbdl", AssetBundleModule::RootReference, ABReleaseType::RELEASE_NEVER, nullptr);
    Settle();
    auto clip = m.LoadSE("Hit");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Kind(), engine::AssetKind::AudioClip);
}

TEST_F(BundleLoadTest, CheckAndListenLoadFinishKeepsOneListenerWhileLoading) {
    BuiltInBundle("a.vbdl");
    AssetBundleModule& m = Start();
    int idle = 0;
    EXPECT_FALSE(m.CheckAndListenLoadFinish([&] { ++idle; }));
    m.LoadAssetBundle("a.vbdl", "h", ABReleaseType::RELEASE_BY_HOLDERS, nullptr);
    int first = 0, second = 0;
    EXPECT_TRUE(m.CheckAndListenLoadFinish([&] { ++first; }));
    EXPECT_TRUE(m.CheckAndListenLoadFinish([&] {
        ++second;
        m.CheckAndListenLoadFinish([&] { ++second; });  // registered again from inside: cleared too
    }));
    Settle();
    Frames(2);
    EXPECT_EQ(idle, 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace

namespace {

// Bundles whose dependencies lead back to them are refused with a reason, not waited on for ever;
// requesting one does not recurse without end.
TEST_F(BundleLoadTest, DependenciesThatLoopEndWithAnError) {
    BuiltInBundle("a.vbdl", {"b.vbdl"});
    BuiltInBundle("b.vbdl", {"c.vbdl"});
    BuiltInBundle("c.vbdl", {"a.vbdl"});
    AssetBundleModule& m = Start();
    int none = 0;
    m.LoadAssetBundle("a.vbdl", "h", ABReleaseType::RELEASE_BY_HOLDERS,
                      [&](LoadedAB* r) { none += r == nullptr; });
    Settle();
    EXPECT_FALSE(m.IsLoadingAB());
    EXPECT_EQ(none, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its dependencies lead back to it"));
}

}  // namespace

namespace {

// Initialize: the release mode follows the device level; the review variants come lower-cased
// from the client configuration; the configuration variant from the web configuration.
TEST_F(BundleLoadTest, InitializeTakesTheVariantsAndTheReleaseMode) {
    WriteClientConfig(R"({"ReviewUI": "RevUI", "ReviewArtContent": "Art2"})");
    for (int level : {0, 1, 2}) {
        services->deviceLevel = level;
        AssetBundleModule& m = Start();
        EXPECT_EQ(AssetBundleModule::ReleaseMode(),
                  level == 2 ? ABReleaseMode::DELAY_ALWAYS : ABReleaseMode::DELAY_UNLESS_GC);
        EXPECT_EQ(m.ReviewUIVariantName(), "revui");
        EXPECT_EQ(m.ReviewArtVariantName(), "art2");
        EXPECT_EQ(m.ConfigVariantName(), WebConfig::Instance()->config_type);
        EXPECT_EQ(&m, AssetBundleModule::Initialize());  // the same module, found by its object
    }
    EXPECT_TRUE(log.Contains("[AssetBundleModule.Initialize]Initialize instance"));
}

// Scenes and music: bundles named after them (lower case), the clip asked for in the caller's case.
TEST_F(BundleLoadTest, SceneAndMusicLoads) {
    BuiltInBundle(
        "town.vbdl", {},
        [](engine::BundleWriter& w) {
            w.AddJson(engine::AssetKind::Scene, "Town", {{"format", 1}, {"roots", nlohmann::json::array()}});
        },
        true);
    BuiltInBundle("bgm_main.vbdl", {},
                  [](engine::BundleWriter& w) { w.AddAudio("BGM_Main", 1.0f, 2, 44100); });
    AssetBundleModule& m = Start();
    int sceneReady = 0;
    std::shared_ptr<Asset> clip;
    m.LoadSceneAsync("Town", [&] { ++sceneReady; });
    m.LoadBGM("BGM_Main", [&](std::shared_ptr<Asset> a) { clip = a; });
    Settle();
    EXPECT_EQ(sceneReady, 1);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Kind(), engine::AssetKind::AudioClip);
    // A scene bundle without holders is closed at once, whatever the release mode.
    AssetBundleModule::SetReleaseMode(ABReleaseMode::DELAY_ALWAYS);
    m.ReleaseResource("town", "", false);
    EXPECT_EQ(m.FindLoaded("town.vbdl"), nullptr);
    m.ReleaseResource("bgm_main", "", false);
    EXPECT_NE(m.FindLoaded("bgm_main.vbdl"), nullptr);
    EXPECT_EQ(m.DelayRemoveCount(), 1u);
}

// An unknown template name ends at once: the callback gets none and the reason is logged.
TEST_F(BundleLoadTest, UnknownTemplatesEndWithNone) {
    AssetBundleModule& m = Start();
    int calls = 0;
    std::shared_ptr<Asset> got = std::make_shared<engine::TextAsset>("sentinel", "");
    m.LoadPrefabAsync(
        "UI/Nothing",
        [&](std::shared_ptr<Asset> a) {
            ++calls;
            got = a;
        },
        "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(m.LoadPrefabSync("UI/Nothing", ""), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoadPrefabAsync]no this prefab:ui/nothing"));
}

}  // namespace
