#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawRules.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Scene.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/pools/PoolCtrl.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "scenes/map/RuvuDeRadirevaSceneControl.h"
#include "scenes/scheduler/SceneSchedulerNative.h"
#include "scenes/town/GameGuildSceneControl.h"
#include "scenes/town/GameTownSceneControl.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "support/BootedScriptFixture.h"
#include "support/TempFolder.h"
#include "tools/packer/BundlePacker.h"
#include "ui/helpers/HexagramMesh.h"
#include "ui/mesh/UICircleImage.h"
#include "ui/root/UIManager.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"
#include "ui/scroll/UIGroupWarpContent.h"
#include "ui/scroll/UIRingWrapContent.h"
#include "ui/text/TextPic.h"
#include "ui/widgets/input/SimpleJoystick.h"

// The file's test types and helpers, apart from its unit's other files.
namespace demo_scenes_test {

std::string ContentFile(const std::string& path) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo content packed as the build packs it, its package read as a phone reads its built-in
// bundles, on a client that has run its start-up: scripts switch between the demo's scenes
// through the registered scheduler.
class DemoScenesTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        engine::PackResult packed =
            engine::BundlePacker::Pack({std::string(CLIENT_SOURCE_DIR) + "/content", out / "out"});
        ASSERT_TRUE(packed.ok) << packed.error;
        auto& app = engine::Application::Get();
        savedStreaming = app.streamingAssetsPath;
        savedData = app.dataPath;
        savedPersistent = app.persistentDataPath;
        app.streamingAssetsPath = out / "out/package/assets";
        app.dataPath = out / "out/package";  // its built-in resources
        app.persistentDataPath = out / "data";
        manifestBundle = engine::AssetBundle::OpenFile(out / "out/package/assets/Android/Android");
        ASSERT_TRUE(manifestBundle);
        // The package's manifest is in place before the module starts, as the resource update
        // leaves it: the module asks for no download of a manifest of its own.
        engine::SceneObject* holder = engine::SceneObject::Create(AssetBundleModule::ObjectName);
        runtime.KeepAcrossScenes(*holder);
        holder->Add<AssetBundleModule>()->SetAssetBundleManifestObject(
            manifestBundle->LoadAsset<engine::BundleManifest>(engine::BundleManifest::kAssetName));
        module = AssetBundleModule::Initialize();
        ASSERT_TRUE(module);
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
        app.dataPath = savedData;
        engine::BuiltInResources::Reset();
        app.persistentDataPath = savedPersistent;
        BootedScriptFixture::TearDown();
    }
    bool Until(const std::function<bool()>& done, int frames = 200) {
        for (int i = 0; i < frames && !done(); ++i)
            runtime.Frame();
        return done();
    }
    bool Switched() {
        return Until([] { return !SceneSchedulerNative::IsBusy(); });
    }
    int Count(const std::string& what) { return std::stoi(Run("return " + what)); }
    // Scripts register the demo's scenes and switch to one (1 the town, 2 the guild hall, 3 the
    // isle map), as the tour does.
    bool Enter(int alias) {
        manager->DoString(
            "S = SceneSchedulerNative\n"
            "for alias, name in ipairs({'Scenes_Town', 'Scenes_Guild', 'Scenes_Isle'}) do\n"
            "    S.AddScene(alias, name) S.SetMainScene(alias, name)\n"
            "end\n"
            "S.Goto(" +
            std::to_string(alias) + ", nil, nil, nil, 0)");
        return Switched();
    }

    TempFolder out;
    engine::SceneManager scenes{runtime};
    engine::InputSystem input{runtime};
    engine::AssetBundle* manifestBundle = nullptr;
    AssetBundleModule* module = nullptr;
    std::string savedStreaming, savedPersistent, savedData;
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
    // A built-in resource, once loaded, stays with the package's file: the material of the town's
    // shadows is one.
    ASSERT_NE(engine::BuiltInResources::Load<engine::Material>(ShadowProjectorModule::kMaterialPath),
              nullptr);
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
                  "local h = c.Lua_GetRandomHeight() return tostring(c ~= nil) .. ' ' .. tostring(h >= 0.5 "
                  "and h <= 1.5)"),
              "true true");
    EXPECT_TRUE(SceneSchedulerNative::Find("/Bounds/PointRT"));
    // The volcano the isle's marker points at is the models bundle's volcano, not a box.
    engine::SceneObject* volcano = SceneSchedulerNative::Find("/Ground/Volcano/Shape");
    ASSERT_NE(volcano, nullptr);
    ASSERT_NE(volcano->Get<engine::MeshFilter>(), nullptr);
    ASSERT_NE(volcano->Get<engine::MeshFilter>()->SharedMesh(), nullptr);
    EXPECT_EQ(volcano->Get<engine::MeshFilter>()->SharedMesh()->GetName(), "Volcano");
    // A player's tap on the volcano's marker reaches the scripts' tap handler as that marker: the
    // trigger area around the marker takes no taps.
    manager->DoString(
        "tapped = 'none' RuvuDeRadirevaSceneControl.Lua_RegisterGestureEventHandlers("
        "function(o) tapped = o and o.name or 'nothing' end, nil, nil)");
    engine::Transform* body = nullptr;  // of the isle's own objects: the town has a "SceneObjs" too
    ASSERT_NE(scenes.GetSceneByName("Scenes_Isle"), nullptr);
    for (engine::SceneObject* root : scenes.GetSceneByName("Scenes_Isle")->Roots())
        if (root->GetName() == "SceneObjs")
            body = root->GetTransform().FindChildPath("Mark_root/Mark_Volcano/Body");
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

    // The town's bubble templates and its shadows' module go as the tour lets them go, with the scenes.
    manager->DoString(
        "S.ClearScene() BubbleInfo.ReleaseAllSubNode() "
        "ZarvoEngine.Object.Destroy(ShadowProjectorModule.GetInstance().sceneObject)");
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

