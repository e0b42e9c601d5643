#include "scenes/scheduler/SceneSchedulerNative.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "login/panels/FadePanel.h"
#include "login/panels/UI_FadeInOut_Manager.h"
#include "script/ui/PanelManager.h"
#include "support/ShellState.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "ui/root/UIManager.h"

using namespace engine;

namespace {

// A scene with two roots, one named like the application's own objects that a second copy must not
// bring along.
std::string SceneText(const std::string& root) {
    // The named root comes first because the fixture's Root() takes the front of the scene's root
    // list. For Town this gives TownRoot with a child Door, the path the Find tests look up.
    return R"({"format": 1, "roots": [{"name": ")" + root + R"(", "children": [{"name": "Door"}]},
        {"name": "UICanvas"}, {"name": "GameManager"}]})";
}

// A fade panel that finishes each fade when the test says so.
class HeldFadePanel : public FadePanel {
  public:
    // The completion callback is stored instead of run, so a fade stays open until FadingFrame
    // calls it. The log pointer has no default target: Panels::Make sets it before the panel is
    // handed out.
    void FadeIn(float, std::shared_ptr<shell::ScriptFunction>, std::function<void()> a) override {
        log->push_back("fade in");
        pending.push_back(std::move(a));
    }
    void FadeOut(float, std::shared_ptr<shell::ScriptFunction>, std::function<void()> a) override {
        log->push_back("fade out");
        pending.push_back(std::move(a));
    }
    void CloseUI() override { Runtime::Current().Destroy(&Owner()); }
    std::vector<std::string>* log = nullptr;
    std::vector<std::function<void()>> pending;
};

// Panels made at once, or held back until delivered.
class Panels : public ClientFramework::PanelManager::PanelStandIn {
  public:
    explicit Panels(std::vector<std::string>& log) : log(log) {}
    // Without hold the callback runs before CreatePanel returns, so the caller gets its panel
    // inside its own request. With hold the request is only logged and queued, and the caller
    // stays without a panel until DeliverAll.
    void CreatePanel(const std::string& path, bool, std::function<void(SceneObject*)> onCreated) override {
        log.push_back("create " + path);
        if (hold) {
            waiting.push_back({path, std::move(onCreated)});
            return;
        }
        onCreated(Make(path));
    }
    void ClosePanelUI(SceneObject* panel, bool) override {
        log.push_back("close " + panel->GetName());
        Runtime::Current().DestroyNow(panel);
    }
    void DeliverAll() {
        // The queue is moved out before the callbacks run, so a callback that asks for another
        // panel appends to the emptied member and does not disturb this loop.
        auto now = std::move(waiting);
        for (auto& [path, callback] : now)
            callback(Make(path));
    }
    SceneObject* Make(const std::string& path) {
        SceneObject* panel = SceneObject::Create(path);
        // A cover stays in use while the active scene changes beneath it, so the panel is marked
        // to be kept across scenes.
        Runtime::Current().KeepAcrossScenes(*panel);
        // Only the fade panel's path gets a component; a panel of another path is a bare object
        // carrying the path as its name, which is the name ClosePanelUI logs.
        if (path == UI_FadeInOut_Manager::kPanelPath) {
            fade.Reset(panel->Add<HeldFadePanel>());
            fade->log = &log;
        }
        return panel;
    }
    std::vector<std::string>& log;
    bool hold = false;
    std::vector<std::pair<std::string, std::function<void(SceneObject*)>>> waiting;
    // Refers to the newest fade panel without owning it. FadingFrame tests it on each use, since
    // it is empty before the first fade panel is made and the panel can be destroyed by its own
    // CloseUI.
    Handle<HeldFadePanel> fade;
};

