/*
 * Drives GameManager through start-up, frames, pauses and its reset, and checks the calls it makes
 * on modules, the Lua manager and the ports. The recording doubles append to one shared CallLog,
 * so a test can compare the order of calls across all of them. SetUp installs ports and factories,
 * Boot creates the object and runs start-up, and the test then moves time with runtime.Frame.
 * Fixed steps come from two clocks, one on real time and one on scaled game time, and each carries
 * its remainder from frame to frame. The expected counts follow from a step of 1/60 s and at most
 * 30 steps per frame.
 */
#include "engine/world/Runtime.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "support/ShellFixture.h"

using ClientFramework::GameManager;

namespace {

// A module that records every call with its name.
struct RecordingModule : GameModule, ICameraModuleReset, ITickTimerModule {
    // In the initialisers the inner name is the parameter and the outer one the member. The log is
    // held by reference, so it has to outlive any call on the module.
    RecordingModule(std::string name, CallLog& log) : name(std::move(name)), log(log) {}
    void OnStart() override { log.Add(name + ".OnStart"); }
    void OnUpdate() override { log.Add(name + ".OnUpdate"); }
    void OnScaledFixedUpdate(uint64_t f) override { log.Add(name + ".Scaled" + std::to_string(f)); }
    void OnUnscaledFixedUpdate(uint64_t f) override { log.Add(name + ".Unscaled" + std::to_string(f)); }
    void OnLateUpdate() override { log.Add(name + ".OnLateUpdate"); }
    void Close() override { log.Add(name + ".Close"); }
    // Every recording module implements both extra interfaces, but the reset test expects this
    // call from CameraModule alone and DropPendingTicks from the two script timers. That shows the
    // manager picks them by name, not by interface.
    void ForgetCullingMask() override { log.Add(name + ".ForgetCullingMask"); }
    int32_t LogicFrame() const override { return 40; }
    void AddTick(int32_t tick) override { log.Add(name + ".AddTick" + std::to_string(tick)); }
    void DropPendingTicks() override { log.Add(name + ".DropPendingTicks"); }
    std::string name;
    CallLog& log;
};

// The Lua manager as the shell sees it, recording its calls.
struct FakeLua : Manager, shell::ILuaManager {
    // Null until Boot sets it after start-up, because the factory makes the object without
    // arguments. The Lua calls must therefore not begin during start-up itself.
    CallLog* log = nullptr;
    void InitStart() override { log->Add("InitStart"); }
    void DoFile(const std::string& f) override { log->Add("DoFile " + f); }
    void DoString(const std::string& s) override { log->Add("DoString " + s); }
    std::optional<shell::ScriptValues> CallScriptFunction(const std::string& n,
                                                          const shell::ScriptValues&) override {
        log->Add("Call " + n);
        return shell::ScriptValues{};
    }
    void LuaGC() override { log->Add("LuaGC"); }
    void Close() override { log->Add("Close"); }
};

// One object stands behind all eleven ports, so their calls land in one log and share one set of
// switches. Method names such as Reset, Load and Clear say nothing about the port, so most entries
// carry its name as a prefix.
struct Ports : shell::ResourceManagerPort,
               shell::BundleModulePort,
               shell::LanguagePort,
               shell::FadePort,
               shell::PanelManagerPort,
               shell::WordFilterPort,
               shell::LoginManagerPort,
               shell::SdkPort,
               shell::DeviceToolPort,
               shell::WaitingPanelPort,
               shell::ResourceUpdatePort {
    CallLog* log = nullptr;
    bool loaded = false;
    int loadingFrames = 0;
    bool review = false;
    bool logout1 = false, logout2 = false;
    std::function<void()> pendingLoad;
    bool ResourceLoadOk() override { return loaded; }
    // With loaded set, the callback runs inside the call. Otherwise it is kept for the test to
    // invoke by hand, and a second request would replace the first.
    void LoadResource(std::function<void()> done) override {
        log->Add("LoadResource");
        if (loaded)
            done();
        else
            pendingLoad = std::move(done);
    }
    void Reset() override { log->Add("Resource.Reset"); }
    // Counts down per call, not per frame: with loadingFrames at 2 it answers true, true, then
    // false from there on.
    bool IsLoadingAB() override {
        if (loadingFrames <= 0) return false;
        --loadingFrames;
        return true;
    }
    void AssetBundleModuleReset() override { log->Add("AssetBundleModuleReset"); }
    void DropCache() override { log->Add("Language.DropCache"); }
    bool Exists() override { return true; }
    void CloseUI() override { log->Add("Fade.CloseUI"); }
    void Clear() override { log->Add("PanelManager.Clear"); }
    void Load() override { log->Add("WordFilter.Load"); }
    void Release() override { log->Add("WordFilter.Release"); }
    void Logout() override { log->Add("Logout"); }
    void JumpToCheckUpdate() override { log->Add("JumpToCheckUpdate"); }
    void ResetRecord() override { log->Add("ResetRecord"); }
    bool LogoutRequested() override { return logout1; }
    bool SecondLogoutRequested() override { return logout2; }
    // Clears both requests, whereas ClearSecondLogoutRequest leaves the first standing.
    void ResetState() override { logout1 = logout2 = false; }
    void ClearSecondLogoutRequest() override { logout2 = false; }
    void ReapplyStoredResolution() override { log->Add("ReapplyStoredResolution"); }
    shell::ScriptValue GetInstance() override {
        log->Add("Waiting.GetInstance");
        return {};
    }
    void SetForceSilentMode(bool on) override {
        log->Add(std::string("Waiting.ForceSilent ") + (on ? "on" : "off"));
    }
    bool ReviewMode() override { return review; }
};

// The factories and ports installed here must be in place before Boot, since the modules are made
// while the game manager is created.
class GameManagerTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ports = std::make_shared<Ports>();
        ports->log = &log;
        using namespace shell;
        Port<ResourceManagerPort>::Set(ports);
        Port<BundleModulePort>::Set(ports);
        Port<LanguagePort>::Set(ports);
        Port<FadePort>::Set(ports);
        Port<PanelManagerPort>::Set(ports);
        Port<WordFilterPort>::Set(ports);
        Port<LoginManagerPort>::Set(ports);
        Port<SdkPort>::Set(ports);
        Port<DeviceToolPort>::Set(ports);
        Port<WaitingPanelPort>::Set(ports);
        Port<ResourceUpdatePort>::Set(ports);
        for (const char* name : GameManager::kModuleNames) {
            std::string n = name;
            // The lambda copies n, since it runs after the loop has moved on, and captures this to
            // reach the log, so it is only usable while the fixture lives.
            GameModuleFactories::Install(n, [this, n] { return std::make_shared<RecordingModule>(n, log); });
        }
        ManagerFactories::Install(ManagerNames::LuaManager, ManagerFactoryOf<FakeLua>("LuaManager"));
    }
    // The start-up on an application object; the game manager's start runs in the first frame.
    GameManager& Boot() {
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().StartUp();
        // Start-up has just made the Lua manager, and this is the first chance to give it the log
        // before a frame makes it record something.
        GameFacade::Instance().LookupManager<FakeLua>(ManagerNames::LuaManager)->log = &log;
        return *GameFacade::Instance().LookupManager<GameManager>(ManagerNames::GameManager);
    }
    // The calls of one kind, in order.
    std::vector<std::string> Calls(const std::string& fragment) const {
        // Matches a fragment anywhere in the entry, with case. The leading dot in a fragment such
        // as ".Close" keeps module calls and leaves out the Lua manager's plain "Close".
        std::vector<std::string> out;
        for (const auto& c : log.calls)
            if (c.find(fragment) != std::string::npos) out.push_back(c);
        return out;
    }
    // Builds the expected list from kModuleNames, so the order of that table is also the order the
    // tests demand.
    std::vector<std::string> ForEveryModule(const std::string& call) const {
        std::vector<std::string> out;
        for (const char* name : GameManager::kModuleNames)
            out.push_back(std::string(name) + "." + call);
        return out;
    }

    CallLog log;
    std::shared_ptr<Ports> ports;
};

}  // namespace

