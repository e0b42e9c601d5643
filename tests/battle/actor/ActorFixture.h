#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "boot/ClientBoot.h"
#include "camera/CameraServices.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "resources/ResourceBundles.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolModule.h"
#include "resources/pools/PoolRootType.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/FakeResourceBundles.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

namespace testing_support {

// A clip of a given length that moves its object's local x from 0 to the length, so a sample
// shows the time it was taken at.
inline nlohmann::json ClipJson(const std::string& name, float length) {
    return {
        {"name", name},
        {"length", length},
        {"curves", nlohmann::json::array(
                       {{{"property", "localPosition.x"},
                         {"curve",
                          {{"keys", nlohmann::json::array({{{"time", 0}, {"value", 0}},
                                                           {{"time", length}, {"value", length}}})}}}}})}};
}

// An actor model template: clips on the root, the named nodes below it ("Bip01 Spine1" deep in
// the skeleton), eye and mouth nodes with a renderer each.
inline std::shared_ptr<engine::JsonAsset> ModelTemplate(const std::string& name,
                                                        const std::vector<nlohmann::json>& clips) {
    nlohmann::json renderer = {{"type", "MeshRenderer"}};
    nlohmann::json root = {
        {"name", name},
        {"components",
         nlohmann::json::array(
             {{{"type", "Animation"}, {"fields", {{"clips", clips}, {"playAutomatically", false}}}}})},
        {"children",
         nlohmann::json::array(
             {{{"name", "Body"}},
              {{"name", "Root"},
               {"children", nlohmann::json::array(
                                {{{"name", "Pelvis"},
                                  {"children", nlohmann::json::array({{{"name", "Bip01 Spine1"}}})}}})}},
              {{"name", "Eye_01"}, {"components", nlohmann::json::array({renderer})}},
              {{"name", "Eye_02"}, {"components", nlohmann::json::array({renderer})}},
              {{"name", "Mouth_01"}, {"components", nlohmann::json::array({renderer})}}})}};
    return std::make_shared<engine::JsonAsset>(engine::AssetKind::Template, name,
                                               nlohmann::json{{"format", 1}, {"root", root}});
}

// A running game manager with its pool registry, the battle library's services and templates at
// hand: the model "M001" (idle 1.5 s, hurt 0.5 s, death 2.5 s) and the effect "BCommon_Die_01".
class ActorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ResetShellState();
        boot::RegisterComponentTypes();
        InstallBattleServices();
        InstallCameraServices();  // the battle camera frames through the camera module
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        ASSERT_NE(PoolModule::Find(), nullptr);
        bundles->templates["M001"] =
            ModelTemplate("M001", {ClipJson("Ani_M001_Idle_01", 1.5f), ClipJson("Ani_M001_Hurt_01", 0.5f),
                                   ClipJson("Ani_M001_Death_01", deathLength)});
        bundles->templates["BCommon_Die_01"] = CellTemplate("BCommon_Die_01");
        ResourceBundles::Set(bundles);
    }
    void TearDown() override {
        runtime.DestroyAllRoots();
        ResourceBundles::Set(nullptr);
        ResetShellState();
    }

    // An actor of the model, spawned from its pool through the resource manager's pooled load.
    ZarvoActorCtrl* Spawn(const std::string& model = "M001", engine::Vector3 at = {1, 2, 3}) {
        PoolModule::Find()->GetOrCreatePool(model, nullptr, 1, false, PoolRoots::ActorRoot(), nullptr);
        auto* ctrl = ClientFramework::ResourceManager::LoadPrefabSyncAndCreateActorCtrl(7, 2, at.x, at.y,
                                                                                        at.z, 0, 1, model);
        return dynamic_cast<ZarvoActorCtrl*>(ctrl);
    }
    std::shared_ptr<GameBase::GameObjectPool> Pool(const std::string& name) {
        return PoolModule::Find()->FindPool(name);
    }

    float deathLength = 2.5f;
    TestRuntime runtime;
    engine::LogCapture logs;
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
};

}  // namespace testing_support