// A script callback that logs its name and then runs an optional check at that very moment of the
// switch. Dispose only clears a flag, which lets a test that kept the pointer see whether the
// scheduler has released the callback. The name is logged before the check, so a check that throws
// still leaves its entry.
class Recorder : public shell::ScriptFunction {
  public:
    Recorder(std::string name, std::vector<std::string>& log, std::function<void()> also = nullptr)
        : name(std::move(name)), log(log), also(std::move(also)) {}
    bool IsAlive() const override { return alive; }
    void Dispose() override { alive = false; }
    void Call(const shell::ScriptValues&) override {
        log.push_back(name);
        if (also) also();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> also;
    bool alive = true;
};

// Scripts' share of the loading work, reported as unfinished for a set number of questions. With
// notReadyCalls 3 the counter reads 3, 2, 1 and 0 on successive calls, so the first three answers
// are false and the fourth is true.
class Contributor : public SceneContributor {
  public:
    Contributor(std::vector<std::string>& log, int notReadyCalls) : log(log), left(notReadyCalls) {}
    bool IsAlive() const override { return alive; }
    void Dispose() override { alive = false; }
    bool IsReady() override {
        log.push_back("contributor");
        return left-- <= 0;
    }
    std::vector<std::string>& log;
    int left;
    bool alive = true;
};

class SceneSchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::ResetShellState();
        Log::SetConsoleEnabled(false);
        // The files must exist before the folder is added as a source and a switch asks for them.
        // Home gets a file but no alias in Register.
        for (const char* name : {"Town", "TownSky", "Guild", "Isle", "Home"})
            folder.Write(std::string("scenes/") + name + ".json", SceneText(std::string(name) + "Root"));
        scenes.AddSource(std::make_shared<FolderSceneSource>(folder / "scenes"));
        panels = std::make_shared<Panels>(log);
        ClientFramework::PanelManager::SetStandInForTesting(panels);
        // The UI root lives for the whole run; it is made before anything is counted.
        UIManager::GetInst();
        SceneObject* app = SceneObject::Create("GameManager");
        runtime.KeepAcrossScenes(*app);
        scheduler = app->Add<SceneSchedulerNative>();
        // In this mode only an explicit request cleans up memory, so the switches of the other
        // tests run without a clean-up. The policy test sets the mode itself for each case.
        SceneSchedulerNative::gcMode = SceneSchedulerGCMode::REQUEST_ONLY;
        Register();
    }
    // Kept apart from SetUp because ClearScene forgets the registered scenes, and a test that
    // clears first has to register them again. Alias 1 has two scenes, which shows that a whole
    // group is loaded, shown and hidden together.
    void Register() {
        SceneSchedulerNative::AddScene(1, "Town");
        SceneSchedulerNative::AddScene(1, "TownSky");
        SceneSchedulerNative::SetMainScene(1, "Town");
        SceneSchedulerNative::AddScene(2, "Guild");
        SceneSchedulerNative::SetMainScene(2, "Guild");
        SceneSchedulerNative::AddScene(3, "Isle");
        SceneSchedulerNative::SetMainScene(3, "Isle");
    }
    void TearDown() override {
        ClientFramework::PanelManager::SetStandInForTesting(nullptr);
        runtime.DestroyAllRoots();
        testing_support::ResetShellState();
    }
    // The recorder holds a reference to the fixture's log, so it must not be called once the
    // fixture is gone.
    std::shared_ptr<Recorder> Record(const std::string& name, std::function<void()> also = nullptr) {
        return std::make_shared<Recorder>(name, log, std::move(also));
    }
    // Runs frames until the switch is over, at most n, finishing each fade a frame after it began;
    // then a few more for the cover's hiding, which the switch does not wait for.
    void FinishSwitch(int n = 50) {
        for (int i = 0; i < n && SceneSchedulerNative::IsBusy(); ++i)
            FadingFrame();
        // A fatal assertion leaves only this helper, not the calling test, so the checks after the
        // call still run when a switch hangs.
        ASSERT_FALSE(SceneSchedulerNative::IsBusy());
        for (int i = 0; i < 3; ++i)
            FadingFrame();
    }
    void FadingFrame() {
        runtime.Frame();
        if (HeldFadePanel* fade = panels->fade.Get())
            for (auto pending = std::move(fade->pending); auto& done : pending)
                done();
    }
    // Gives null both for a scene that is not loaded and for one without roots, so callers must
    // test the result.
    SceneObject* Root(const std::string& scene) {
        Scene* s = scenes.GetSceneByName(scene);
        return s && !s->Roots().empty() ? s->Roots().front() : nullptr;
    }
    // Looks at the first root only, and an unloaded scene counts as not shown. Tests that mean
    // hidden but still loaded therefore check IsSceneLoaded as well.
    bool Shown(const std::string& scene) {
        SceneObject* root = Root(scene);
        return root && root->ActiveSelf();
    }
    void Visit(int alias) {
        SceneSchedulerNative::Goto(alias, nullptr, nullptr, nullptr, 0);
        FinishSwitch();
    }

    TempFolder folder;
    // Declared before the scene manager, which is built from it. Members are destroyed in reverse
    // order, so the manager goes first; in the same way the log outlives the panels that refer to
    // it.
    testing_support::TestRuntime runtime;
    SceneManager scenes{runtime};
    LogCapture logs;
    std::vector<std::string> log;
    std::shared_ptr<Panels> panels;
    SceneSchedulerNative* scheduler = nullptr;
};