TEST_F(GameManagerTest, ModulesInRegistrationOrderForEveryHook) {
    GameManager& gm = Boot();
    ASSERT_EQ(gm.Modules().size(), 7u);
    EXPECT_EQ(gm.Modules().front().first, "PoolModule");
    EXPECT_EQ(gm.Modules().back().first, "NormalScriptTimer");
    EXPECT_TRUE(logs.Contains("===========> GameManager Awake"));
    // A frame of exactly one step, so both clocks take step 1 and each hook is expected once per
    // module.
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(Calls(".OnStart"), ForEveryModule("OnStart"));
    EXPECT_EQ(Calls(".Unscaled"), ForEveryModule("Unscaled1"));
    EXPECT_EQ(Calls(".Scaled"), ForEveryModule("Scaled1"));
    EXPECT_EQ(Calls(".OnUpdate"), ForEveryModule("OnUpdate"));
    EXPECT_EQ(Calls(".OnLateUpdate"), ForEveryModule("OnLateUpdate"));
    // Within a frame: real-time steps, game-time steps, updates; late updates after them all.
    auto first = [&](const std::string& call) {
        // A call that was not logged gives the size of the log, so a missing earlier call fails
        // the comparisons below instead of passing as first.
        return std::find(log.calls.begin(), log.calls.end(), call) - log.calls.begin();
    };
    // Compares the last module of one phase with the first module of the next. As the order within
    // a phase was checked above, this shows that a whole phase ends before the next begins.
    EXPECT_LT(first("NormalScriptTimer.Unscaled1"), first("PoolModule.Scaled1"));
    EXPECT_LT(first("NormalScriptTimer.Scaled1"), first("PoolModule.OnUpdate"));
    EXPECT_LT(first("NormalScriptTimer.OnUpdate"), first("PoolModule.OnLateUpdate"));
    runtime.Quit();
    EXPECT_EQ(Calls(".Close"), ForEveryModule("Close"));
    // Replacing a module keeps its place; an unknown name fails.
    auto replacement = std::make_shared<GameModule>();
    // RoleController is third in the list, hence index 2 in the next check.
    gm.AddGameModule("RoleController", replacement);
    EXPECT_EQ(gm.Modules()[2].second, replacement);
    EXPECT_THROW(gm.GetGameModule("Nope"), engine::Error);
    EXPECT_EQ(gm.GetLogicFrame(), 40);
}

