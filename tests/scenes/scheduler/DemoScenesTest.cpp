#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Material.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Scene.h"
#include "resources/bundles/AssetBundleModule.h"
#include "scenes/map/RuvuDeRadirevaSceneControl.h"
#include "scenes/scheduler/SceneSchedulerNative.h"
#include "scenes/town/GameTownSceneControl.h"
#include "shell/framework/ManagerFacade.h"
#include "support/BootedScriptFixture.h"
#include "support/TempFolder.h"
#include "tools/packer/BundlePacker.h"
#include "ui/root/UIManager.h"

namespace {

// The demo content packed as the build packs it, its package read as a phone reads its built-in
// bundles, on a client that has run its start-up: scripts switch between the demo's scenes
// through the registered scheduler.
class DemoScenesTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        engine::PackResult packed = engine::BundlePacker::Pack({std::string(CLIENT_SOURCE_DIR) + "/content", out / "out"});
        ASSERT_TRUE(packed.ok) << packed.error;
        auto& app = engine::Application::Get();
        savedStreaming = app.streamingAssetsPath;
        savedPersistent = app.persistentDataPath;
        app.streamingAssetsPath = out / "out/package/assets";
        app.persistentDataPath = out / "data";
        manifestBundle = engine::AssetBundle::OpenFile(out / "out/package/assets/Android/Android");
        ASSERT_TRUE(manifestBundle);
        module = AssetBundleModule::Initialize();
        ASSERT_TRUE(module);
        module->SetAssetBundleManifestObject(
            manifestBundle->LoadAsset<engine::BundleManifest>(engine::BundleManifest::kAssetName));
        bool preloaded = false;
        module->StartRoutine(module->PreloadOnStart([&] { preloaded = true; }));
        ASSERT_TRUE(Until([&] { return preloaded; }));
        UIManager::GetInst();
    }
    void TearDown() override {
        if (module) module->AssetBundleModuleReset();
        if (manifestBundle) manifestBundle->Unload(true);
        auto& app = engine::Application::Get();
        app.streamingAssetsPath = savedStreaming;
        app.persistentDataPath = savedPersistent;
        BootedScriptFixture::TearDown();
    }
    bool Until(const std::function<bool()>& done, int frames = 200) {
        for (int i = 0; i < frames && !done(); ++i)
            runtime.Frame();
        return done();
    }
    bool Switched() { return Until([] { return !SceneSchedulerNative::IsBusy(); }); }
    int Count(const std::string& what) { return std::stoi(Run("return " + what)); }

    TempFolder out;
    engine::SceneManager scenes{runtime};
    engine::InputSystem input{runtime};
    engine::AssetBundle* manifestBundle = nullptr;
    AssetBundleModule* module = nullptr;
    std::string savedStreaming, savedPersistent;
};