// Covers the set operations on groups first, then loads one record by itself to check progress,
// hidden roots, path lookup and unloading.
TEST_F(SceneSchedulerTest, GroupsCombineRecordsOnceInOrderAndAverageTheirProgress) {
    auto a = std::make_shared<SceneRecord>("A");
    auto b = std::make_shared<SceneRecord>("B");
    auto c = std::make_shared<SceneRecord>("C");
    SceneGroup first, second;
    first.Add(a);
    first.Add(b);
    // The second Add of the same record must change nothing, or the names below would show A
    // twice.
    first.Add(a);
    second.Add(b);
    second.Add(c);
    auto names = [](const SceneGroup& g) {
        std::string text;
        for (const auto& r : g.Scenes())
            text += r->Name();
        return text;
    };
    // The receiver holds B and C and the argument A and B, yet the result starts with A: the
    // argument's records come first, and B is taken once.
    EXPECT_EQ(names(*second.Union(first, nullptr)), "ABC");
    EXPECT_EQ(names(*first.Intersect(second)), "B");
    EXPECT_EQ(names(*first.SymmetricDifference(second)), "AC");
    // With no scenes there is nothing to average, and an empty group counts as complete rather
    // than as zero.
    EXPECT_FLOAT_EQ(SceneGroup::Empty()->Progress(), 1.0f);
    EXPECT_TRUE(SceneGroup::Empty()->IsAllLoaded());

    // Two scenes, one loaded and one not yet started.
    SceneGroup half;
    auto town = std::make_shared<SceneRecord>("Town");
    half.Add(town);
    half.Add(std::make_shared<SceneRecord>("Guild"));
    // The scheduler merely hosts the routine here; no alias or switch is involved, so nothing
    // shows the scene afterwards.
    scheduler->StartRoutine(SceneRecord::LoadRoutine(town));
    runtime.Frames(3);
    ASSERT_TRUE(town->IsLoaded());
    // One record at 1 and one at 0 average to 0.5.
    EXPECT_FLOAT_EQ(half.Progress(), 0.5f);
    EXPECT_FALSE(half.IsAllLoaded());
    // The new roots are hidden, and the copies of the application's objects are gone.
    ASSERT_EQ(town->GetRoots().size(), 1u);
    EXPECT_EQ(town->GetRoots()[0]->GetName(), "TownRoot");
    EXPECT_FALSE(town->GetRoots()[0]->ActiveSelf());
    SceneObject* found = nullptr;
    // The path is accepted with a leading slash here and without one below.
    EXPECT_TRUE(town->Find("/TownRoot/Door", found));
    EXPECT_EQ(found, &Root("Town")->GetTransform().Child(0)->Owner());
    EXPECT_FALSE(town->Find("TownRoot/Window", found));
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "[SceneSchedulerNative.Find]no this gameObject:TownRoot/Window"));
    town->Unload();
    EXPECT_FALSE(scenes.IsSceneLoaded("Town"));
    EXPECT_FALSE(town->Find("TownRoot", found));
}