// The guild hall's controller comes with its scene; the demo's script places the player at the
// door and the guild's members about the hall, each with a name plate, and the members walk off
// over the hall's floor. Leaving, the script takes every player away.
TEST_F(DemoScenesTest, TheGuildHallsPlayersStandThereWithNamePlatesAndTheMembersWalk) {
    ASSERT_TRUE(Enter(2));
    GameGuildSceneControl* guild = GameGuildSceneControl::GetInst();
    ASSERT_NE(guild, nullptr);
    engine::SceneObject* root = SceneSchedulerNative::Find("/SceneObjs/DollRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(guild->m_OtherHeroRoot.Get(), &root->GetTransform());

    manager->DoString(ContentFile("Lua_64.vbdl/GuildHall.lua.bytes"));
    manager->DoString("GuildHall.Enter('Alys')");
    EXPECT_TRUE(Until([&] { return Count("GuildHall.NamePlatesShown()") == 4; }, 400))
        << Count("GuildHall.NamePlatesShown()");
    EXPECT_EQ(Run("return S.Find('SceneObjs/DollRoot/OtherPlayer_1_doll').transform.position.z"), "-6");
    manager->DoString("GuildHall.Stroll()");
    EXPECT_TRUE(Until([&] { return Count("GuildHall.Walking()") == 3; })) << Count("GuildHall.Walking()");
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "PlayerDoll["));

    manager->DoString("GuildHall.Leave()");
    runtime.Frames(3);
    for (engine::Transform* doll : root->GetTransform().Children())
        EXPECT_FALSE(doll->Owner().ActiveSelf()) << doll->Owner().GetName();
    EXPECT_EQ(Count("GuildHall.NamePlatesShown()"), 0);
    manager->DoString("S.ClearScene() BubbleInfo.ReleaseAllSubNode()");
    runtime.Frames(3);
}