TEST_F(GameManagerTest, FixedStepsCarryTheirRemainder) {
    GameManager& gm = Boot();
    struct Case {
        float dt;
        float scale;
        uint64_t unscaled, scaled;  // steps taken so far
    } cases[] = {
        {1.0f / 60, 1, 1, 1},  // exactly one step of each clock
        {0.01f, 1, 1, 1},      // none; 0.01 carried
        {0.01f, 1, 2, 2},      // 0.02 now holds one step
        {0.05f, 0, 5, 2},      // time scale 0: no game-time steps, real time goes on
        {0.05f, 2, 8, 8},      // time scale 2: twice as many game-time steps
    };
    for (const Case& c : cases) {
        engine::Clock::SetTimeScale(c.scale);
        runtime.Frame(c.dt);
        EXPECT_EQ(gm.UnscaledTick(), c.unscaled) << c.dt;
        EXPECT_EQ(gm.ScaledTick(), c.scaled) << c.dt;
    }
    // The steps of a module carry the clock's step numbers.
    EXPECT_EQ(Calls("NormalScriptTimer.Unscaled").back(), "NormalScriptTimer.Unscaled8");
}

// On paper 0.05 s is three steps of 1/60 s, but in float the time left after two falls just short
// of a full step. The remainder must lie within 1e-5 below the step, and the extra millisecond
// then completes the third.
TEST_F(GameManagerTest, FiftyMillisecondsGiveTwoStepsInSinglePrecision) {
    GameManager& gm = Boot();
    runtime.Frame(0.05f);
    EXPECT_EQ(gm.UnscaledTick(), 2u);
    EXPECT_LT(gm.UnscaledRemainder(), GameManager::ExecuteFrameTime);
    EXPECT_GT(gm.UnscaledRemainder(), GameManager::ExecuteFrameTime - 1e-5f);
    runtime.Frame(0.001f);  // the third step falls into the next frame
    EXPECT_EQ(gm.UnscaledTick(), 3u);
}

