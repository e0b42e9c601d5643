#include "ui/preview/DollControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PooledActorCtrl.h"
#include "resources/facade/FacadeFixture.h"
#include "ui/preview/RTCameraCtrl.h"

using namespace engine;

namespace {

// The facade over fake bundles that hold a model "Hero" and the pool camera's template.
class DollControlTest : public FacadeFixture {
  protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        boot::RegisterComponentTypes();
        nlohmann::json doc = {{"format", 1}, {"root", {{"name", "RTCamera"}, {"components", {{{"type", "Camera"}}}}}}};
        bundles->templates["RTCamera"] = std::make_shared<JsonAsset>(AssetKind::Template, "RTCamera", doc);
        image = SceneObject::Create("Preview")->Add<RawImage>();
    }
    DollControl* MakeUiDoll(std::vector<std::string>& log) {
        DollControl* doll = DollControl::CreateDollAsync(
            "Hero", 100, "Doll", nullptr, Vector3::zero, Vector3::zero, DollTypeEnum::RenderTexture, false, true,
            false, [&log](DollControl*) { log.push_back("loaded"); }, true, 256, 128);
        doll->SetImageRT(image, true);
        return doll;
    }
    static int64_t Leaks() { return RenderSystem::Current().LeakCount(); }
    std::shared_ptr<GameBase::GameObjectPool> HeroPool() { return pools->FindPool("Hero"); }

    RawImage* image = nullptr;
};

}  // namespace

TEST_F(DollControlTest, AShownPreviewDollGivesEverythingBackOnRelease) {
    std::vector<std::string> log;
    DollControl* doll = MakeUiDoll(log);
    EXPECT_TRUE(doll->Loading());
    EXPECT_EQ(doll->GetTransform().Parent(), &RTCameraCtrl::GetRTCamreaObj(doll->GetInstanceID())->GetTransform())
        << "without a parent the doll hangs under its pool camera";
    bundles->Complete();
    ASSERT_TRUE(doll->ModelObj());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
    ASSERT_TRUE(doll->RenderTexture());
    EXPECT_EQ(doll->RenderTexture()->Width(), 256);
    EXPECT_EQ(doll->RenderTexture()->Height(), 128);
    EXPECT_EQ(Leaks(), 1);
    runtime.Frame();
    EXPECT_TRUE(image->Owner().ActiveSelf());
    EXPECT_EQ(image->GetTexture(), doll->RenderTexture());
    auto pool = HeroPool();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->GetActiveCount(), 1);

    Handle<SceneObject> dollObject(doll->DollObj());
    doll->Release();
    runtime.Frame();
    EXPECT_EQ(Leaks(), 0) << "the texture is back in the pool";
    EXPECT_EQ(RTCameraCtrl::Count(), 0u) << "the pool camera is deleted";
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_EQ(pool->GetActiveCount(), 0) << "the model is back in its pool";
    EXPECT_EQ(HeroPool(), nullptr) << "its last reference dropped, the pool is gone";
    EXPECT_FALSE(dollObject) << "the doll object is destroyed";
}

TEST_F(DollControlTest, AReleaseDuringTheLoadFinishesAtOnce) {
    std::vector<std::string> log;
    DollControl* doll = MakeUiDoll(log);
    Handle<SceneObject> dollObject(doll->DollObj());
    doll->Release();
    EXPECT_FALSE(doll->Loading());
    EXPECT_EQ(DollControl::RedoReleaseList(), (std::vector<std::string>{"Hero"}));
    bundles->Complete();
    runtime.Frame();
    EXPECT_TRUE(log.empty()) << "the closed load tells nobody";
    EXPECT_FALSE(dollObject) << "the release is finished at once, not left to a cancelled completion";
    EXPECT_EQ(Leaks(), 0);
    EXPECT_EQ(RTCameraCtrl::Count(), 0u);
    DollControl::ReDoReleaseResource();
    EXPECT_TRUE(DollControl::RedoReleaseList().empty());
}

TEST_F(DollControlTest, ReCreatedModelsLeaveTheTextureCountsAtTheirBaseline) {
    std::vector<std::string> log;
    DollControl* doll = MakeUiDoll(log);
    bundles->Complete();
    const size_t pooled = RenderSystem::Current().TemporaryCount();
    for (int i = 0; i < 3; ++i) {
        doll->TryReCreateDoll("Hero", 100, nullptr);
        bundles->Complete();
        runtime.Frame();
        ASSERT_TRUE(doll->ModelObj());
        EXPECT_EQ(Leaks(), 1) << "one texture at a time";
        ASSERT_TRUE(HeroPool());
        EXPECT_EQ(HeroPool()->GetActiveCount(), 1) << "the replaced model went back";
    }
    EXPECT_EQ(RenderSystem::Current().TemporaryCount(), pooled) << "the same texture is reused";
    doll->Release();
    runtime.Frame();
    EXPECT_EQ(Leaks(), 0);
    EXPECT_EQ(RTCameraCtrl::Count(), 0u);
}

TEST_F(DollControlTest, ASyncDollTakesTheModelFromAnExistingPool) {
    ClientFramework::ResourceManager::LoadPrefabAsyncAndCreatePool("Hero", nullptr, PoolRootType::ACTOR, false);
    bundles->Complete();
    auto pool = HeroPool();
    ASSERT_TRUE(pool);
    DollControl* doll = DollControl::CreateDoll("Hero", 150, "Sync", nullptr, DollTypeEnum(1), false, true, false);
    ASSERT_TRUE(doll->ModelObj());
    EXPECT_EQ(doll->ModelObj()->GetTransform().LocalScale().x, 1) << "the doll's own scale wins";
    EXPECT_EQ(pool->GetActiveCount(), 1);
    doll->Release();
    runtime.Frame();
    EXPECT_EQ(pool->GetActiveCount(), 0);
}