// The town's characters as the demo's script makes them, on the town loaded through the scheduler:
// the player comes out of the home door while the camera moves from the door to the view over the
// plaza, and the entry's callback comes once; every character darkens the ground under it (where
// its body's shadow falls along the shadows' light), not beside it; the hologram NPC draws its
// hologram pass over its body, the other NPC stays as it was.
TEST_F(DemoScenesTest, TheTownsCharactersEnterCastShadowsAndOneWearsTheHologram) {
    auto& device = engine::Application::Get().device;
    device.screenWidth = 480;
    device.screenHeight = 270;
    ASSERT_TRUE(Enter(1));
    manager->DoString(ContentFile("Lua_64.vbdl/TownSquare.lua.bytes"));
    manager->DoString("entered = 0 TownSquare.Enter('Alys', function() entered = entered + 1 end)");
    GameTownSceneControl* town = GameTownSceneControl::GetInst();
    ASSERT_NE(town, nullptr);
    EXPECT_FALSE(town->CanClick) << "the door is not open yet";
    ASSERT_TRUE(Until([&] { return Count("entered") == 1 && Count("TownSquare.Loaded()") == 3; }, 400));
    runtime.Frames(100);  // two seconds more: one callback only, and the player at the plaza
    EXPECT_EQ(Count("entered"), 1);
    EXPECT_TRUE(town->CanClick);
    EXPECT_EQ(Count("TownSquare.Shadows()"), 3);
    engine::Vector3 at;
    ASSERT_TRUE(town->GetOwnPlayerPos(at));
    const engine::Vector3 plaza =
        SceneSchedulerNative::Find("/SceneObjs/PF_root/PF_Born")->GetTransform().Position();
    EXPECT_LT(engine::Vector3::Distance(at, plaza), 1.5f) << "walked out of the door to the plaza";
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(engine::Vector3::Distance(camera->GetTransform().Position(), {0, 12, -18}), 0.01f);

    // Where each character's body casts its shadow on the ground, and a spot of ground beside it.
    const engine::Vector3 light = SceneSchedulerNative::Find("/Directional_cha")->GetTransform().Forward();
    const engine::Vector3 side = engine::Vector3::Cross(light, engine::Vector3::up).normalized() * 1.5f;
    struct Spot {
        std::string doll;
        engine::Vector3 body, shadow;
    };
    std::vector<Spot> spots;
    for (const char* doll : {"/SceneObjs/Npc_root/Npc_1/Npc_1_doll", "/SceneObjs/Npc_root/Npc_2/Npc_2_doll",
                             "/SceneObjs/DollRoot/OwnPlayer_doll"}) {
        engine::SceneObject* o = SceneSchedulerNative::Find(doll);
        ASSERT_NE(o, nullptr) << doll;
        const engine::Vector3 body = o->GetTransform().Position() + engine::Vector3(0, 1, 0);
        spots.push_back({doll, body, body + light * (body.y / -light.y)});
    }
    using Picture = std::shared_ptr<engine::Texture>;
    // The mean brightness of a 3 x 3 patch around a point of the world, as the screen shows it.
    auto shade = [&](const Picture& screen, const engine::Vector3& world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x), y = device.screenHeight - 1 - static_cast<int>(p.y);
        float sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const engine::Color32 c = screen->GetPixel(x + dx, y + dy);
                sum += (c.r + c.g + c.b) / 3.0f;
            }
        return sum / 9;
    };
    auto blue = [&](const Picture& screen, const engine::Vector3& world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return static_cast<int>(
            screen->GetPixel(static_cast<int>(p.x), device.screenHeight - 1 - static_cast<int>(p.y)).b);
    };
    runtime.Frame();
    const Picture dressed = engine::RenderSystem::Current().ScreenPixels();
    std::vector<float> under, beside;
    std::vector<int> bodies;
    for (const Spot& spot : spots) {
        under.push_back(shade(dressed, spot.shadow));
        beside.push_back(shade(dressed, spot.shadow + side));
        bodies.push_back(blue(dressed, spot.body));
    }
    // The same view without the shadows and the hologram.
    manager->DoString(
        "ShadowProjectorModule.RemoveAllShadowCasterList() "
        "GameTownShaderControl.GetInst():RemoveHologramMaterial("
        "S.Find('SceneObjs/Npc_root/Npc_2/Npc_2_doll'):GetComponent('DollControl').ModelObj)");
    runtime.Frame();
    const Picture plain = engine::RenderSystem::Current().ScreenPixels();
    for (size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(spots[i].doll);
        EXPECT_LT(under[i], 0.75f * shade(plain, spots[i].shadow)) << "the ground under it is darkened";
        EXPECT_NEAR(beside[i], shade(plain, spots[i].shadow + side), 3.0f) << "the ground beside it is not";
    }
    EXPECT_GT(bodies[1], blue(plain, spots[1].body) + 20) << "the hologram pass tints its body";
    EXPECT_NEAR(bodies[0], blue(plain, spots[0].body), 3) << "the other NPC draws as before";

    manager->DoString("TownSquare.Leave() S.ClearScene() BubbleInfo.ReleaseAllSubNode()");
    runtime.Frames(3);
}