// Frames of these lengths give each clock these numbers of steps; the sums stay clear of a step
// boundary by half a step, so single-precision rounding cannot move a step.
struct CarryCase {
    const char* name;
    std::vector<float> frames;
    std::vector<int> steps;
    // GoogleTest finds this function through the argument's type and prints the name instead of
    // the raw bytes of the case.
    friend void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }
};

class GameManagerCarryTest : public GameManagerTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(GameManagerCarryTest, ALongFrameCarriesItsStepsToTheFollowingFrames) {
    const CarryCase& c = GetParam();
    // The two lists are read with one index, so a shorter steps list would be read past its end.
    ASSERT_EQ(c.frames.size(), c.steps.size());
    GameManager& gm = Boot();
    uint64_t total = 0;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        runtime.Frame(c.frames[i]);
        // The list gives steps per frame, while the ticks count from the beginning, so the sums
        // are compared.
        total += static_cast<uint64_t>(c.steps[i]);
        EXPECT_EQ(gm.UnscaledTick(), total) << "frame " << i;
        EXPECT_EQ(gm.ScaledTick(), total) << "frame " << i;
    }
    // Every step of the time, each once, numbered in order, all modules in turn.
    for (const std::string kind : {"Unscaled", "Scaled"}) {
        // Comparing the full list catches a step that is lost, repeated or numbered wrongly, and
        // one in which a module is left out, which the tick counts alone would not show.
        std::vector<std::string> expected;
        for (uint64_t n = 1; n <= total; ++n)
            for (const std::string& call : ForEveryModule(kind + std::to_string(n)))
                expected.push_back(call);
        EXPECT_EQ(Calls("." + kind), expected) << kind;
    }
    // Long frames only postpone steps here; the warning belongs to time that is dropped.
    EXPECT_FALSE(logs.Contains("they are skipped"));
}

std::vector<CarryCase> CarryCases() {
    constexpr int kMost = GameManager::kMaxStepsPerFrame;
    const float step = 1.0f / 60;
    const float half = step / 2;
    // Ten seconds are 600 steps, which take 20 frames at 30 steps each. The 21st frame has nothing
    // left but the half step and takes none.
    CarryCase tenSeconds{"TenSecondsThenFramesWithoutTime", std::vector<float>(21, 0.0f),
                         std::vector<int>(21, kMost)};
    tenSeconds.frames[0] = 10.0f + half;  // 600 steps and a half
    tenSeconds.steps[20] = 0;
    // In units of a step, the second case begins with 60.5: it runs 30 and keeps 30.5. The next
    // frame makes 31.5, runs 30 and keeps 1.5; then 2.5 gives 2, and the last two frames, at 1.5
    // each, give 1. In the third case the second long frame raises 30.5 to 90.5, so three more
    // frames run 30 before only the half step is left.
    return {
        tenSeconds,
        {"ASecondThenFramesOfAStep", {1.0f + half, step, step, step, step}, {kMost, kMost, 2, 1, 1}},
        {"TwoLongFramesInARow", {1.0f + half, 1.0f, 0, 0, 0}, {kMost, kMost, kMost, kMost, 0}},
    };
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Carry, GameManagerCarryTest, ::testing::ValuesIn(CarryCases()),
                         [](const ::testing::TestParamInfo<CarryCase>& info) {
                             return std::string(info.param.name);
                         });

