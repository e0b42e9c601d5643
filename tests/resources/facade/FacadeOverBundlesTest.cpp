/*
 * Follows the holds that facade loads place on a real bundle, from the request to the last
 * release. Two templates share one bundle, so a hold lost or given back twice for one of them
 * shows in the count the other depends on. Each test starts a load, lets it arrive with Settle,
 * and then reads the bundle's record, the pool registry or the log. Pooled loads, closed requests
 * and unknown names are covered.
 */
#include <algorithm>

#include "engine/assets/BundleWriter.h"
#include "resources/bundles/BundleFixture.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolModule.h"
#include "shell/ManagerNames.h"
#include "support/ShellState.h"

using ClientFramework::LoadedResource;
using ClientFramework::ResourceManager;

namespace {

// The facade and the pool registry over the real bundle module: a template bundle in the package.
class FacadeOverBundlesTest : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        testing_support::ResetShellState();
        ResourceManager::ResetClassState();
        nlohmann::json doc = {{"format", 1}, {"root", {{"name", "hit"}}}};
        nlohmann::json spark = {{"format", 1}, {"root", {{"name", "spark"}}}};
        BuiltInBundle("fx/hit.vbdl", {}, [&](engine::BundleWriter& w) {
            w.AddJson(engine::AssetKind::Template, "fx/hit", doc);
            w.AddJson(engine::AssetKind::Template, "fx/spark", spark);
        });
        AssetBundleModule& m = Start();
        // The dictionary's keys are lower case while the tests ask for "FX/Hit" and "FX/Spark", so
        // these loads also depend on the name being lowered before the lookup. Both keys lead to
        // the same bundle.
        m.SetPrefabDict({{"fx/hit", "fx/hit.vbdl"}, {"fx/spark", "fx/hit.vbdl"}});
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
    }
    // The facade and the shell are reset while the bundle fixture is still up; its own teardown
    // comes last.
    void TearDown() override {
        ResourceManager::ResetClassState();
        testing_support::ResetShellState();
        BundleFixture::TearDown();
    }
    // Counts how often the holder stands in the bundle's list of dependents. A bundle that is not
    // loaded gives -1, so a 0 proves that the record exists and the holder is gone from it.
    int Holders(const std::string& holder) {
        LoadedAB* record = AssetBundleModule::GetInst()->FindLoaded("fx/hit.vbdl");
        if (!record) return -1;
        const auto& by = record->DependenciesBy();
        return static_cast<int>(std::count(by.begin(), by.end(), holder));
    }
    // Two templates of one bundle, one request closed: the bundle stays held by the other caller
    // until it releases, whether the closed request's caller releases before its load arrives or
    // after.
    void CloseOneOfTwoLoads(bool releaseFirst) {
        std::vector<engine::Object*> heard;
        const int32_t closed = ResourceManager::LoadPrefabAsync(
            "FX/Hit", [&](const LoadedResource& r) { heard.push_back(r.object); });
        ResourceManager::LoadPrefabAsync("FX/Spark",
                                         [&](const LoadedResource& r) { heard.push_back(r.object); });
        ResourceManager::CloseCallBack(closed);
        if (releaseFirst) ResourceManager::ReleaseResource("FX/Hit");
        Settle();
        // Closing silences the callback but does not give back the hold: only the "FX/Spark" load
        // is heard, and "FX/Hit" still needs its own release.
        ASSERT_EQ(heard.size(), 1u);
        if (!releaseFirst) ResourceManager::ReleaseResource("FX/Hit");
        LoadedAB* record = AssetBundleModule::GetInst()->FindLoaded("fx/hit.vbdl");
        ASSERT_NE(record, nullptr);
        // Two loads less one release leave a root count of 1 in either order. A closed load that
        // also dropped its hold by itself would make this 0 and leave the bundle unused under the
        // other caller.
        EXPECT_EQ(record->RootRefCount(), 1);
        EXPECT_FALSE(record->IsUnused());
        ResourceManager::ReleaseResource("FX/Spark");
        EXPECT_EQ(record->RootRefCount(), 0);
        EXPECT_TRUE(record->IsUnused());
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[ReleaseResource]"));
    }
};

TEST_F(FacadeOverBundlesTest, APooledLoadHoldsItsBundleUntilTheLastRelease) {
    // The pooled load holds the bundle twice over: once at the root for the load, and once under
    // the registry's key for the pool. A single release has to undo both, which is why the two
    // counts are checked before and after it.
    std::shared_ptr<GameBase::GameObjectPool> pool;
    ResourceManager::LoadPrefabAsyncAndCreatePool("FX/Hit", [&](const LoadedResource& r) { pool = r.pool; });
    Settle();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetAllCount(), 1);
    EXPECT_EQ(AssetBundleModule::GetInst()->FindLoaded("fx/hit.vbdl")->RootRefCount(), 1);
    EXPECT_EQ(Holders(PoolModule::PoolRefKey), 1);
    ResourceManager::ReleaseResource("FX/Hit");
    EXPECT_FALSE(PoolModule::Find()->HasPool("FX/Hit"));
    EXPECT_EQ(AssetBundleModule::GetInst()->FindLoaded("fx/hit.vbdl")->RootRefCount(), 0);
    EXPECT_EQ(Holders(PoolModule::PoolRefKey), 0);
    EXPECT_TRUE(AssetBundleModule::GetInst()->FindLoaded("fx/hit.vbdl")->IsUnused());
}

TEST_F(FacadeOverBundlesTest, AClosedRequestReleasedAfterItsLoadGivesItsBundleBackOnce) {
    CloseOneOfTwoLoads(false);
}

TEST_F(FacadeOverBundlesTest, AClosedRequestReleasedBeforeItsLoadGivesItsBundleBackOnce) {
    CloseOneOfTwoLoads(true);
}

TEST_F(FacadeOverBundlesTest, AnUnknownTemplateEndsItsRequestWithNone) {
    std::vector<engine::Object*> heard;
    int32_t id = ResourceManager::LoadPrefabAsync(
        "FX/Nope", [&](const LoadedResource& r) { heard.push_back(r.object); });
    Settle();
    // A failed load still calls back, exactly once and with a null object, so the caller is not
    // left waiting; its callback entry is gone afterwards.
    EXPECT_EQ(heard, std::vector<engine::Object*>{nullptr});
    EXPECT_FALSE(ResourceManager::HasCallback(id));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoadPrefabAsync]no this prefab:fx/nope"));
}

}  // namespace