// The gallery of UI components: every component its template places comes with its settings and
// references, and the demo's script fills each page as a game fills it.
TEST_F(DemoScenesTest, TheGalleryPlacesEachComponentAndItsScriptFillsEveryPage) {
    ASSERT_TRUE(Enter(1));
    // The UI asset tables, read as the resource facade has them read once the bundles are ready.
    ASSERT_TRUE(UIManager::GetInst()->LoadUIConfig());
    manager->DoString(ContentFile("Lua_UI_64.vbdl/UI_Gallery_Panel.lua.bytes"));
    manager->DoString("UI_Gallery_Panel.Open(function() opened = true end)");
    ASSERT_TRUE(Until([&] { return Run("return opened") == "true"; }));
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "[Template]"));
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Warning, "[Template]"));

    engine::SceneObject* panel = runtime.FindActive("UI_Gallery_Panel");
    ASSERT_NE(panel, nullptr);
    auto at = [&](const char* path) -> engine::SceneObject& {
        engine::Transform* t = panel->GetTransform().FindChildPath(path);
        if (!t) throw std::runtime_error(std::string("no ") + path);
        return t->Owner();
    };

    // The lists: each makes rows only for what is in view, filled by the script.
    EXPECT_EQ(Run("return UI_Gallery_Panel.FillLists()"),
              "grid 60 (24 shown), 3 groups of 15 items, 8 chat lines, ring 10 (6 shown)");
    runtime.Frames(5);
    auto* groups = at("Page_Lists/Groups/List").Get<UIGroupWarpContent>();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->goHeaderPrefab.Get(), &at("Page_Lists/Groups/List/Header"));
    // The list is scrolled past the first group: the second group's header holds the top of the
    // window while its items pass under it.
    GameBase::PoolCtrl* sticky = groups->HeaderNodes().at(1).poolCtrl.Get();
    ASSERT_NE(sticky, nullptr);
    const auto window = at("Page_Lists/Groups/List").Get<engine::RectTransform>()->WorldCorners();
    const auto header = sticky->Owner().Get<engine::RectTransform>()->WorldCorners();
    EXPECT_NEAR(header[1].y, window[1].y, 0.01f * (window[1].y - window[0].y));
    EXPECT_EQ(sticky->Owner().GetTransform().FindChildPath("Text")->Owner().Get<engine::Text>()->GetText(),
              "v Shields (4)");
    // It draws over the item rows passing under it: it comes after each of them.
    std::vector<std::string> after;
    for (engine::Transform* row : sticky->Owner().GetTransform().Parent()->Children())
        if (row->Owner().ActiveSelf() && row->SiblingIndex() > sticky->Owner().GetTransform().SiblingIndex())
            after.push_back(row->Owner().GetName());
    for (const std::string& name : after)
        EXPECT_EQ(name.find("Item"), std::string::npos) << name;
    auto* chat = at("Page_Lists/Chat/List").Get<UIDiffSizeWarpContent>();
    ASSERT_NE(chat, nullptr);
    EXPECT_NE(chat->GetSlotSize(0).y, chat->GetSlotSize(1).y);  // lines of their own heights
    auto* ring = at("Page_Lists/Ring/Viewport").Get<UIRingWrapContent>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->m_Radius, 200);
    EXPECT_EQ(ring->ItemCount(), 10);

    // The widgets, each with its settings from the template.
    EXPECT_EQ(Run("return tostring(UI_Gallery_Panel.ShowPage(2))"), "true");
    EXPECT_EQ(Run("return UI_Gallery_Panel.FillWidgets()"), "3 sparks, 4 more, count-down from 5400 s");
    runtime.Frames(5);
    EXPECT_EQ(Run("return UI_Gallery_Panel.Pictures()"), "2");
    // Each picture shows its icon, named in the text and found through the UI asset tables.
    std::vector<std::string> icons;
    for (const auto& picture : at("Page_Widgets/RichText/Text").Get<TextPic>()->Pictures())
        icons.push_back(picture && picture->GetSprite() ? picture->GetSprite()->GetName() : "none");
    EXPECT_EQ(icons, (std::vector<std::string>{"icon_sword", "icon_shield"}));

    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "[LoadSprite]"));
    EXPECT_NE(at("Page_Widgets/Joystick").Get<Kestrix::SimpleJoystick>(), nullptr);
    EXPECT_EQ(at("Page_Widgets/Joystick").Get<Kestrix::SimpleJoystick>()->Stick.Get(),
              at("Page_Widgets/Joystick/Base/Stick").Get<engine::Image>());
    EXPECT_TRUE(at("Page_Widgets/Effects/Slot_2").GetTransform().Child(0)->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(at("Page_Widgets/Circle/Gauge").Get<UICircleImage>()->FillPercent, 0.7f);
    std::array<float, 6> chart = at("Page_Widgets/Radar/Chart").Get<HexagramMesh>()->Values();
    std::sort(chart.begin(), chart.end());
    EXPECT_EQ(chart, (std::array<float, 6>{0.35f, 0.5f, 0.55f, 0.7f, 0.8f, 0.9f}));
    EXPECT_NE(at("Page_Widgets/Gradient/Mirrored").Get<engine::Image>()->GetSprite(), nullptr);
    EXPECT_EQ(at("Page_Widgets/CountDown/Timer").Get<engine::Text>()->GetText(), "1:30:00");
    // The coloured words fade with their text.
    EXPECT_EQ(Run("return UI_Gallery_Panel.FadeWords(0.6)"), "<color=#ffcc3399>");

    // The carousel stands before the camera, drawn by it, and turns by one card.
    EXPECT_EQ(Run("return tostring(UI_Gallery_Panel.ShowPage(3))"), "true");
    manager->DoString("UI_Gallery_Panel.FillCarousel(function(name) centre = name end)");
    EXPECT_TRUE(Until([&] { return Run("return centre") != "nil"; }));
    EXPECT_EQ(Run("return centre"), "Card_5");
    manager->DoString("UI_Gallery_Panel.Close()");
    runtime.Frames(3);
    EXPECT_EQ(runtime.FindActive("Carousel"), nullptr);
    manager->DoString("S.ClearScene()");
    runtime.Frames(3);
}

