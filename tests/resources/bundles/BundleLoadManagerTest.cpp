/*
 * Checks BundleLoadManager's start-up and its patch progress without a real server. A scripted
 * services object answers the manager's questions and records its calls, while the tests run
 * frames by hand and compare that record, the shown texts and the manager's counters.
 * ABLoadMgrInit works across frames and ends in the done callback, the failed callback or, after a
 * reset of the update, neither. The patch tests need no finished transfer: downloads are left
 * hanging or dropped by a module reset. The manager is a singleton, so its download state is reset
 * before each test.
 */
#include "BundleFixture.h"

#include "config/json/Client.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/world/Transform.h"
#include "resources/bundles/BundleLoadManager.h"
#include "shell/DebugLog.h"

// The file's test types and helpers, apart from its unit's other files.
namespace bundle_load_manager_test {

// Adds nothing to its base: the manager's routine just needs a component whose StartRoutine() runs
// it.
class Host : public engine::Component {};

// The resource update's side of the start-up, scripted by the test.
class UpdateServices : public FakeBundleServices {
  public:
    // The defaults describe the shortest start-up: version type 2, no mini client, a cached file
    // list and nothing to update, which is the first row of StartUpBranches.
    int32_t versionType = 2;
    bool mini = false;
    bool dPathFileList = true;
    // Stands for the arrival of the file list: a start-up that fetches the list waits until a test
    // turns this on.
    bool fileListOk = false;
    size_t needUpdate = 0;
    bool continueDownload = true;
    bool resetting = false;
    std::vector<std::string> patches;
    int64_t total = 0;
    // In call order, with the argument appended where one matters, as in "ChangeUIState 5". Tests
    // compare whole strings, so a changed format here breaks their counts.
    std::vector<std::string> calls;
    std::vector<std::string> texts;

    bool HasResourceUpdate() override { return true; }
    std::string Url() override { return url; }
    bool IsMiniClient() override { return mini; }
    void SetIsMiniClient(bool on) override {
        // Really changes the flag as well as recording the call, so a later IsMiniClient() sees
        // the new value.
        mini = on;
        calls.push_back("SetIsMiniClient");
    }
    int32_t ClientVersionType() override { return versionType; }
    bool ExistsDPathFileList() override { return dPathFileList; }
    // Records the request and nothing more; fileListOk stays as the test set it, which lets a test
    // hold the start-up at this point.
    void TryDownloadFileTxt(bool) override { calls.push_back("TryDownloadFileTxt"); }
    bool IsFileListMd5Ok() override { return fileListOk; }
    void CheckLocalPathABFileList() override { calls.push_back("CheckLocalPathABFileList"); }
    size_t NeedUpdateABFileCount() override { return needUpdate; }
    void ChangeUIState(int32_t state) override { calls.push_back("ChangeUIState " + std::to_string(state)); }
    void CheckPatchABFileDiff() override { calls.push_back("CheckPatchABFileDiff"); }
    bool IsContinueDownloadABFile() override { return continueDownload; }
    void SetPatchFileListToDPath() override { calls.push_back("SetPatchFileListToDPath"); }
    bool IsResetting() override { return resetting; }
    // The start-up is expected to copy this text into Client::Version.
    std::optional<std::string> LoadVersionFileFromCacheJsonFile() override { return std::string("9.9.9"); }
    void SetUIText(const std::string& a, const std::string& b, const std::string&) override {
        // The first two parts are joined and the third is dropped, so a text shown with an empty
        // second part ends in "|".
        texts.push_back(a + "|" + b);
    }
    std::vector<std::string> PatchABFileDiffList() override { return patches; }
    int64_t NeedDownLoadAllSize() override { return total; }
    void AddToFileTxtVerify(const std::string& name) override {
        calls.push_back("AddToFileTxtVerify " + name);
    }
    std::string url;
};

class BundleLoadManagerTest : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // The base SetUp has already installed plain fake services, so both the inherited pointer
        // and the installed object are replaced. The typed pointer is kept to reach the script
        // fields.
        update = std::make_shared<UpdateServices>();
        services = update;
        BundleServices::Set(update);
        BundleLoadManager::GetInst()->ResetDownload();
    }
    // Puts the bundles into the package folder, where they need no download. Call it before
    // MakeManifest(), which lists just what has been packed.
    void PackPreloadContent() {
        for (const char* name : {"lua_config_client.vbdl", "lua_config_normal.vbdl", "lua_config_proto.vbdl",
                                 "lua_config_ui.vbdl", "lua_config_string.vbdl", "shader.vbdl", "se.vbdl"})
            BuiltInBundle(name);
    }
    std::shared_ptr<UpdateServices> update;
};