// The first switch after a full clear: the loading panel while the empty "Loading" scene is active,
// the scenes loaded, the callbacks in order, the temporary scene gone at the end.
TEST_F(SceneSchedulerTest, SwitchFromTheTemporarySceneShowsTheLoadingPanelAndCallsBackInOrder) {
    SceneSchedulerNative::ClearScene();
    EXPECT_EQ(scenes.ActiveScene().GetName(), SceneSchedulerNative::TempSceneName);
    // The clear dropped the fixture's registrations, so alias 1 is built again; without this Goto
    // would find the alias undefined.
    SceneSchedulerNative::AddScene(1, "Town");
    SceneSchedulerNative::AddScene(1, "TownSky");
    SceneSchedulerNative::SetMainScene(1, "Town");

    // Holding the panel stalls the switch right after Goto, so the state under the cover can be
    // checked before any scene is loaded.
    panels->hold = true;
    // Three refusals mean four questions in all. The expected log shows one before the panel is
    // requested and three after onLoaded.
    auto contributor = std::make_shared<Contributor>(log, 3);
    // Runs between loading and showing: both scenes are in memory, but the main scene's root is
    // still hidden.
    auto onLoaded = Record("onLoaded", [this] {
        EXPECT_TRUE(scenes.IsSceneLoaded("Town") && scenes.IsSceneLoaded("TownSky"));
        EXPECT_FALSE(Shown("Town"));
    });
    // Runs with the new scene shown and active but before the switch is closed, so the current
    // alias is still 0 here and becomes 1 only afterwards.
    auto onFinished = Record("onFinished", [this] {
        EXPECT_TRUE(SceneSchedulerNative::IsBusy());
        EXPECT_EQ(scheduler->Core().currentAlias, 0);
        EXPECT_TRUE(Shown("Town"));
        EXPECT_EQ(scenes.ActiveScene().GetName(), "Town");
    });
    SceneSchedulerNative::Goto(1, onLoaded, onFinished, contributor, 0.5f);
    EXPECT_TRUE(SceneSchedulerNative::IsBusy());
    EXPECT_TRUE(SceneSchedulerNative::IsInLoading());
    EXPECT_EQ(scenes.ActiveScene().GetName(), SceneLoadingMgr::LoadingSceneName);
    // The switch waits for its panel.
    runtime.Frames(3);
    EXPECT_FALSE(scenes.IsSceneLoaded("Town"));
    panels->DeliverAll();
    ASSERT_NE(SceneLoadingMgr::LoadingPanel(), nullptr);
    FinishSwitch();
    EXPECT_EQ(log, (std::vector<std::string>{"contributor", "create UI_Loading_Panel", "onLoaded",
                                             "contributor", "contributor", "contributor",
                                             "close UI_Loading_Panel", "onFinished"}));
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Town");
    EXPECT_FALSE(scenes.IsSceneLoaded(SceneSchedulerNative::TempSceneName));
    EXPECT_FALSE(scenes.IsSceneLoaded(SceneLoadingMgr::LoadingSceneName));
    EXPECT_EQ(SceneLoadingMgr::LoadingPanel(), nullptr);
    EXPECT_TRUE(Shown("Town") && Shown("TownSky"));
    EXPECT_FALSE(SceneSchedulerNative::IsInLoading());
    EXPECT_EQ(scheduler->Core().currentAlias, 1);
    // The callbacks are released at the end; the creeping progress counts the waited frames.
    EXPECT_FALSE(onLoaded->IsAlive() || onFinished->IsAlive() || contributor->IsAlive());
    // The expected creep is 1 - 30/33, about 0.091.
    EXPECT_FLOAT_EQ(scheduler->Core().creepProgress, 1.0f - 30.0f / 33.0f);
    // With the 0.5 given to Goto, the loaded scenes supply a full half and the creep fills 0.091
    // of the other half, about 0.545 together. The value therefore stays below 1 after the switch
    // has ended.
    EXPECT_FLOAT_EQ(SceneSchedulerNative::GetLoadProgress(), 0.5f + 0.5f * (1.0f - 30.0f / 33.0f));
    EXPECT_FALSE(logs.Contains("from-scene"));
}