// The package's test scenes as the client opens them on their own (--scene), beside a game
// manager whose scripts have started: the test battle's set-up forms both its sides in the demo
// battle's formation (its trainers 1 and 2, the player's critter 101, the enemy's 101 and 102),
// and the dialogue test has its unit previewed under its table name while its dialogue plays in
// the dialogue box.
TEST_F(DemoScenesTest, TheTestScenesShowTheirSubjects) {
    ASSERT_TRUE(Enter(1));
    ASSERT_TRUE(UIManager::GetInst()->LoadUIConfig());
    scenes.AddSource(std::make_shared<engine::FolderSceneSource>(out / "out/package/scenes"));
    for (const char* script :
         {"Lua_64.vbdl/Battle.lua.bytes", "Lua_64.vbdl/Tour.lua.bytes",
          "Lua_UI_64.vbdl/UI_Preview_Panel.lua.bytes", "Lua_UI_64.vbdl/UI_Dialogue_Panel.lua.bytes",
          "Lua_64.vbdl/TestScenes.lua.bytes"})
        manager->DoString(ContentFile(script));
    ClientFramework::GameManager::initialize = true;

    ASSERT_TRUE(scenes.LoadScene("Demo_TestBattle", engine::SceneLoadMode::Additive));
    runtime.Frame();
    manager->DoString("TestScenes.Start()");  // as the scripts' start calls it
    ASSERT_TRUE(Until([&] { return Count("#TestScenes.actors") == 5; }, 400)) << Count("#TestScenes.actors");
    EXPECT_EQ(Run("local out = {}\n"
                  "for _, a in ipairs(TestScenes.actors) do\n"
                  "    local p = a.sceneObject.transform.position\n"
                  "    out[#out + 1] = string.format('%s %g %g', a.sceneObject.name, p.x, p.z)\n"
                  "end\n"
                  "table.sort(out) return table.concat(out, ', ')"),
              "M001(Clone) 0 -9, M001(Clone) 0 9, M002(Clone) -2.5 -4, M002(Clone) -2.5 4, M002(Clone) 0 4");
    scenes.UnloadScene("Demo_TestBattle");

    ASSERT_TRUE(scenes.LoadScene("Demo_Dialogue", engine::SceneLoadMode::Additive));
    ASSERT_TRUE(Until(
        [&] {
            return Run("return UI_Dialogue_Panel.line and UI_Dialogue_Panel.line.text") ==
                   "Is that all you have?";
        },
        400));
    EXPECT_TRUE(logs.Contains("[TestScenes] dialogue 1 with Sproutling"));
    engine::SceneObject* preview = runtime.FindActive("UI_Preview_Panel");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTransform()
                  .FindChildPath("Image_Frame/Text_Name")
                  ->Owner()
                  .Get<engine::Text>()
                  ->GetText(),
              "Sproutling");
    EXPECT_EQ(Run("return UI_Preview_Panel.doll.ModelName"), "M002");
    manager->DoString("UI_Preview_Panel.Close() UI_Dialogue_Panel.Close()");
    scenes.UnloadScene("Demo_Dialogue");
    manager->DoString("S.ClearScene()");
    runtime.Frames(3);
}

