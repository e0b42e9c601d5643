/*
 * Drives the facade's pooled and actor loads over fake bundles and checks the pools, reference
 * counts and callbacks they leave behind. A request only registers its callback and its record;
 * nothing arrives until the test calls Complete on the bundles, so a test can close a request or
 * remove a template in between. Loads raise the record's count and releases lower it, and the last
 * release of a pooled asset also takes its pool down. Actor loads go one step further and spawn a
 * copy from the pool.
 */
#include "FacadeFixture.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PooledActorCtrl.h"
#include "support/MathExpect.h"

using ClientFramework::LoadedResource;
using ClientFramework::ResourceManager;
using engine::Vector3;

namespace {

class PooledLoadsTest : public FacadeFixture {
  protected:
    // The callback writes into the fixture, so it must not outlive the test. Tests that loop clear
    // the results for each case, while the call count runs on unless a test sets it back.
    ResourceManager::ObjectCallback Keep() {
        return [this](const LoadedResource& r) {
            results.push_back(r);
            ++calls;
        };
    }
    std::vector<LoadedResource> results;
    int calls = 0;
};

TEST_F(PooledLoadsTest, APooledLoadPreparesThePoolUnderItsRoot) {
    // OTHER has no root of its own here: its pool ends up under the same parent as a SKILL pool.
    struct Case {
        PoolRootType root;
        const char* parent;
    } cases[] = {{PoolRootType::ACTOR, "ActorRoot"},
                 {PoolRootType::SKILL, "SkillRoot"},
                 {PoolRootType::OTHER, "SkillRoot"}};
    for (const Case& c : cases) {
        results.clear();
        ResourceManager::LoadPrefabAsyncAndCreatePool("Hit", Keep(), c.root, false);
        bundles->Complete();
        ASSERT_EQ(results.size(), 1u);
        ASSERT_NE(results[0].pool, nullptr);
        EXPECT_EQ(results[0].pool->Parent()->Owner().GetName(), c.parent);
        EXPECT_EQ(results[0].pool->GetAllCount(), 1);
        EXPECT_TRUE(results[0].pool->IsCreateFromAB);
        // Only the pool is destroyed, not the load's reference, so the next case has to build a
        // new pool under its own root. The record therefore stands at 3 after the three cases.
        pools->DestroyPool(true, "Hit");
    }
    EXPECT_EQ(ResourceManager::FindRecord("Hit")->iRefCount, 3);
    EXPECT_TRUE(ResourceManager::FindRecord("Hit")->bPool);
}

TEST_F(PooledLoadsTest, EveryCopyOfAPreparedPoolPassesThroughTheHook) {
    std::vector<engine::SceneObject*> prepared;
    PoolModule::SetPreparedCopyHook([&](engine::SceneObject* copy) { prepared.push_back(copy); });
    ResourceManager::LoadPrefabAsyncAndCreatePool("Hit", Keep(), PoolRootType::SKILL, false);
    bundles->Complete();
    // The hook is static and refers to this test's local list, so it is taken out before the list
    // goes away.
    PoolModule::SetPreparedCopyHook(nullptr);
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(results.at(0).pool->GetUnspawnObjects(), prepared);
}

TEST_F(PooledLoadsTest, TheLastReleaseOfAPooledAssetDestroysItsPool) {
    // The plain load makes the record with a count of 1 and the pooled load raises it to 2. The
    // first release leaves 1, so the pool stays; the second reaches 0 and destroys the pool.
    ResourceManager::LoadPrefabAsync("Hit");
    ResourceManager::LoadPrefabAsyncAndCreatePool("Hit", Keep(), PoolRootType::OTHER, true);
    EXPECT_FALSE(ResourceManager::FindRecord("Hit")->bPreload);  // set only by the load that made it
    EXPECT_TRUE(ResourceManager::FindRecord("Hit")->bPool);
    bundles->Complete();
    // The copy is spawned, not idle, when the pool goes. The handle reads as null once its object
    // is destroyed, which shows that copies in use are destroyed as well.
    engine::Handle<engine::SceneObject> copy(
        results.at(0).pool->Spawn(Vector3::zero, engine::Quaternion::identity));
    ResourceManager::ReleaseResource("Hit");
    EXPECT_TRUE(pools->HasPool("Hit"));
    ResourceManager::ReleaseResource("Hit");
    EXPECT_FALSE(pools->HasPool("Hit"));
    EXPECT_EQ(copy, nullptr);
    // Two root holds from the loads, one pool hold from the registry: all given back.
    EXPECT_EQ(bundles->Holds("Hit/<root>"), 0);
    EXPECT_EQ(bundles->Holds("Hit/_Pool"), 0);
    // A pooled asset whose pool is gone already: the record goes, the hold goes back.
    ResourceManager::LoadPrefabAsyncAndCreatePool("UI_Hit_Panel", nullptr, PoolRootType::OTHER, false);
    EXPECT_NE(ResourceManager::FindRecord("UI_Hit_Panel"), nullptr);  // counted like any name
    ResourceManager::ReleaseResource("UI_Hit_Panel");
    EXPECT_EQ(ResourceManager::FindRecord("UI_Hit_Panel"), nullptr);
}

TEST_F(PooledLoadsTest, AClosedPooledLoadPreparesNoPool) {
    int32_t id = ResourceManager::LoadPrefabAsyncAndCreatePool("Hit", Keep(), PoolRootType::OTHER, false);
    ResourceManager::CloseCallBack(id);
    bundles->Complete();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(pools->HasPool("Hit"));
    // The hold stays for the caller's own release, which gives it back once.
    EXPECT_TRUE(bundles->releases.empty());
    EXPECT_EQ(ResourceManager::FindRecord("Hit")->iRefCount, 1);
    EXPECT_TRUE(ResourceManager::FindRecord("Hit")->bPool);
    ResourceManager::ReleaseResource("Hit");
    EXPECT_EQ(ResourceManager::FindRecord("Hit"), nullptr);
    EXPECT_EQ(bundles->releases, std::vector<std::string>{"Hit/<root>"});
}

TEST_F(PooledLoadsTest, PoolListsLoadAndClearByName) {
    auto* facade = ResourceManager::GetInst();
    bundles->templates["Buff"] = CellTemplate("Buff");
    facade->PreloadPrefabListAsync({{"Hit", PoolRootType::SKILL}, {"Buff", PoolRootType::ACTOR}}, Keep());
    // Each list entry is a load of its own with its own callback id; ids start at 1 after the
    // class reset, so two entries end at 2.
    EXPECT_EQ(ResourceManager::LastCallbackId(), 2);
    EXPECT_TRUE(ResourceManager::FindRecord("Buff")->bPreload);
    bundles->Complete();
    EXPECT_EQ(calls, 2);
    // "Missing" has no pool and is passed over: were it handed on to a release, the error checked
    // below would appear in the log.
    facade->ClearPoolByList({"Hit", "Missing", "Buff"});
    EXPECT_FALSE(pools->HasPool("Hit"));
    EXPECT_FALSE(pools->HasPool("Buff"));
    EXPECT_FALSE(logs.Contains("[ReleaseResource]"));
    // A pool without a record takes the path of an uncounted name.
    pools->GetOrCreatePool("Hit", nullptr, 0, false, nullptr, nullptr);
    facade->ClearPoolByList({"Hit"});
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[ReleaseResource]not preload this assetbundle:Hit"));
}

TEST_F(PooledLoadsTest, AnActorLoadPlacesScalesAndInitialisesTheCopy) {
    // The scale is a whole number of hundredths applied to all three axes: 50 gives 0.5, and 0 is
    // taken as it is, not replaced by a default.
    struct Case {
        int32_t scale;
        float local;
    } cases[] = {{100, 1.0f}, {50, 0.5f}, {0, 0.0f}};
    for (const Case& c : cases) {
        results.clear();
        // The arguments run formation 7, force -2, position (1, 2, 3), then the facing as x and z:
        // 1 and 0 turn the copy's forward to (1, 0, 0).
        ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(7, -2, 1, 2, 3, 1, 0, "Hero", c.scale, Keep());
        bundles->Complete();
        ASSERT_EQ(results.size(), 1u);
        auto* ctrl = dynamic_cast<PooledActorCtrl*>(results[0].object);
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->FormationID, 7);
        EXPECT_EQ(ctrl->ForceID, -2);
        EXPECT_TRUE(ctrl->IsInitialized());
        EXPECT_FALSE(ctrl->FollowPause());
        engine::Transform& t = ctrl->GetTransform();
        ExpectNear(t.Position(), (Vector3{1, 2, 3}), 1e-5f);
        ExpectNear(t.Forward(), (Vector3{1, 0, 0}), 1e-5f);
        ExpectNear(t.LocalScale(), (Vector3{c.local, c.local, c.local}), 1e-6f);
        EXPECT_EQ(t.Parent()->Owner().GetName(), "ActorRoot");
        // Releasing the actor puts the copy back into its pool.
        auto pool = pools->FindPool("Hero");
        // The idle count is read just before the release, so the check does not depend on how many
        // copies earlier cases left in the pool.
        const int32_t idle = pool->GetAvailableCount();
        ctrl->Release();
        EXPECT_EQ(pool->GetAvailableCount(), idle + 1);
    }
}