// A return to a loaded scene loads nothing and shows no cover: it is over before Goto returns.
TEST_F(SceneSchedulerTest, ACachedSwitchHidesAndShowsWithoutLoading) {
    EXPECT_FLOAT_EQ(SceneSchedulerNative::GetLoadProgress(), 1.0f);
    // Both aliases are visited so that their scenes are loaded; the second visit hides the first
    // group but keeps it in memory.
    Visit(1);
    Visit(2);
    EXPECT_FALSE(Shown("Town"));
    EXPECT_TRUE(Shown("Guild"));
    // Drops the entries of the two visits, so the lists below hold only what follows. The log is
    // not cleared again, which is why the later list repeats the first two names.
    log.clear();
    SceneSchedulerNative::Goto(1, Record("onLoaded"), Record("onFinished"), nullptr, 0);
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_EQ(log, (std::vector<std::string>{"onLoaded", "onFinished"}));
    EXPECT_TRUE(Shown("Town") && Shown("TownSky"));
    EXPECT_FALSE(Shown("Guild"));
    EXPECT_TRUE(scenes.IsSceneLoaded("Guild"));
    EXPECT_EQ(scenes.ActiveScene().GetName(), "Town");

    // Asked to keep the cover even then, it fades.
    SceneSchedulerNative::SetNeedLoading(true, true);
    SceneSchedulerNative::Goto(2, nullptr, nullptr, nullptr, 0);
    FinishSwitch();
    EXPECT_EQ(log, (std::vector<std::string>{"onLoaded", "onFinished", "create UI_FadeInOut_Panel", "fade in",
                                             "fade out"}));
    EXPECT_FALSE(UI_FadeInOut_Manager::IsExist());

    // The current alias again: a warning, nothing else.
    SceneSchedulerNative::Goto(2, Record("ignored"), nullptr, nullptr, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[SceneLoad] Scene(2) is the current scene."));
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
}

// A switch asked for during a switch is refused, but its callbacks replace those of the running one.
TEST_F(SceneSchedulerTest, ASwitchAskedForDuringASwitchIsRefusedAndHandsOverItsCallbacks) {
    // A hundred refusals are more than the 50 frames FinishSwitch allows at one question a frame,
    // so the switch ends in time because this contributor is let go.
    auto slow = std::make_shared<Contributor>(log, 100);
    auto firstFinished = Record("first finished");
    SceneSchedulerNative::Goto(1, Record("first loaded"), firstFinished, slow, 0);
    runtime.Frames(4);
    ASSERT_TRUE(SceneSchedulerNative::IsBusy());
    auto secondLoaded = Record("second loaded");
    auto secondFinished = Record("second finished");
    SceneSchedulerNative::Goto(2, secondLoaded, secondFinished, nullptr, 0);
    // The message names scene 0 because the current alias changes only when a switch ends, and
    // alias 1 has not been reached yet.
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "[SceneLoad] Scene(0) is loading... you can NOT go to the specified scene(2)"));
    EXPECT_FALSE(firstFinished->IsAlive());
    EXPECT_FALSE(slow->IsAlive());
    // Without a contributor now, the running switch takes the scripts' work as done.
    FinishSwitch();
    EXPECT_EQ(scheduler->Core().currentAlias, 1);
    EXPECT_FALSE(scenes.IsSceneLoaded("Guild"));
    // The second caller is told of the end once, although the scheduler arrived at alias 1 and not
    // at the alias 2 it had asked for.
    EXPECT_EQ(std::count(log.begin(), log.end(), "second finished"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first finished"), 0);
    EXPECT_FALSE(secondFinished->IsAlive());
}

// A scene no source has and a failing script callback are logged; the switch still ends.
TEST_F(SceneSchedulerTest, AMissingSceneOrAFailingCallbackDoesNotHoldTheSwitch) {
    // The missing scene comes first and is not the main scene, so the test also shows that the
    // load goes on to the next record of the group.
    SceneSchedulerNative::AddScene(5, "Missing");
    SceneSchedulerNative::AddScene(5, "Guild");
    SceneSchedulerNative::SetMainScene(5, "Guild");
    auto failing = Record("onLoaded", [] { throw std::runtime_error("attempt to call a nil value"); });
    SceneSchedulerNative::Goto(5, failing, Record("onFinished"), nullptr, 0);
    FinishSwitch();
    EXPECT_EQ(scheduler->Core().currentAlias, 5);
    EXPECT_TRUE(Shown("Guild"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "onFinished"), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[SceneLoad] onLoaded failed: attempt to call a nil value"));
    // The record stays in the table, marked as not loaded; the lookup itself would throw if it had
    // been removed.
    EXPECT_FALSE(scheduler->Core().scenesByName.at("Missing")->IsLoaded());
}

// Alias 0 is refused because it is the value of the current alias while no scene has been reached.
// Going to an unregistered alias must fail before the busy flag or the cover is set.
TEST_F(SceneSchedulerTest, BadAliasesAreLoggedAndLeaveTheSchedulerIdle) {
    SceneSchedulerNative::AddScene(0, "Town");
    SceneSchedulerNative::AddScene(4, "");
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "[SceneLoad] Invalid argument to add scene. alias=0, sceneName=Town"));
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "[SceneLoad] Invalid argument to add scene. alias=4, sceneName="));
    SceneSchedulerNative::Goto(9, nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[SceneLoad] to-scene(9) is undefined"));
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_FALSE(SceneSchedulerNative::IsInLoading());
}