// Unlike a long frame, a pause ends the debt. Two frames run 30 steps each, leaving 540 of the 600
// owed; the frame after the resume runs 30 more, and the rest is dropped with a warning.
TEST_F(GameManagerTest, AResumeStartsTheClocksAfresh) {
    GameManager& gm = Boot();
    runtime.Frame(10.0f + 0.005f);  // 570 steps left over
    runtime.Frame(0);
    EXPECT_EQ(gm.UnscaledTick(), 60u);
    runtime.SendAppPause(true);
    // Real time is moved by hand while the application is paused; the frame after the resume then
    // reports the same 700 seconds as its length.
    runtime.realTime += 700;
    runtime.SendAppPause(false);
    // The frame holding the pause runs the bound and keeps nothing of that time or of the steps
    // still owed from before it.
    runtime.Frame(700.0f);
    EXPECT_EQ(gm.UnscaledTick(), 90u);
    EXPECT_EQ(gm.ScaledTick(), 90u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "they are skipped"));
    // A frame without time would run further steps if any were still owed. The one after it adds a
    // single step, so the clocks count normally again.
    runtime.Frame(0);
    EXPECT_EQ(gm.UnscaledTick(), 90u);
    runtime.Frame(GameManager::ExecuteFrameTime);
    EXPECT_EQ(gm.UnscaledTick(), 91u);
    EXPECT_EQ(gm.ScaledTick(), 91u);
    EXPECT_LT(gm.UnscaledRemainder(), GameManager::ExecuteFrameTime);
}

// Ready resources alone do not start the scripts within the callback: InitStart is still missing
// right after it and comes with the next frame.
TEST_F(GameManagerTest, ScriptsStartOnceTheResourceBaseIsLoaded) {
    GameManager& gm = Boot();
    runtime.Frame();  // start: resources not loaded, so no scripts
    EXPECT_FALSE(log.Has("InitStart"));
    EXPECT_FALSE(GameManager::initialize);
    gm.Init();
    EXPECT_TRUE(log.Has("LoadResource"));
    EXPECT_EQ(engine::Application::Get().sleepTimeout, -1);
    ports->loaded = true;
    ports->pendingLoad();  // the resource base reports ready
    EXPECT_FALSE(log.Has("InitStart"));
    runtime.Frame();  // one frame later
    const std::vector<std::string> scripts = {
        "Waiting.GetInstance", "InitStart",          "WordFilter.Load",         "DoFile PreLoad",
        "DoFile Base/Game_C",  "Call Game.OnInitOK", "DoFile Base/EventManager"};
    std::vector<std::string> seen;
    // Keeps only the script calls, since module hooks from the same frames are mixed into the log.
    for (const auto& c : log.calls)
        if (std::find(scripts.begin(), scripts.end(), c) != scripts.end()) seen.push_back(c);
    EXPECT_EQ(seen, scripts);
    EXPECT_TRUE(GameManager::initialize);
    // Init again: the scripts are not started twice.
    gm.Init();
    // With loaded set, the second Init could have its callback run at once, so two frames are
    // given for a second start to show itself.
    runtime.Frames(2);
    EXPECT_EQ(Calls("InitStart").size(), 1u);
}

// Resources are ready before the first frame, so the scripts start without a call to Init and
// finish before the first module's OnStart. Review mode also switches the waiting panel to silent.
TEST_F(GameManagerTest, StartWithTheResourcesLoadedStartsTheScriptsFirst) {
    ports->loaded = true;
    ports->review = true;
    Boot();
    runtime.Frame();
    EXPECT_TRUE(GameManager::initialize);
    EXPECT_TRUE(log.Has("Waiting.ForceSilent on"));
    auto at = [&](const std::string& call) { return std::find(log.calls.begin(), log.calls.end(), call); };
    // A missing call gives the end iterator, so the check fails if the script call was never made.
    EXPECT_LT(at("DoFile Base/EventManager"), at("PoolModule.OnStart"));
}