TEST_F(DemoScenesTest, ScriptsVisitTheTownGuildHallAndIsleMapAndClearThemAway) {
    ASSERT_EQ(GameFacade::Instance().LookupManager("SceneScheduler"), SceneSchedulerNative::Instance());
    ASSERT_NE(SceneSchedulerNative::Instance(), nullptr);
    manager->DoString(R"(
        S = SceneSchedulerNative
        events = {}
        function Register()
            for alias, name in ipairs({'Scenes_Town', 'Scenes_Guild', 'Scenes_Isle'}) do
                S.AddScene(alias, name)
                S.SetMainScene(alias, name)
            end
        end
        function Visit(alias)
            S.Goto(alias, function() events[#events + 1] = 'loaded ' .. alias end,
                   function() events[#events + 1] = 'finished ' .. alias .. ' ' .. tostring(S.IsBusy()) end,
                   function(args) events[#events + 1] = 'asked ' .. type(args) .. ' ' .. args[1] return true end, 0.5)
        end
        S.ClearScene()
        Register())");
    // The baseline: nothing of the demo's scenes loaded, the temporary scene active.
    runtime.Frames(2);
    // What earlier tests of the process left unreferenced goes first, as a clean-up would take it.
    engine::AssetRegistry::UnloadUnusedNow();
    const size_t objects = runtime.ObjectCount();
    const size_t bundles = module->LoadedCount();
    const size_t assets = engine::AssetRegistry::Count();

    manager->DoString("Visit(1)");
    EXPECT_TRUE(SceneSchedulerNative::IsInLoading());
    ASSERT_TRUE(Switched());
    EXPECT_EQ(Run("return table.concat(events, ',')"), "asked table ,loaded 1,finished 1 true");
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Scenes_Town");
    EXPECT_FALSE(scenes.IsSceneLoaded(SceneSchedulerNative::TempSceneName));
    EXPECT_NE(module->FindLoaded("scenes_town.vbdl"), nullptr);
    // The town's ground is the models bundle's, loaded first as the scene's dependency: its mesh
    // and its material with the grass texture, both named by reference.
    EXPECT_NE(module->FindLoaded("models.vbdl"), nullptr);
    engine::SceneObject* grass = SceneSchedulerNative::Find("/Ground/Floor/Shape/Grass");
    ASSERT_NE(grass, nullptr);
    ASSERT_NE(grass->Get<engine::MeshFilter>(), nullptr);
    EXPECT_NE(grass->Get<engine::MeshFilter>()->SharedMesh(), nullptr);
    ASSERT_NE(grass->Get<engine::MeshRenderer>(), nullptr);
    const std::shared_ptr<engine::Material> turf = grass->Get<engine::MeshRenderer>()->SharedMaterial();
    ASSERT_NE(turf, nullptr);
    EXPECT_NE(turf->MainTexture(), nullptr);
    // The town's walkable mesh, its trigger areas and the spots of its dolls are there.
    auto ground = engine::NavMesh::SamplePosition({3, 1, -5}, 2);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->position.y, 0, 0.2f);
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 2, 0}, 0.5f));  // the fountain is solid
    engine::SceneObject* shop = SceneSchedulerNative::Find("/Triggers/Area_Shop");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->Get<engine::Collider>(), nullptr);
    EXPECT_TRUE(shop->Get<engine::Collider>()->IsTrigger());
    EXPECT_EQ(Run("return S.Find('SceneObjs/Npc_root/Npc_2').name"), "Npc_2");
    // The town's controller came with its scene: its roots set by the scene, its named objects
    // read from the configuration table without a complaint.
    GameTownSceneControl* town = GameTownSceneControl::GetInst();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->m_SceneObjsRoot.Get(), &SceneSchedulerNative::Find("/SceneObjs")->GetTransform());
    EXPECT_EQ(town->m_OwnHeroRoot.Get(), &SceneSchedulerNative::Find("/SceneObjs/DollRoot")->GetTransform());
    EXPECT_EQ(town->m_OtherHeroRoot.Get(), town->m_OwnHeroRoot.Get());
    engine::SceneObject* spot = nullptr;
    EXPECT_TRUE(town->GetSceneObj(town->SceneObjEnum(std::string("Npc_2")), spot));
    EXPECT_EQ(spot, SceneSchedulerNative::Find("/SceneObjs/Npc_root/Npc_2"));
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "Cast "));
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, GameTownSceneControl::kTable));
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "GetSceneObjEnum"));

    // The rest of the first round loads; the second finds every scene loaded. A clean-up asked
    // for a while after the loading panels closed removes the bundles they left for delayed removal.
    SceneSchedulerNative::gcMode = SceneSchedulerGCMode::REQUEST_ONLY;
    for (int alias : {2, 3, 1, 2, 3}) {
        SCOPED_TRACE(alias);
        if (alias == 1) {
            runtime.Frames(20, 1.0f);
            manager->DoString("S.NextGotoGC()");
        }
        manager->DoString("events = {} Visit(" + std::to_string(alias) + ")");
        ASSERT_TRUE(Switched());
        EXPECT_EQ(Count("#events"), 3);
    }
    EXPECT_TRUE(logs.Contains("[Goto]gcc end"));
    EXPECT_EQ(module->FindLoaded("ui/panels.vbdl"), nullptr);
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Scenes_Isle");
    // The isle map's controller came with its scene and answers the scripts.
    EXPECT_EQ(Run("local c = RuvuDeRadirevaSceneControl.Instance c.Lua_InitSceneBound({-38, -38, 38, 38})\n"
                  "local h = c.Lua_GetRandomHeight() return tostring(c ~= nil) .. ' ' .. tostring(h >= 0.5 and h <= 1.5)"),
              "true true");
    EXPECT_TRUE(SceneSchedulerNative::Find("/Bounds/PointRT"));
    // A player's tap on the volcano's marker reaches the scripts' tap handler as that marker: the
    // trigger area around the marker takes no taps.
    manager->DoString("tapped = 'none' RuvuDeRadirevaSceneControl.Lua_RegisterGestureEventHandlers("
                      "function(o) tapped = o and o.name or 'nothing' end, nil, nil)");
    engine::Transform* body = nullptr;  // of the isle's own objects: the town has a "SceneObjs" too
    ASSERT_NE(scenes.GetSceneByName("Scenes_Isle"), nullptr);
    for (engine::SceneObject* root : scenes.GetSceneByName("Scenes_Isle")->Roots())
        if (root->GetName() == "SceneObjs") body = root->GetTransform().FindChildPath("Mark_root/Mark_Volcano/Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(body->Position());
    input.TouchDown(0, {at.x, at.y});
    input.TouchUp(0);
    runtime.Frames(3);
    EXPECT_EQ(Run("return tapped"), "Mark_Volcano");
    manager->DoString("RuvuDeRadirevaSceneControl.Lua_ClearGestureEventHandlers()");
    EXPECT_FALSE(SceneSchedulerNative::Find("/Triggers/Area_Shop")->ActiveInHierarchy());
    EXPECT_NE(module->FindLoaded("scenes_guild.vbdl"), nullptr);

    // The town's bubble templates go as the tour lets them go, with the scenes.
    manager->DoString("S.ClearScene() BubbleInfo.ReleaseAllSubNode()");
    runtime.Frames(3);
    EXPECT_EQ(module->FindLoaded("scenes_town.vbdl"), nullptr);
    // The bubbles' bundle, given back, goes at the first clean-up after its delayed removal.
    runtime.Frames(20, 1.0f);
    module->CheckDelayRemoveAB();
    EXPECT_EQ(module->FindLoaded("ui/bubbles.vbdl"), nullptr);
    EXPECT_EQ(module->LoadedCount(), bundles);
    EXPECT_EQ(runtime.ObjectCount(), objects);
    EXPECT_EQ(engine::AssetRegistry::Count(), assets);
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "[SceneLoad]"));
    EXPECT_EQ(RuvuDeRadirevaSceneControl::Instance(), nullptr);
}

}  // namespace