// Which switches clean up memory, by policy; a request is consumed either way.
TEST_F(SceneSchedulerTest, TheCleanUpPolicyFollowsTheModeAndConsumesRequests) {
    // One row per policy decision. FORCE_OR_REQUEST cleans on either flag, and REQUEST_ONLY
    // ignores force. TIME_INTERVAL refuses at 599 even with both flags set and cleans at 601.
    struct Case {
        SceneSchedulerGCMode mode;
        bool force;
        bool request;
        double sinceLast;
        bool cleans;
    };
    const Case cases[] = {
        {SceneSchedulerGCMode::FORCE_OR_REQUEST, true, false, 0, true},
        {SceneSchedulerGCMode::FORCE_OR_REQUEST, false, true, 0, true},
        {SceneSchedulerGCMode::FORCE_OR_REQUEST, false, false, 0, false},
        {SceneSchedulerGCMode::REQUEST_ONLY, true, false, 0, false},
        {SceneSchedulerGCMode::REQUEST_ONLY, false, true, 0, true},
        {SceneSchedulerGCMode::TIME_INTERVAL, true, true, 599, false},
        {SceneSchedulerGCMode::TIME_INTERVAL, false, true, 601, true},
    };
    int alias = 1;
    for (const Case& c : cases) {
        // Encodes the row in one number for failure output: the last two digits are force and
        // request, so an ending of 11 means both were set.
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.force * 10 + c.request);
        logs.Clear();
        SceneSchedulerNative::gcMode = c.mode;
        SceneSchedulerNative::SetForceGC(c.force);
        // The clock is not advanced; the last clean-up is dated back instead, so 601 reads as that
        // much time gone by.
        SceneSchedulerNative::lastGCTime = runtime.realTime - c.sinceLast;
        if (c.request) SceneSchedulerNative::NextGotoGC();
        bool gcDuringSwitch = false;
        // Steps 2, 3, 1, 2 and so on, so each case goes to an alias other than the current one. A
        // Goto to the current alias would only warn and run no switch.
        alias = alias % 3 + 1;
        // The flag is sampled from inside the loaded callback because it is false again once the
        // switch is over, as the last check of the loop shows.
        SceneSchedulerNative::Goto(
            alias, Record("loaded", [&] { gcDuringSwitch = SceneSchedulerNative::IsGCInThisLoading(); }),
            nullptr, nullptr, 0);
        FinishSwitch();
        EXPECT_EQ(gcDuringSwitch, c.cleans);
        EXPECT_EQ(logs.Contains("[Goto]gc start"), c.cleans);
        EXPECT_EQ(logs.Contains("[Goto]gcc end"), c.cleans);
        // Also holds for the 599 row, where a request was made and no clean-up followed: the
        // request does not carry over to the next switch.
        EXPECT_FALSE(SceneSchedulerNative::nextGotoGC);
        EXPECT_FALSE(SceneSchedulerNative::IsGCInThisLoading());
    }
    // The logs are cleared at the start of each case, so this message can only come from the last
    // one, the 601 row.
    EXPECT_TRUE(logs.Contains("[SceneSchedulerGCMode.TIME_INTERVAL GC]"));
}