TEST_F(GameManagerTest, ResetRunsItsStepsAcrossFramesWithItsWaits) {
    GameManager& gm = Boot();
    // Set before the first frame so that the scripts start in it; the reset is tested from an
    // initialised state.
    ports->loaded = true;
    runtime.Frame();
    ASSERT_TRUE(GameManager::initialize);
    log.calls.clear();
    ports->loadingFrames = 2;  // bundles load for two more checks
    // Reset only hands back a routine. It runs on a separate object here, not on the game manager
    // being reset.
    auto* runner = engine::SceneObject::Create("Login")->Add<engine::Component>();
    runner->StartRoutine(gm.Reset());
    std::vector<std::vector<std::string>> frames;
    // Takes what was logged since the last call and empties the log, so each group belongs to one
    // frame. Module hooks are dropped by their fragments; both spellings are needed, because
    // "Unscaled" has a small s and does not contain "Scaled".
    auto resetCalls = [&] {
        std::vector<std::string> out;
        for (const auto& c : log.calls)
            if (c.find(".On") == std::string::npos && c.find("Scaled") == std::string::npos &&
                c.find("Unscaled") == std::string::npos)
                out.push_back(c);
        log.calls.clear();
        return out;
    };
    // Taken before any frame: the routine runs up to its first wait as soon as it is started.
    frames.push_back(resetCalls());
    for (int i = 0; i < 8; ++i) {
        runtime.Frame();
        frames.push_back(resetCalls());
    }
    // Nine groups, one from the start and eight from the frames. The empty second group is the
    // wait for the bundles; the teardown goes on once IsLoadingAB answers false. The three empty
    // groups at the end show that nothing runs after the last step.
    const std::vector<std::vector<std::string>> expected = {
        {"CameraModule.ForgetCullingMask"},
        {},
        {"Call Game.Clear", "Language.DropCache", "Fade.CloseUI", "PanelManager.Clear"},
        {"AssetBundleModuleReset", "ScalableScriptTimer.DropPendingTicks",
         "NormalScriptTimer.DropPendingTicks", "Resource.Reset"},
        {"Close"},
        {"WordFilter.Release", "ResetRecord"},
        {},
        {},
        {},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(GameManager::initialize);
    EXPECT_EQ(gm.Modules().size(), 7u);  // the modules stay
}

// The limit of 600 seconds is inclusive: 599 does not trigger the check and 600 does. In
// Scenes_Launcher even 900 does not.
TEST_F(GameManagerTest, ResumeAfterTenMinutesOutsideTheLauncherChecksForUpdates) {
    Boot();
    runtime.Frame();
    struct Case {
        const char* scene;
        double away;
        bool check;
    } cases[] = {{"Scenes_Login", 599, false}, {"Scenes_Login", 600, true}, {"Scenes_Launcher", 900, false}};
    for (const Case& c : cases) {
        log.calls.clear();
        // Renaming the active scene is enough, since the decision goes by its name.
        runtime.ActiveScene().SetName(c.scene);
        runtime.SendAppPause(true);
        EXPECT_TRUE(GameManager::isPaused);
        runtime.realTime += c.away;
        runtime.SendAppPause(false);
        EXPECT_EQ(log.Has("JumpToCheckUpdate"), c.check) << c.away;
        // Expected in all three cases, so the resolution is restored whether or not an update
        // check follows.
        EXPECT_TRUE(log.Has("ReapplyStoredResolution"));
        EXPECT_TRUE(logs.Contains("==========> delta " + engine::ToText(c.away) + ", scene.name " + c.scene));
    }
    EXPECT_TRUE(logs.Contains("==========> OnApplicationPause True"));
    EXPECT_TRUE(logs.Contains("==========> LoginManager.Instance.JumpToCheckUpdate()"));
}

// A request made during a pause is held, not lost: two paused frames produce no logout, and the
// first frame after the resume produces one and clears the request.
TEST_F(GameManagerTest, SdkLogoutRequestsWaitForTheResume) {
    Boot();
    runtime.Frame();
    ports->logout1 = ports->logout2 = true;
    runtime.Frame();
    EXPECT_EQ(Calls("Logout").size(), 1u);  // the bridge's reset clears the second request too
    log.calls.clear();
    runtime.SendAppPause(true);
    ports->logout2 = true;
    runtime.Frames(2);
    EXPECT_FALSE(log.Has("Logout"));
    runtime.SendAppPause(false);
    runtime.Frame();
    EXPECT_EQ(Calls("Logout").size(), 1u);
    EXPECT_FALSE(ports->logout2);
}

// The getter returns the value last given to the game manager, even after the clock was changed
// elsewhere, and reading it does not write that value back to the clock.
TEST_F(GameManagerTest, TimeScaleReadsTheStoredValue) {
    GameManager& gm = Boot();
    gm.SetTimeScale(0.5f);
    engine::Clock::SetTimeScale(2);
    EXPECT_EQ(gm.GetTimeScale(), 0.5f);
    EXPECT_EQ(engine::Clock::TimeScale(), 2.0f);
}
