/*
 * Checks that start-up registers the shell's managers in a fixed order, whether or not the
 * application object exists beforehand, and covers two neighbouring helpers: delayed activation
 * and attaching components to named objects. SetUp installs fake factories in static tables; a
 * test then creates its scene objects, calls CreateGameManagerObj and reads names and instances
 * back through ManagerFacade and GameFacade. Factories and scene objects must be in place before
 * start-up runs, because it picks them up as it goes. Frames are advanced by hand, so whatever
 * waits for a frame moves on only when a test runs one.
 */
#include "engine/world/Runtime.h"
#include "engine/world/Transform.h"
#include "shell/ManagerNames.h"
#include "shell/framework/AppView.h"
#include "shell/framework/Main.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/framework/MyComponentCtrl.h"
#include "shell/input/InputManager.h"
#include "shell/timers/TimerManager.h"
#include "support/ShellFixture.h"

using ClientFramework::GameManager;

namespace {

// Stand-ins for the managers of higher libraries, one class per registration name.
template <int N>
struct FakeManager : Manager {};

// Records what the registry holds when a module is made during the game manager's creation.
struct ProbeModule : GameModule {
    // Static, because a factory makes the module and the test holds no instance to ask. The
    // contents outlive a test, hence the clear in SetUp.
    static inline std::vector<std::string> seen;
    ProbeModule() {
        // The names are probed in this fixed order, so seen tells which were registered by then,
        // not the order in which they were.
        for (const char* name :
             {"TimeManager", "ResourceManager", "UserInput", "AudioMgr", "DownloadManager"})
            if (GameFacade::Instance().LookupManager(name)) seen.push_back(name);
    }
};

// Four of the eleven names, TimeManager, GameManager, UserInput and DownloadManager, get no
// manager factory here; start-up registers them all the same.
class Boot : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The numbers only make the template arguments differ. Each gives a separate type, so
        // GetAll<FakeManager<5>> cannot count another manager.
        ManagerFactories::Install("LoginManager", ManagerFactoryOf<FakeManager<1>>("LoginManager"));
        ManagerFactories::Install("LuaManager", ManagerFactoryOf<FakeManager<2>>("LuaManager"));
        ManagerFactories::Install("SceneScheduler", ManagerFactoryOf<FakeManager<3>>("SceneSchedulerNative"));
        ManagerFactories::Install("BundleManager", ManagerFactoryOf<FakeManager<4>>("BundleLoadManager"));
        ManagerFactories::Install("PanelManager", ManagerFactoryOf<FakeManager<5>>("PanelManager"));
        ManagerFactories::Install("ResourceManager", ManagerFactoryOf<FakeManager<7>>("ResourceManager"));
        ManagerFactories::Install("AudioMgr", ManagerFactoryOf<FakeManager<10>>("AudioManager"));
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<ProbeModule>(); });
        ProbeModule::seen.clear();
    }
};

// Compared as an ordered list, so moving a name here changes what the tests demand even though the
// same eleven are registered.
const std::vector<std::string> kEleven = {"LoginManager", "LuaManager",  "SceneScheduler",  "BundleManager",
                                          "PanelManager", "TimeManager", "ResourceManager", "GameManager",
                                          "UserInput",    "AudioMgr",    "DownloadManager"};

}  // namespace

// The placed panel manager sits on another object before start-up. It must be taken over as it is:
// found under its name, its object moved beneath the application object, and no second one added.
TEST_F(Boot, StartUpRegistersTheElevenInOrderAndAdoptsAnExistingOne) {
    auto* app = engine::SceneObject::Create(ManagerNames::GameManager);
    // A panel manager the scene author placed elsewhere.
    auto* placed = engine::SceneObject::Create("UIRoot")->Add<FakeManager<5>>();
    auto* host = engine::SceneObject::Create("GlobalGenerator");
    ClientFramework::Main::CreateGameManagerObj();  // the object exists: start-up at once

    EXPECT_EQ(ManagerFacade::RegisteredNames(), kEleven);
    auto& facade = GameFacade::Instance();
    EXPECT_EQ(facade.LookupManager(ManagerNames::PanelManager), placed);
    EXPECT_EQ(placed->GetTransform().Parent(), &app->GetTransform());
    for (const auto& name : kEleven) {
        engine::Component* c = facade.LookupManager(name);
        ASSERT_NE(c, nullptr) << name;
        // The adopted manager stays on its own object, so the owner check leaves it out.
        if (name != "PanelManager") {
            EXPECT_EQ(&c->Owner(), app) << name;
        }
    }
    EXPECT_NE(facade.LookupManager<GameManager>(ManagerNames::GameManager), nullptr);
    EXPECT_NE(facade.LookupManager<ClientFramework::InputManager>(ManagerNames::UserInput), nullptr);
    // A typed lookup of a name held by another class throws instead of giving null, so a wrong
    // type cannot pass for a missing manager.
    EXPECT_THROW(facade.LookupManager<ClientFramework::TimerManager>(ManagerNames::GameManager),
                 engine::Error);
    EXPECT_EQ(app->GetAll<FakeManager<5>>().size(), 0u);  // adopted, none made
    EXPECT_NE(host->Get<AppView>(), nullptr);
    // The modules were made after the first seven managers and before the last three.
    EXPECT_EQ(ProbeModule::seen, (std::vector<std::string>{"TimeManager", "ResourceManager"}));

    // Start-up runs once: the command is gone and nothing is registered twice.
    EXPECT_FALSE(MessageController::Instance().HasCommand("StartUp"));
    // Counted before the repeated start-ups: a component attached twice would show here even if
    // the list of names stayed at eleven.
    size_t components = app->Components().size();
    facade.StartUp();
    ClientFramework::Main::CreateGameManagerObj();
    EXPECT_EQ(ManagerFacade::RegisteredNames().size(), 11u);
    EXPECT_EQ(app->Components().size(), components);
    // A known name returns its instance without attaching anything.
    EXPECT_EQ(facade.RegisterManager<FakeManager<1>>(ManagerNames::LoginManager),
              facade.LookupManager(ManagerNames::LoginManager));
    // The name is held by a FakeManager<1>; asking for it as FakeManager<2> fails rather than
    // replacing the instance.
    EXPECT_THROW(facade.RegisterManager<FakeManager<2>>(ManagerNames::LoginManager), engine::Error);
}