TEST_F(SceneSchedulerTest, FindLooksInTheKeptRootsThenEverywhere) {
    Visit(1);
    SceneObject* door = SceneSchedulerNative::Find("/TownRoot/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door, SceneSchedulerNative::Find("TownRoot/Door"));
    EXPECT_EQ(door->GetName(), "Door");
    // This object belongs to no registered scene's kept roots, so finding it proves the wider
    // search that follows the first.
    SceneObject* loose = SceneObject::Create("Loose");
    EXPECT_EQ(SceneSchedulerNative::Find("Loose"), loose);
    EXPECT_EQ(SceneSchedulerNative::Find("Nowhere"), nullptr);
}

// Visiting every scene twice and clearing leaves as many live objects and assets as before.
TEST_F(SceneSchedulerTest, ClearingAfterVisitsReturnsToTheBaseline) {
    // The baseline: a cleared scheduler, with the temporary scene active.
    SceneSchedulerNative::ClearScene();
    Register();
    runtime.Frame();
    const size_t objects = runtime.ObjectCount();
    const size_t assets = AssetRegistry::Count();
    // The first round loads the scenes and the second returns to cached ones, so both kinds of
    // switch are covered by the count.
    for (int round = 0; round < 2; ++round)
        for (int alias : {1, 2, 3})
            Visit(alias);
    EXPECT_FALSE(scenes.IsSceneLoaded(SceneSchedulerNative::TempSceneName));
    // Shows that the visits really left objects behind; otherwise the equal counts below would
    // prove nothing.
    EXPECT_GT(runtime.ObjectCount(), objects);
    SceneSchedulerNative::ClearScene();
    EXPECT_TRUE(scheduler->Core().scenesByName.empty());
    EXPECT_EQ(scheduler->Core().currentAlias, 0);
    // Work left to later frames gets two of them to run before the counts are compared.
    runtime.Frames(2);
    EXPECT_EQ(runtime.ObjectCount(), objects);
    EXPECT_EQ(AssetRegistry::Count(), assets);
}

// A full clear in the middle of a switch stops it and closes its cover.
TEST_F(SceneSchedulerTest, ClearingDuringASwitchStopsItAndClosesThePanel) {
    // The cover is already up when Goto returns, so the clear below strikes before a single frame
    // has run.
    SceneSchedulerNative::Goto(1, Record("onLoaded"), Record("onFinished"), nullptr, 0);
    ASSERT_TRUE(SceneSchedulerNative::IsInLoading());
    SceneSchedulerNative::ClearScene();
    // These frames would let a routine that was still running go on, load Town and call
    // onFinished; the checks below show that none did.
    runtime.Frames(3);
    EXPECT_FALSE(SceneSchedulerNative::IsBusy());
    EXPECT_FALSE(SceneSchedulerNative::IsInLoading());
    EXPECT_EQ(SceneLoadingMgr::LoadingPanel(), nullptr);
    EXPECT_FALSE(scenes.IsSceneLoaded(SceneLoadingMgr::LoadingSceneName));
    EXPECT_FALSE(scenes.IsSceneLoaded("Town"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "onFinished"), 0);
    EXPECT_EQ(scenes.ActiveScene().GetName(), SceneSchedulerNative::TempSceneName);
}

}  // namespace
