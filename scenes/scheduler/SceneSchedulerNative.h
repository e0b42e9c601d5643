#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/world/Routine.h"
#include "scenes/scheduler/SceneGroup.h"
#include "scenes/scheduler/SceneLoadingMgr.h"
#include "shell/ScriptValue.h"
#include "shell/framework/Base.h"

namespace engine {
class SceneObject;
}

// When a switch cleans up memory (the script state's collection, the unused-asset sweep and the
// release of the scene-bound bundle dependencies).
enum class SceneSchedulerGCMode : int32_t {
    FORCE_OR_REQUEST = 0,  // forced (SetForceGC) or requested (NextGotoGC)
    REQUEST_ONLY = 1,      // requested
    TIME_INTERVAL = 2,     // requested, and more than 600 s of real time after the last one
};

// The scripts' own loading work beside a switch: asked once at the start and then every frame
// until it reports done.
class SceneContributor {
  public:
    virtual ~SceneContributor() = default;
    virtual bool IsAlive() const = 0;
    virtual void Dispose() = 0;
    virtual bool IsReady() = 0;
};

// The registry and switch state of the scheduler.
struct SceneSchedulerCore {
    using Callback = std::shared_ptr<shell::ScriptFunction>;
    using Contributor = std::shared_ptr<SceneContributor>;

    // A full clear made the temporary scene active; the next switch unloads it.
    static inline bool tempSceneCreated = false;
    std::map<int32_t, std::shared_ptr<SceneGroup>> groupsByAlias;
    std::map<std::string, std::shared_ptr<SceneRecord>> scenesByName;
    int32_t currentAlias = 0;
    bool isBusy = false;
    std::shared_ptr<SceneGroup> currentGroup = SceneGroup::Empty();
    Callback onLoaded;
    Callback onFinished;
    Contributor contributor;
    float creepProgress = 0;
    float contributorWeight = 0;
    int32_t tickCount = 0;
    float fadeDuration = 0.5f;
    bool needLoading = true;
    bool loadEvenIfCached = false;
    bool forceGC = false;
    bool isInLoading = false;
    bool isGCInThisLoading = false;
};

// Every scene change: scripts register engine scenes under integer aliases and go to an alias.
// The target's scenes load additively beside the loaded ones, which stay loaded with their roots
// hidden (a return needs no loading); a fade or the loading panel covers the switch; a policy by
// device level decides which switches clean up memory. The start-up registers it as the manager
// "SceneScheduler"; its script operations are static and act on that one instance.
class SceneSchedulerNative : public Manager {
  public:
    using Callback = SceneSchedulerCore::Callback;
    using Contributor = SceneSchedulerCore::Contributor;
    static constexpr const char* TempSceneName = "_TEMPSCENE_";
    static constexpr double GCInterval = 600;

    static inline SceneSchedulerGCMode gcMode = SceneSchedulerGCMode::FORCE_OR_REQUEST;
    static inline double lastGCTime = 0;
    static inline bool nextGotoGC = false;

    static SceneSchedulerNative* Instance();
    static bool IsInLoading();
    static bool IsGCInThisLoading();

    static void AddScene(int32_t alias, const std::string& sceneName);
    static void SetMainScene(int32_t alias, const std::string& sceneName);
    static void SetPreloadScene(int32_t alias);
    static void Goto(int32_t alias, Callback onLoaded, Callback onFinished, Contributor contributor,
                     float contributorWeight);
    static bool IsBusy();
    static float GetLoadProgress();
    static void SetFadeDuration(float seconds);
    static void SetNeedLoading(bool needLoading, bool loadEvenIfCached);
    static void SetForceGC(bool force);
    static void NextGotoGC();
    // Unloads every scene and forgets every alias, with the temporary scene active.
    static void ClearScene();
    // Unloads the scenes of one alias; the alias stays registered.
    static void ClearScene(int32_t alias);
    static engine::SceneObject* Find(const std::string& path);

    SceneSchedulerCore& Core() { return core_; }
    const SceneSchedulerCore& Core() const { return core_; }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Routine GotoRoutine(int32_t alias);
    engine::Routine CleanUp();
    void CreepOneFrame();
    bool ContributorReady();
    void ReleaseCallbacks();

    SceneSchedulerCore core_;
};
