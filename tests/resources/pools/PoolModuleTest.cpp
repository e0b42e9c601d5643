/*
 * Checks the registry that maps a name to one shared pool and keeps count of the holds it takes on
 * resource bundles. A request without a prefab loads the template from the fake bundles and takes
 * a hold there; a request with a prefab uses that template and takes none. The fake records loads,
 * holds and releases, so the tests compare what the registry took with what it gave back. The fake
 * is installed globally before each test and removed after it.
 */
#include "resources/pools/PoolModule.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "support/FakeResourceBundles.h"
#include "support/TestRuntime.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

class PoolModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        bundles->templates["Hit"] = CellTemplate("Hit");
        ResourceBundles::Set(bundles);
    }
    void TearDown() override { ResourceBundles::Set(nullptr); }

    // By default no prefab is passed, which sends the registry to the bundles for the template;
    // count is the number of copies made up front.
    std::shared_ptr<GameBase::GameObjectPool> Get(const std::string& name, engine::Object* prefab = nullptr,
                                                  int32_t count = 1) {
        return registry.GetOrCreatePool(name, prefab, count, false, parent, nullptr);
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    PoolModule registry;
    SceneObject* parent = SceneObject::Create("SkillRoot");
};

TEST_F(PoolModuleTest, OneNameGivesOnePoolAndCountsTheLaterRequests) {
    auto first = Get("Hit", nullptr, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RefCount, 0);
    EXPECT_TRUE(first->IsCreateFromAB);
    EXPECT_EQ(bundles->holds["Hit/_Pool"], 1);
    SceneObject* otherParent = SceneObject::Create("Other");
    // The second request differs in count, active flag and parent. The existing pool ignores all
    // three and just raises RefCount, so it still has 2 copies and not 7.
    auto second = registry.GetOrCreatePool("Hit", nullptr, 7, true, otherParent, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->RefCount, 1);
    EXPECT_EQ(first->GetAllCount(), 2);
    EXPECT_EQ(first->Parent(), &parent->GetTransform());
    EXPECT_FALSE(first->RecursiveActive());
    EXPECT_EQ(bundles->syncLoads, 1);
}

TEST_F(PoolModuleTest, AnUnknownTemplateRegistersNothing) {
    EXPECT_EQ(Get("Missing"), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "ResourceManager.Load:null == kPrefab : [Missing]"));
    EXPECT_FALSE(registry.HasPool("Missing"));
}

// Every hold the registry takes on a template's bundle is given back when the pool goes, also the
// hold of a template loaded again after its bundle was unloaded.
TEST_F(PoolModuleTest, DestroyingAPoolGivesBackTheHoldsItsTemplatesTook) {
    auto own = CellTemplate("Own");
    struct Case {
        const char* name;
        bool passTemplate;
        bool reload;
        // The number of releases expected on destruction: a passed template costs none until it
        // has to be loaded again from a bundle.
        int releases;
    } cases[] = {
        {"Hit", false, false, 1},
        {"Own", true, false, 0},
        {"Hit", false, true, 1},
        {"Own", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.reload ? " reloaded" : ""));
        bundles->releases.clear();
        bundles->holds.clear();
        // An earlier row may have unloaded this template, so it is put back before the pool is
        // requested.
        if (!bundles->templates.count("Hit")) bundles->templates["Hit"] = CellTemplate("Hit");
        auto pool = Get(c.name, c.passTemplate ? own.get() : nullptr);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->IsCreateFromAB, !c.passTemplate);
        if (c.reload) {
            // The template goes; the next request loads it from its bundle.
            if (c.passTemplate) {
                pool->SetPrefab(nullptr);
                bundles->templates["Own"] = CellTemplate("Own");
            } else {
                bundles->Unload("Hit");
                EXPECT_EQ(pool->Prefab(), nullptr);
                bundles->templates["Hit"] = CellTemplate("Hit");
            }
            // The request passes no prefab, so the empty template slot must be filled from the
            // bundle, in the same pool object.
            EXPECT_EQ(Get(c.name), pool);
            EXPECT_NE(pool->Prefab(), nullptr);
        }
        registry.DestroyPool(true, c.name);
        EXPECT_FALSE(registry.HasPool(c.name));
        EXPECT_EQ(bundles->releases.size(), static_cast<size_t>(c.releases));
        // The release count alone would not show a hold left under another key, so each one must
        // be back at zero.
        for (const auto& [key, count] : bundles->holds)
            EXPECT_EQ(count, 0) << key;
        bundles->templates.erase("Own");
    }
}

