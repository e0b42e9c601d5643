#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/Routine.h"
#include "shell/framework/Base.h"
#include "shell/game/GameModule.h"

namespace ClientFramework {

// Owns the seven game modules and drives them: every frame, fixed steps of two clocks at 60 steps
// a second (one on real time, one on game time), then the update; the late update after every
// update; Close on quit. Starts the Lua game scripts once, follows the application's pause and
// resume, carries out the SDK's logout requests, and gives the reset sequence that runs before the
// client goes back to the launcher.
class GameManager : public Manager {
  public:
    // The modules, in registration order.
    static constexpr const char* kModuleNames[] = {
        "PoolModule",     "MessageManager",      "RoleController",   "CameraModule",
        "TimelineModule", "ScalableScriptTimer", "NormalScriptTimer"};
    // After a long frame (a stop in a debugger, a slow load) each clock runs at most this many
    // steps in one frame and owes the rest to the following frames, which pay them first, in
    // order. The first frame after a resume holds the time away: it runs the bound, and the
    // steps beyond it and those still owed are dropped.
    static constexpr int kMaxStepsPerFrame = 30;

    // Class-wide state.
    inline static bool initialize = false;             // the Lua game scripts have been started
    inline static float LoicFrameTime = 0.05f;         // offered to scripts only
    inline static float ExecuteFrameTime = 1.0f / 60;  // one fixed step of both clocks
    inline static bool isPaused = false;
    inline static float timeScale = 1.0f;

    // Prepares the running game: kept across scene loads, tween defaults, the resource base loaded
    // and then (a frame later) the game scripts started, the screen never sleeping.
    void Init();
    // The module of that name; engine::Error when none is registered under it.
    GameModule& GetGameModule(const std::string& name) const;
    std::shared_ptr<GameModule> FindGameModule(const std::string& name) const;
    void AddGameModule(const std::string& name, std::shared_ptr<GameModule> module);
    // The logic frame of "NormalScriptTimer" and of "ScalableScriptTimer" (0 while the module is
    // not a tick-timer module).
    int32_t GetLogicFrame() const;
    int32_t GetBattleLogicFrame() const;
    // Stores the scale and sets the engine's time scale; GetTimeScale gives the stored value.
    void SetTimeScale(float scale);
    float GetTimeScale() const { return timeScale; }
    // The reset sequence; the caller runs it to completion (StartRoutine) over several frames.
    engine::Routine Reset();
    // Starts the game scripts once: the Lua manager's InitStart, the word filter, "PreLoad",
    // "Base/Game_C", "Game.OnInitOK", "Base/EventManager". A script error passes to the caller.
    void StartGameScripts();

    const std::vector<std::pair<std::string, std::shared_ptr<GameModule>>>& Modules() const {
        return modules;
    }
    uint64_t UnscaledTick() const { return unscaled.tick; }
    uint64_t ScaledTick() const { return scaled.tick; }
    float UnscaledRemainder() const { return unscaled.remainder; }
    float ScaledRemainder() const { return scaled.remainder; }

    // Back to the class's first state (tests).
    static void ResetClassState();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroy() override;

  private:
    // One fixed-step clock: steps taken, time not yet stepped, whole steps owed by earlier frames.
    struct FixedClock {
        uint64_t tick = 0;
        float remainder = 0;
        uint64_t owed = 0;
    };

    template <class F>
    void ForEachModule(F&& f);
    // Runs the steps owed and those the accumulated time holds on one clock, at most the bound;
    // afresh drops the whole steps beyond it instead of owing them.
    template <class Call>
    void RunSteps(float delta, FixedClock& clock, const char* name, bool afresh, Call call);
    int32_t LogicFrameOf(const char* module) const;
    void OnResourceBaseLoaded();
    void CarryOutLogoutRequests();

    std::vector<std::pair<std::string, std::shared_ptr<GameModule>>> modules;
    double pauseTime = 0;  // real time (monotonic) of the last pause
    FixedClock unscaled;
    FixedClock scaled;
    bool resumed = false;  // the application resumed; the next update starts the clocks afresh
};

}  // namespace ClientFramework