TEST_F(BundleLoadManagerTest, NameShortening) {
    EXPECT_EQ(BundleLoadManager::FullABNameToShortABName("ui/common/icons.vbdl"), "icons");
    EXPECT_EQ(BundleLoadManager::FullABNameToShortABName("abc"), "abc");
    // Both endings go, not just the last one, and the folder goes with them.
    EXPECT_EQ(BundleLoadManager::FullABNameToShortABName("a/b.vbdl.vbdl"), "b");
    EXPECT_EQ(BundleLoadManager::FullAssetNameToShortAssetName("Art/Icons/Coin.png"), "Coin");
    EXPECT_EQ(BundleLoadManager::FullAssetNameToShortAssetName("Coin.png"), "Coin");
    // This dot belongs to a folder. Cutting at the last dot of the whole path would leave "a"
    // instead of "Coin".
    EXPECT_EQ(BundleLoadManager::FullAssetNameToShortAssetName("a.b/Coin"), "Coin");
}

TEST_F(BundleLoadManagerTest, InstantiateObjectResetsThePlacement) {
    // The root's position and scale differ from the 0 and 1 expected below, so a placement carried
    // over from the template would show.
    engine::JsonAsset tmpl(engine::AssetKind::Template, "Bubble",
                           nlohmann::json::parse(R"({"format": 1, "root": {"name": "r", "position": [1, 2, 3],
                               "scale": [2, 2, 2]}})"));
    EXPECT_EQ(BundleLoadManager::InstantiateObject(nullptr, "x", nullptr), nullptr);
    engine::SceneObject* top = BundleLoadManager::InstantiateObject(&tmpl, "bubble", nullptr);
    ASSERT_NE(top, nullptr);
    // The name passed in wins over both the root's "r" and the asset's "Bubble".
    EXPECT_EQ(top->GetName(), "bubble");
    EXPECT_EQ(top->GetTransform().Parent(), nullptr);
    EXPECT_EQ(top->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(top->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
    auto* parent = engine::SceneObject::Create("parent");
    engine::SceneObject* child = BundleLoadManager::InstantiateObject(&tmpl, "c", &parent->GetTransform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTransform().Parent(), &parent->GetTransform());
}

// The start-up branches: whether the file list is fetched first, and whether patch bundles are
// downloaded; every branch ends with the preload, the caller's callback and the version.
TEST_F(BundleLoadManagerTest, StartUpBranches) {
    // The first four fields are fed to the services; the last two are what the start-up must do in
    // response.
    struct Case {
        int32_t versionType;
        bool mini;
        bool dPathFileList;
        size_t needUpdate;
        bool fetchesList;
        bool patches;
    };
    const Case cases[] = {
        {2, false, true, 0, false, false},  // up to date with a cached list: no wait, no patch
        {2, false, false, 0, true, false},  // no cached list: fetched first
        {3, false, true, 0, true, true},    // a newer server version
        {2, true, true, 0, true, true},     // a mini client
        {2, false, true, 1, false, true},   // bundles to update
    };
    PackPreloadContent();
    for (const auto& c : cases) {
        update->versionType = c.versionType;
        update->mini = c.mini;
        update->dPathFileList = c.dPathFileList;
        // The patch list itself stays empty in this test, so a patching branch goes through its
        // step with nothing to transfer.
        update->needUpdate = c.needUpdate;
        // Has to be cleared for each case, since the previous one ended with the list marked as
        // good.
        update->fileListOk = false;
        update->calls.clear();
        update->texts.clear();
        update->manifest = MakeManifest();
        auto* manager = BundleLoadManager::GetInst();
        int done = 0, failed = 0;
        manager->ABLoadMgrInit([&] { ++done; }, [&] { ++failed; });
        // Enough frames to reach the wait for the list but, with fileListOk still off, not to get
        // past it. A branch that needs no list may already be done here.
        Frames(3);
        // Exactly one request counts as waiting, so a fetching branch that asked again in every
        // frame would fail the comparison.
        const bool waitsForList =
            std::count(update->calls.begin(), update->calls.end(), "TryDownloadFileTxt") == 1;
        EXPECT_EQ(waitsForList, c.fetchesList) << c.versionType << c.mini << c.dPathFileList << c.needUpdate;
        if (c.fetchesList) {
            EXPECT_EQ(done, 0) << "waits for the file list";
        }
        // The list arrives now, and a waiting start-up can run through to its end.
        update->fileListOk = true;
        Frames(30);
        EXPECT_EQ(done, 1) << c.versionType << c.mini << c.dPathFileList << c.needUpdate;
        EXPECT_EQ(failed, 0);
        // This state change serves as the mark of the patch step, since no download is there to be
        // seen.
        const bool patched = std::count(update->calls.begin(), update->calls.end(), "ChangeUIState 5") == 1;
        EXPECT_EQ(patched, c.patches) << c.versionType << c.mini << c.dPathFileList << c.needUpdate;
        // Clearing the mini-client flag must be the last recorded call. The fourth row starts with
        // the flag on, so there the next check proves that it was really cleared.
        EXPECT_EQ(update->calls.back(), "SetIsMiniClient");
        EXPECT_FALSE(update->mini);
        EXPECT_TRUE(BundleLoadManager::IsBundleInitOk());
        EXPECT_EQ(Client::Version, "9.9.9");
    }
    // Client::Version is static and the start-up has overwritten it, so it is set again for the
    // tests that follow.
    Client::Version = "1.0.0.1";
}

// A file list that never arrives ends the start-up with an error after the wait limit.
TEST_F(BundleLoadManagerTest, AMissingFileListEndsTheStartUpWithAnError) {
    // With no cached list the start-up must fetch one, and fileListOk is left off so that it never
    // arrives.
    update->dPathFileList = false;
    int done = 0, failed = 0;
    BundleLoadManager::GetInst()->ABLoadMgrInit([&] { ++done; }, [&] { ++failed; });
    // Each frame passes one second of the runtime's time, so up to 130 seconds go by without a
    // real wait. A longer wait limit in the manager would need more frames here.
    for (int i = 0; i < 130 && !failed; ++i)
        rt.Frame(1.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[BundleLoad]start-up failed: the file list did not arrive"));
}

// Progress: a finished bundle never seen in progress counts in the speed window; the shown size
// never falls when a download restarts and never passes the total; 64-bit sizes stay exact.
TEST_F(BundleLoadManagerTest, ProgressNeverFallsAndNeverPassesTheTotal) {
    auto* manager = BundleLoadManager::GetInst();
    // The cast must come before the shift: 3 << 30 is 3221225472, above the 32-bit signed maximum
    // of 2147483647.
    const int64_t big = int64_t(3) << 30;  // 3 GiB: beyond 32 bits
    ABFileList list;
    list.Set("a.vbdl", AssetBundleMD5{"a.vbdl", big, "", ""});
    list.Set("b.vbdl", AssetBundleMD5{"b.vbdl", 1000, "", ""});
    update->SetServerABFileList(list);
    // The last name is missing from the server list on purpose, so the manager has no size for it.
    update->patches = {"a.vbdl", "b.vbdl", "notlisted.vbdl"};
    update->total = big + 1000;
    auto* host = engine::SceneObject::Create("host")->Add<Host>();
    AssetBundleModule::SetSourceAssetBundleURL("http://127.0.0.1:9/");  // nothing listens: transfers stall
    Start();
    // StartRoutine() runs the routine up to its first wait at once, which is why the counts below
    // hold before any frame.
    host->StartRoutine(manager->DownloadPatchBundles());
    EXPECT_EQ(manager->PatchCount(), 3);
    EXPECT_EQ(manager->DownloadQueueSize(), 3u);
    EXPECT_EQ(BundleLoadManager::LoadedProcess(), 0.0f);
    // "notlisted.vbdl" has size 0 and no transfer of its own once refused here: finished at once.
    std::vector<float> seen;
    // One sample per frame, compared with its neighbour below. Equal values pass, because a
    // stalled download may add nothing.
    for (int i = 0; i < 5; ++i) {
        rt.Frame(1.1f);
        seen.push_back(BundleLoadManager::LoadedProcess());
    }
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_LE(manager->ShownBytes(), update->total);
    EXPECT_GE(BundleLoadManager::LoadedProcess(), 0.0f);
    EXPECT_LE(BundleLoadManager::LoadedProcess(), 1.0f);

    // The limits belong to the smaller unit: exactly 1048576 still reads as 1024.00 K/s and
    // exactly 1024 as 1024 B/s. Above that, 2621440 gives 2.50 M/s.
    EXPECT_EQ(BundleLoadManager::SpeedText(1048576), "1024.00 K/s");
    EXPECT_EQ(BundleLoadManager::SpeedText(1024), "1024 B/s");
    EXPECT_EQ(BundleLoadManager::SpeedText(2.5 * 1048576), "2.50 M/s");
    // 3221225472 / 1048576 is exactly 3072; a size squeezed into 32 bits would show another
    // number.
    EXPECT_EQ(BundleLoadManager::SizeText(big, big), "3072.00M/3072.00M");
}

TEST_F(BundleLoadManagerTest, TheFinishedTestCountsEachPatchBundleOnce) {
    update->patches = {"p.vbdl"};
    Start();
    auto* manager = BundleLoadManager::GetInst();
    auto* host = engine::SceneObject::Create("host")->Add<Host>();
    host->StartRoutine(manager->DownloadPatchBundles());
    AssetBundleModule::GetInst()->AssetBundleModuleReset();  // the download is dropped: finished
    // Logging is switched on for the error expected below, and the earlier setting is put back
    // afterwards so that other tests keep it.
    const bool logging = DebugLog::IsEnable();
    DebugLog::SetEnableState(true, false);
    // Despite the name, true means that the bundle is finished. An empty name answers true, while
    // a name outside the patch list answers false and logs an error.
    EXPECT_TRUE(BundleLoadManager::CheckNeedDownLoadPatchAB(""));
    EXPECT_FALSE(BundleLoadManager::CheckNeedDownLoadPatchAB("other.vbdl"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "CheckNeedDownLoadPatchAB Error: other.vbdl is not exist!"));
    // Asked twice on purpose: both answers are true, but LoadedCount() below must have risen by
    // one only.
    EXPECT_TRUE(BundleLoadManager::CheckNeedDownLoadPatchAB("p.vbdl"));
    EXPECT_TRUE(BundleLoadManager::CheckNeedDownLoadPatchAB("p.vbdl"));
    DebugLog::SetEnableState(logging, false);
    EXPECT_EQ(manager->LoadedCount(), 1);
    // The total size is still 0 here, so this also covers progress with no bytes to count: one
    // finished bundle out of one must give exactly 1.
    BundleLoadManager::UpdateLoadedProcess();
    EXPECT_EQ(BundleLoadManager::LoadedProcess(), 1.0f);
    // Tells whether a name belongs to the patch, not whether it is still loading: "p.vbdl" stays
    // true after it has finished.
    EXPECT_TRUE(BundleLoadManager::CheckIsDownloadPatchABFile("p.vbdl"));
    EXPECT_FALSE(BundleLoadManager::CheckIsDownloadPatchABFile("q.vbdl"));
}

// A reset of the resource update during the patch downloads ends the start-up after launcher
// message 104: no callback, no finished start-up, the mini-client flag left alone.
TEST_F(BundleLoadManagerTest, AResetDuringThePatchDownloadsEndsTheStartUp) {
    PackPreloadContent();
    update->versionType = 4;
    // The list counts as arrived from the start, so the start-up is not held there and gets to the
    // patch downloads.
    update->fileListOk = true;
    update->patches = {"p.vbdl"};
    update->manifest = MakeManifest();
    // The patch bundle cannot finish from this source, which keeps the start-up inside the
    // downloads until the reset comes.
    AssetBundleModule::SetSourceAssetBundleURL("http://127.0.0.1:9/");
    int done = 0, failed = 0;
    BundleLoadManager::GetInst()->ABLoadMgrInit([&] { ++done; }, [&] { ++failed; });
    Frames(3);
    // Set only after the first frames, so that the reset falls into running downloads and not
    // before them.
    update->resetting = true;
    Frames(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 0);
    ASSERT_FALSE(update->texts.empty());
    EXPECT_EQ(update->texts.back(), LauncherTexts::GetText(104).value_or("") + "|");
    // The step that follows completed downloads must not have run, since the patch was broken off.
    EXPECT_EQ(std::count(update->calls.begin(), update->calls.end(), "SetPatchFileListToDPath"), 0);
}

}  // namespace bundle_load_manager_test