// The fountain's spray in the town and the battle's hit sparks draw soft round points added
// over each other: their material's texture is clear at its corner and opaque at its centre.
TEST_F(DemoScenesTest, TheSprayAndTheSparksAreSoftPointsAdded) {
    ASSERT_TRUE(Enter(1));
    engine::SceneObject* spray = SceneSchedulerNative::Find("/Ground/Fountain/Spray");
    ASSERT_NE(spray, nullptr);
    bool opened = false;
    module->LoadAssetBundle("effects.vbdl", "DemoScenesTest", ABReleaseType::RELEASE_NORMAL,
                            [&](LoadedAB*) { opened = true; });
    ASSERT_TRUE(Until([&] { return opened; }));
    std::shared_ptr<engine::Asset> hit = module->LoadAssetBundleSync("effects.vbdl", "BHit_01", "");
    ASSERT_NE(hit, nullptr);
    engine::SceneObject* sparks = engine::Instantiate(*hit);
    ASSERT_NE(sparks, nullptr);
    for (engine::SceneObject* effect : {spray, sparks}) {
        SCOPED_TRACE(effect->GetName());
        auto* renderer = effect->Get<engine::ParticleSystemRenderer>();
        ASSERT_NE(renderer, nullptr);
        const std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(engine::BlendModeOf(material.get(), true), engine::BlendMode::Add);
        const std::shared_ptr<engine::Texture> point = material->MainTexture();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetPixel(0, 0).a, 0);
        EXPECT_GT(point->GetPixel(point->Width() / 2, point->Height() / 2).a, 240);
    }
    runtime.DestroyNow(sparks);
    manager->DoString("S.ClearScene()");
    runtime.Frames(3);
}

// The isle map's pointers sit on a frame around the screen; one on the frame's bottom edge, its
// arrow down, stays above the strip of cells at the bottom of the screen.
TEST_F(DemoScenesTest, TheIsleMapsPointersStayClearOfItsStrip) {
    auto tmpl = engine::Template::FromJson(
        "UI_Isle_Panel", nlohmann::json::parse(ContentFile("ui/panels.vbdl/ui_isle_panel.template.json")));
    ASSERT_TRUE(tmpl);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->Add<engine::Canvas>();
    engine::SceneObject* panel = engine::Instantiate(*tmpl, &canvas->GetTransform());
    ASSERT_NE(panel, nullptr);
    auto corners = [&](const char* path) {
        return panel->GetTransform()
            .FindChildPath(path)
            ->Owner()
            .Get<engine::RectTransform>()
            ->WorldCorners();
    };
    const float centre = panel->GetTransform().FindChildPath("Pointer")->Position().y;
    const float reach = centre - std::min(corners("Pointer/Turn/Arrow")[0].y, corners("Pointer/Dot")[0].y);
    const float edge = panel->GetTransform().FindChildPath("PointerFrame/Bottom")->Position().y;
    EXPECT_GT(edge - reach, corners("CellScroll")[1].y);
}

}  // namespace demo_scenes_test