TEST_F(PoolModuleTest, AFailedReloadKeepsThePoolWithoutATemplate) {
    auto pool = Get("Hit");
    bundles->Unload("Hit");
    EXPECT_EQ(Get("Hit"), pool);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "ResourceManager.Load:null == kPrefab : [Hit]"));
    EXPECT_TRUE(registry.HasPool("Hit"));
    // Get filled the pool with one copy, which can still be handed out. The second Spawn would
    // have to make a copy and has no template for it.
    pool->Spawn(Vector3::zero, Quaternion::identity);  // the filled copy
    EXPECT_EQ(pool->Spawn(Vector3::zero, Quaternion::identity), nullptr);
}

TEST_F(PoolModuleTest, DestroyingAPoolDestroysItsCopiesInUseAtOnce) {
    auto pool = Get("Hit", nullptr, 2);
    // The handle turns null when its object is destroyed, and no frame runs before the check, so
    // the destruction cannot have been put off.
    engine::Handle<SceneObject> used(pool->Spawn(Vector3::zero, Quaternion::identity));
    registry.DestroyPool(true, "Hit");
    EXPECT_EQ(used, nullptr);
    EXPECT_FALSE(registry.HasPool("Hit"));
    registry.DestroyPool(true, "Hit");  // nothing left to do
    EXPECT_EQ(bundles->releases, std::vector<std::string>{"Hit/_Pool"});
}

TEST_F(PoolModuleTest, DestroyAllPoolsGivesBackOneHoldPerLoadedPool) {
    auto own = CellTemplate("Own");
    bundles->templates["Buff"] = CellTemplate("Buff");
    Get("Hit");
    Get("Buff");
    Get("Own", own.get());
    registry.DestroyAllPools(false);
    for (const char* name : {"Hit", "Buff", "Own"})
        EXPECT_FALSE(registry.HasPool(name)) << name;
    // The pool built from a passed template adds no entry, and the releases come in the order the
    // pools were requested.
    EXPECT_EQ(bundles->releases, (std::vector<std::string>{"Hit/_Pool", "Buff/_Pool"}));
    EXPECT_EQ(registry.PoolCount(), 0u);
}

TEST_F(PoolModuleTest, UnSpawnAllPoolsParksEveryActiveCopy) {
    auto own = CellTemplate("Own");
    auto a = Get("Hit", nullptr, 1);
    // This pool starts empty, so its Spawn has to make a copy; the sum of 2 available copies below
    // is one from each pool.
    auto b = Get("Own", own.get(), 0);
    a->Spawn(Vector3::zero, Quaternion::identity);
    b->Spawn(Vector3::zero, Quaternion::identity);
    registry.UnSpawnAllPools();
    EXPECT_TRUE(registry.HasPool("Hit"));
    EXPECT_TRUE(registry.HasPool("Own"));
    EXPECT_EQ(a->GetActiveCount() + b->GetActiveCount(), 0);
    EXPECT_EQ(a->GetAvailableCount() + b->GetAvailableCount(), 2);
}

TEST_F(PoolModuleTest, LastUseTimeIsTheTimeOfTheLastRequest) {
    auto pool = Get("Hit");
    EXPECT_FLOAT_EQ(pool->LastUseTime, 0.0f);
    // Five frames of 0.5 seconds put the clock at 2.5. The Spawn one second later leaves the stamp
    // alone, because it does not go through the registry.
    runtime.Frames(5, 0.5f);
    Get("Hit");
    EXPECT_FLOAT_EQ(pool->LastUseTime, 2.5f);
    runtime.Frames(2, 0.5f);
    pool->Spawn(Vector3::zero, Quaternion::identity);
    EXPECT_FLOAT_EQ(pool->LastUseTime, 2.5f);
}

}  // namespace
