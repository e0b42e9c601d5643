/*
 * Drives the registered game modules from the component callbacks and carries the game scripts
 * from their first start to a reset. An update feeds the real-time clock and then the game-time
 * clock through RunSteps, runs the modules' own update, and looks at logout requests last. Scripts
 * start either from OnStart, when resources are already loaded, or a frame after the load begun by
 * Init; the class-wide initialize flag stops a second start. Work that outlives a call holds a
 * Handle to the manager, because the component may be gone by then.
 */
#include "shell/game/GameManager.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/Util.h"

namespace ClientFramework {

using shell::Port;

namespace {
constexpr double kUpdateCheckAfterPause = 600;  // seconds away before the update is checked again
constexpr const char* kLauncherScene = "Scenes_Launcher";
}  // namespace

// Repeats the initial values given in the header, so a changed default has to be changed in both
// places.
void GameManager::ResetClassState() {
    initialize = false;
    LoicFrameTime = 0.05f;
    ExecuteFrameTime = 1.0f / 60;
    isPaused = false;
    timeScale = 1.0f;
}

template <class F>
void GameManager::ForEachModule(F&& f) {
    // A module may register another one on the way; the index walk sees it.
    for (size_t i = 0; i < modules.size(); ++i) {
        // The copied pointer keeps the module alive through the call even if that call replaces it
        // or makes the list reallocate. AddGameModule accepts null, hence the test.
        std::shared_ptr<GameModule> module = modules[i].second;
        if (module) f(*module);
    }
}

void GameManager::OnCreate() {
    // Gives a resume that had no pause before it a sensible starting point: the time away then
    // counts from creation.
    pauseTime = engine::Clock::RealSinceStartup();
    engine::Log::Info("===========> GameManager Awake");
    // Make yields a plain GameModule where no factory is installed, so each name gets an entry and
    // the calling order stays fixed.
    for (const char* name : kModuleNames)
        AddGameModule(name, GameModuleFactories::Make(name));
}

void GameManager::OnStart() {
    // Scripts start before the modules' OnStart; when resources are not loaded yet, the modules
    // start without them.
    if (Port<shell::ResourceManagerPort>::Get().ResourceLoadOk()) StartGameScripts();
    ForEachModule([](GameModule& m) { m.OnStart(); });
}

void GameManager::StartGameScripts() {
    if (initialize) return;
    auto& waiting = Port<shell::WaitingPanelPort>::Get();
    waiting.GetInstance();
    if (Port<shell::ResourceUpdatePort>::Get().ReviewMode()) waiting.SetForceSilentMode(true);
    shell::ILuaManager* lua = GetLuaManager();
    if (!lua) {
        engine::Log::Error("[GameManager]no LuaManager is registered; the game scripts do not start");
        return;
    }
    lua->InitStart();
    Port<shell::WordFilterPort>::Get().Load();
    lua->DoFile("PreLoad");
    lua->DoFile("Base/Game_C");
    Util::CallMethod("Game", "OnInitOK");
    lua->DoFile("Base/EventManager");
    // Set last: a missing Lua manager or a script error leaves it false, and a later call goes
    // through the whole sequence again.
    initialize = true;
}

void GameManager::Init() {
    engine::Runtime::Current().KeepAcrossScenes(Owner());
    engine::TweenDefaults::Init();
    // The load may finish after this component is destroyed; the handle then gives null and the
    // callback does nothing.
    engine::Handle<GameManager> self(this);
    Port<shell::ResourceManagerPort>::Get().LoadResource([self] {
        if (auto* gm = self.Get()) gm->OnResourceBaseLoaded();
    });
    engine::Application::Get().sleepTimeout = -1;  // never dim or sleep
}

namespace {
// A free routine taking the handle by value, so nothing in it touches a destroyed manager after
// the wait.
engine::Routine StartScriptsNextFrame(engine::Handle<GameManager> self) {
    co_await engine::NextFrame();
    if (auto* gm = self.Get()) gm->StartGameScripts();
}
}  // namespace

void GameManager::OnResourceBaseLoaded() {
    StartRoutine(StartScriptsNextFrame(engine::Handle<GameManager>(this)));
}

std::shared_ptr<GameModule> GameManager::FindGameModule(const std::string& name) const {
    for (const auto& [n, m] : modules)
        if (n == name) return m;
    return nullptr;
}

// A name registered with a null module throws as well. The reference carries no ownership: it is
// good only while the module stays registered or someone else holds it.
GameModule& GameManager::GetGameModule(const std::string& name) const {
    auto module = FindGameModule(name);
    if (!module) throw engine::Error("GameManager.GetGameModule: no module is registered as " + name);
    return *module;
}

void GameManager::AddGameModule(const std::string& name, std::shared_ptr<GameModule> module) {
    for (auto& [n, m] : modules)
        if (n == name) {
            // Keeping the place keeps the order in which modules are called.
            m = std::move(module);  // keeps its place
            return;
        }
    modules.emplace_back(name, std::move(module));
}

int32_t GameManager::LogicFrameOf(const char* name) const {
    // The shared pointer returned here ends with this statement, but the list still holds the
    // module, so the raw pointer stays valid. An unregistered name gives null through the cast and
    // so 0.
    auto* timer = dynamic_cast<const ITickTimerModule*>(FindGameModule(name).get());
    return timer ? timer->LogicFrame() : 0;
}

int32_t GameManager::GetLogicFrame() const {
    return LogicFrameOf("NormalScriptTimer");
}

int32_t GameManager::GetBattleLogicFrame() const {
    return LogicFrameOf("ScalableScriptTimer");
}

void GameManager::SetTimeScale(float scale) {
    // A scale the clock refuses (it logs why) is not kept either, so the base scale that
    // cut-scenes return to stays one the clock runs at.
    engine::Clock::SetTimeScale(scale);
    if (engine::Clock::AcceptsTimeScale(scale)) timeScale = scale;
}

namespace {
// Whole steps in a float count of them, saturated (the count of an absurdly long frame).
uint64_t WholeSteps(float steps) {
    constexpr float kMost = 18446744073709551615.0f;  // rounds up to 2^64
    // Converting a float of 2^64 or more to uint64_t is undefined, so such counts are cut to the
    // maximum first.
    return steps >= kMost ? UINT64_MAX : static_cast<uint64_t>(steps);
}
}  // namespace

// For example, at 1/60 a step, a frame of 1.51 seconds holds 90.6 steps: 30 run, 60 become owed
// and about 0.01 seconds remain. A next frame of 0.0167 seconds runs 30 owed steps, finds one new
// whole step with the bound used up, and ends owing 31. With afresh set, the 60 would have been
// dropped.
template <class Call>
void GameManager::RunSteps(float delta, FixedClock& clock, const char* name, bool afresh, Call call) {
    clock.remainder += delta;
    int steps = 0;
    auto step = [&] {
        ++clock.tick;
        ++steps;
        const uint64_t frame = clock.tick;
        ForEachModule([&](GameModule& m) { call(m, frame); });
    };
    // Owed steps leave the remainder alone, since their time was taken out of it when they were
    // counted.
    for (; clock.owed > 0 && steps < kMaxStepsPerFrame; --clock.owed)
        step();
    while (clock.remainder >= ExecuteFrameTime) {
        if (steps == kMaxStepsPerFrame) {
            const float behind = std::floor(clock.remainder / ExecuteFrameTime);
            clock.remainder -= behind * ExecuteFrameTime;
            // Rounding in the float subtraction can leave a tiny negative value or a full step;
            // either would upset the next frame's count, so it becomes zero.
            if (clock.remainder < 0 || clock.remainder >= ExecuteFrameTime) clock.remainder = 0;
            const uint64_t whole = WholeSteps(behind);
            // Told when a clock starts to owe, not at every frame of the catching up.
            if (afresh || clock.owed == 0)
                engine::Log::Warning(engine::Format(
                    "[GameManager]the {0} clock fell {1} steps behind; {2}",
                    {name, whole, afresh ? "they are skipped" : "they follow in the next frames"}));
            // Adds to what is still owed and stops at the maximum instead of wrapping round to a
            // small number.
            if (!afresh) clock.owed = whole > UINT64_MAX - clock.owed ? UINT64_MAX : clock.owed + whole;
            break;
        }
        clock.remainder -= ExecuteFrameTime;
        step();
    }
}

void GameManager::OnUpdate() {
    // The first frame after a resume holds the time away: the clocks start afresh from it.
    const bool afresh = resumed;
    resumed = false;
    // Only whole owed steps are dropped; the fraction in each remainder is carried on.
    if (afresh) unscaled.owed = scaled.owed = 0;
    RunSteps(engine::Clock::UnscaledDelta(), unscaled, "real-time", afresh,
             [](GameModule& m, uint64_t frame) { m.OnUnscaledFixedUpdate(frame); });
    RunSteps(engine::Clock::Delta(), scaled, "game-time", afresh,
             [](GameModule& m, uint64_t frame) { m.OnScaledFixedUpdate(frame); });
    ForEachModule([](GameModule& m) { m.OnUpdate(); });
    if (!isPaused) CarryOutLogoutRequests();
}

void GameManager::CarryOutLogoutRequests() {
    auto& sdk = Port<shell::SdkPort>::Get();
    auto& login = Port<shell::LoginManagerPort>::Get();
    // Each request is cleared before Logout, so a Logout that throws is not repeated by the same
    // request in the next frame. The two are tested separately and can both act in one frame.
    if (sdk.LogoutRequested()) {
        sdk.ResetState();
        login.Logout();
    }
    if (sdk.SecondLogoutRequested()) {
        sdk.ClearSecondLogoutRequest();
        login.Logout();
    }
}

void GameManager::OnLateUpdate() {
    ForEachModule([](GameModule& m) { m.OnLateUpdate(); });
}

void GameManager::OnAppQuit() {
    ForEachModule([](GameModule& m) { m.Close(); });
}

void GameManager::OnDestroy() {
    if (shell::ILuaManager* lua = GetLuaManager()) lua->Close();
    engine::Log::Info("~GameManager was destroyed");
}

void GameManager::OnAppPause(bool paused) {
    engine::Log::Info(std::string("==========> OnApplicationPause ") + (paused ? "True" : "False"));
    isPaused = paused;
    const double now = engine::Clock::RealSinceStartup();
    if (paused) {
        pauseTime = now;
        return;
    }
    resumed = true;
    Port<shell::DeviceToolPort>::Get().ReapplyStoredResolution();
    // Paused at 100 seconds and resumed at 700, elapsed is exactly 600 and the check runs; at 699
    // it does not. In the launcher scene it is passed over however long the pause was.
    const double elapsed = now - pauseTime;
    const std::string scene = engine::Runtime::Current().ActiveScene().GetName();
    if (scene != kLauncherScene && elapsed >= kUpdateCheckAfterPause) {
        Port<shell::LoginManagerPort>::Get().JumpToCheckUpdate();
        engine::Log::Info("==========> LoginManager.Instance.JumpToCheckUpdate()");
    }
    engine::Log::Info("==========> delta " + engine::ToText(elapsed) + ", scene.name " + scene);
}

namespace {
// The handle is asked again after each wait, while the ports and the static flag need no live
// manager. If the manager goes midway, its own steps are skipped and the shared clearing still
// runs to the end.
engine::Routine ResetSequence(engine::Handle<GameManager> self) {
    auto& bundles = Port<shell::BundleModulePort>::Get();
    if (auto* gm = self.Get())
        if (auto* camera = dynamic_cast<ICameraModuleReset*>(gm->FindGameModule("CameraModule").get()))
            camera->ForgetCullingMask();
    while (bundles.IsLoadingAB())
        co_await engine::NextFrame();
    Util::CallMethod("Game", "Clear");
    Port<shell::LanguagePort>::Get().DropCache();
    if (auto& fade = Port<shell::FadePort>::Get(); fade.Exists()) fade.CloseUI();
    // Looked at again because loads begun since the first wait would otherwise still be running
    // when panels are cleared and the bundle module is reset.
    while (bundles.IsLoadingAB())
        co_await engine::NextFrame();
    Port<shell::PanelManagerPort>::Get().Clear();
    co_await engine::NextFrame();
    bundles.AssetBundleModuleReset();
    if (auto* gm = self.Get())
        for (const char* name : {"ScalableScriptTimer", "NormalScriptTimer"})
            if (auto* timer = dynamic_cast<ITickTimerModule*>(gm->FindGameModule(name).get()))
                timer->DropPendingTicks();
    Port<shell::ResourceManagerPort>::Get().Reset();
    co_await engine::NextFrame();
    if (auto* gm = self.Get())
        if (shell::ILuaManager* lua = gm->GetLuaManager()) lua->Close();
    co_await engine::NextFrame();
    Port<shell::WordFilterPort>::Get().Release();
    // Cleared only after Lua was closed, so StartGameScripts cannot pass its guard while this
    // sequence is still clearing up.
    GameManager::initialize = false;
    Port<shell::LoginManagerPort>::Get().ResetRecord();
}
}  // namespace

engine::Routine GameManager::Reset() {
    return ResetSequence(engine::Handle<GameManager>(this));
}

}  // namespace ClientFramework

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kGameManagerRegistered =
    engine::StaticState::Register("GameManager", [] { ClientFramework::GameManager::ResetClassState(); });
}  // namespace