// With the factories cleared, the four names left are those start-up can register without one,
// still in their relative order. A name that is passed over does not stop the later ones.
TEST_F(Boot, NamesWithoutAClassAreLoggedAndPassedOver) {
    ManagerFactories::Clear();
    EXPECT_EQ(GameFacade::Instance().LookupManager(ManagerNames::LuaManager), nullptr);
    engine::SceneObject::Create(ManagerNames::GameManager);
    ClientFramework::Main::CreateGameManagerObj();
    EXPECT_EQ(ManagerFacade::RegisteredNames(),
              (std::vector<std::string>{"TimeManager", "GameManager", "UserInput", "DownloadManager"}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "[StartUpCommand]no LuaManager is installed"));
    EXPECT_FALSE(engine::Runtime::Current().FindActive("GlobalGenerator"));
}

// Here the call itself makes the object with its Main component. Registration comes with the first
// frame, so the list is empty before it and complete after.
TEST_F(Boot, WithoutTheObjectStartUpWaitsForMainToStart) {
    ClientFramework::Main::CreateGameManagerObj();
    EXPECT_TRUE(ManagerFacade::RegisteredNames().empty());
    engine::SceneObject* app = engine::Runtime::Current().FindActive(ManagerNames::GameManager);
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app->Get<ClientFramework::Main>(), nullptr);
    runtime.Frame();
    EXPECT_EQ(ManagerFacade::RegisteredNames(), kEleven);
}

TEST_F(Boot, LazyMainActivatesBothTwoSecondsOfGameTimeLater) {
    auto* skill = engine::SceneObject::Create("Skill");
    auto* gm = engine::SceneObject::Create("GM");
    skill->SetActive(false);
    gm->SetActive(false);
    std::vector<std::string> order;
    struct Watch : engine::Component {
        std::vector<std::string>* order = nullptr;
        void OnEnable() override { order->push_back(Owner().GetName()); }
    };
    // Both objects are already inactive when Watch is added, so OnEnable cannot run before order
    // is set; on an active object it could meet the null pointer.
    skill->Add<Watch>()->order = &order;
    gm->Add<Watch>()->order = &order;
    auto* lazy = engine::SceneObject::Create("Lazy")->Add<LazyMain>();
    lazy->skillObj = skill;
    lazy->gameManager = gm;
    runtime.Frame(0.5f);
    engine::Clock::SetTimeScale(0);
    runtime.Frames(10, 0.5f);  // paused: the wait does not run
    EXPECT_TRUE(order.empty());
    engine::Clock::SetTimeScale(1);
    // The frame that starts the wait does not count towards it: these three give 1.5 s and nothing
    // happens, the next one makes 4 * 0.5 = 2 s.
    runtime.Frames(3, 0.5f);
    EXPECT_TRUE(order.empty());
    runtime.Frame(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"Skill", "GM"}));
}

TEST_F(Boot, AttachCarriesSingletonsOnNamedObjects) {
    struct Single : engine::Component {};
    // Found by name: one object for both calls.
    Single* a = MyComponentCtrl::Attach<Single>("_Dialogue", true);
    Single* b = MyComponentCtrl::Attach<Single>("_Dialogue", true);
    EXPECT_EQ(a, b);
    // Not found by name: a second object of the same name, the record keeps the first.
    auto* parent = engine::SceneObject::Create("Parent");
    Single* first = MyComponentCtrl::Attach<Single>("_Panel", false);
    Single* second = MyComponentCtrl::Attach<Single>("_Panel", false);
    EXPECT_NE(&first->Owner(), &second->Owner());
    EXPECT_EQ(MyComponentCtrl::Recorded("_Panel"), &first->Owner());
    // With a parent and findGlobal false, the parent itself carries it.
    Single* onParent = MyComponentCtrl::Attach<Single>("_Res", false, parent, true, true);
    EXPECT_EQ(&onParent->Owner(), parent);
    // With findGlobal a new carrier goes under the parent.
    Single* child = MyComponentCtrl::Attach<Single>("_Child", true, parent, true);
    EXPECT_EQ(child->GetTransform().Parent(), &parent->GetTransform());
    // Kept across a scene load; the others go with their scene.
    engine::Handle<Single> firstHandle(first);
    auto& next = runtime.CreateScene("Next");
    // Taken before the switch, because ActiveScene() gives the new scene afterwards.
    auto& old = runtime.ActiveScene();
    runtime.SetActiveScene(next);
    runtime.UnloadScene(old);
    // Asked through the handle, since the raw pointer dangles once the scene is unloaded.
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(engine::Runtime::Current().FindActive("Parent"), parent);
    MyComponentCtrl::DestoryAllObj();
    // A frame runs before the lookup, so the test does not demand that the objects vanish within
    // the call.
    runtime.Frame();
    EXPECT_EQ(engine::Runtime::Current().FindActive("Parent"), nullptr);
    EXPECT_EQ(MyComponentCtrl::Recorded("_Res"), nullptr);
    MyComponentCtrl::DestoryObj("_Unknown");  // nothing
}