TEST_F(PooledLoadsTest, AnActorLoadWithoutACopyNeverCallsBack) {
    DebugLog::SetEnableState(true, false);
    int32_t id = ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(1, 1, 0, 0, 0, 0, 1, "Hero", 100, Keep());
    // The template goes before the pool is made: the pool cannot fill or spawn.
    bundles->templates.erase("Hero");
    bundles->Complete();
    EXPECT_EQ(calls, 1);  // the registry made no pool: the caller hears none
    EXPECT_EQ(results[0].object, nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "CreateActor:kPool == null"));
    EXPECT_FALSE(ResourceManager::HasCallback(id));

    // A pool that exists but whose template is gone for good cannot make a copy.
    calls = 0;
    // The pool is made with no copies in stock and then loses its prefab, so it can neither hand
    // out an idle copy nor make a new one. In this case the callback is dropped without a call,
    // unlike the case above, where the caller hears a null object. Both leave no callback entry
    // behind.
    auto own = CellTemplate("Ghost");
    auto ghost = pools->GetOrCreatePool("Ghost", own.get(), 0, false, nullptr, nullptr);
    ghost->SetPrefab(nullptr);
    // The template is there only while the request is made and is removed again before completion,
    // so the load has to work with the pool prepared above.
    bundles->templates["Ghost"] = own;
    id = ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(1, 1, 0, 0, 0, 0, 1, "Ghost", 100, Keep());
    bundles->templates.erase("Ghost");
    bundles->Complete();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "CreateActor Spawn failed:Ghost"));
    EXPECT_FALSE(ResourceManager::HasCallback(id));
}

TEST_F(PooledLoadsTest, ASyncActorLoadMakesAMissingPool) {
    // The missing pool is reported as an error, yet the call goes on, makes the pool and returns
    // an actor. With no scale given the copy keeps a scale of one.
    PooledActorCtrl* ctrl = ResourceManager::LoadPrefabSyncAndCreateActorCtrl(3, 4, 0, 0, 5, 0, 1, "Hero");
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "[LoadPrefabSyncAndCreateActorCtrl]pool not exist:Hero"));
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->FormationID, 3);
    ExpectNear(ctrl->GetTransform().LocalScale(), Vector3::one, 1e-6f);
    EXPECT_TRUE(pools->HasPool("Hero"));
    // The synchronous path uses neither a callback id nor a record, so the load leaves nothing
    // counted under "Hero".
    EXPECT_EQ(ResourceManager::LastCallbackId(), 0);
    EXPECT_EQ(ResourceManager::FindRecord("Hero"), nullptr);
    // No template exists for this name, so no pool can be made and the result is null.
    EXPECT_EQ(ResourceManager::LoadPrefabSyncAndCreateActorCtrl(3, 4, 0, 0, 0, 0, 1, "Nope"), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "CreateActor:kPool == null"));
}

}  // namespace
