/*
 * Runs scene switches one at a time. Scripts fill the registry with AddScene, then mark main and
 * preload scenes on the aliases it made; Goto starts GotoRoutine, which may cover the screen,
 * loads what is missing, waits for bundles and the contributor, cleans up if so chosen and shows
 * the target's scenes. Scenes left behind are hidden, not unloaded; the ClearScene functions
 * unload. The state of a switch lives in core_, where the progress and busy queries read it while
 * the routine waits.
 */
#include "scenes/scheduler/SceneSchedulerNative.h"

#include <exception>

#include "device/quality/DeviceTool.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/facade/ResourceManager.h"
#include "scenes/SceneScriptCalls.h"

namespace {

engine::Handle<SceneSchedulerNative>& InstanceSlot() {
    static engine::Handle<SceneSchedulerNative> instance;
    return instance;
}

// OnDestroy clears only the instance slot; the other statics are put back here.
const bool kSchedulerRegistered = engine::StaticState::Register("SceneSchedulerNative", [] {
    InstanceSlot().Reset(nullptr);
    SceneSchedulerNative::gcMode = SceneSchedulerGCMode::FORCE_OR_REQUEST;
    SceneSchedulerNative::lastGCTime = 0;
    SceneSchedulerNative::nextGotoGC = false;
    SceneSchedulerCore::tempSceneCreated = false;
});

std::string Text(int32_t alias) {
    return std::to_string(alias);
}

bool BundlesLoading() {
    AssetBundleModule* module = AssetBundleModule::GetInst();
    return module && module->IsLoadingAB();
}

// A failing script callback is logged and the switch goes on, so that a script error never leaves
// the scheduler busy for the rest of the run.
void CallScript(const SceneSchedulerCore::Callback& callback, const char* what) {
    CallSceneScript(callback, {}, "SceneLoad", what);
}

// Disposes the script object explicitly, whoever else still holds the pointer, and empties the
// slot so that a second call does nothing.
template <class T>
void Release(std::shared_ptr<T>& held) {
    if (!held) return;
    held->Dispose();
    held.reset();
}

SceneSchedulerNative* Expect(const char* operation) {
    SceneSchedulerNative* scheduler = SceneSchedulerNative::Instance();
    if (!scheduler)
        engine::Log::Error(std::string("[SceneLoad] ") + operation + ": there is no scene scheduler");
    return scheduler;
}

}  // namespace

SceneSchedulerNative* SceneSchedulerNative::Instance() {
    return InstanceSlot().Get();
}

bool SceneSchedulerNative::IsInLoading() {
    SceneSchedulerNative* scheduler = Instance();
    return scheduler && scheduler->core_.isInLoading;
}

bool SceneSchedulerNative::IsGCInThisLoading() {
    SceneSchedulerNative* scheduler = Instance();
    return scheduler && scheduler->core_.isGCInThisLoading;
}

// The device's memory level picks the clean-up rule: on High a request also needs the interval to
// have passed, on Middle a request is enough, on Low forceGC alone is enough too. The interval
// first counts from here.
void SceneSchedulerNative::OnCreate() {
    InstanceSlot().Reset(this);
    switch (DeviceTool::MemoryLevel()) {
        case DeviceLevel::High:
            gcMode = SceneSchedulerGCMode::TIME_INTERVAL;
            break;
        case DeviceLevel::Middle:
            gcMode = SceneSchedulerGCMode::REQUEST_ONLY;
            break;
        case DeviceLevel::Low:
            gcMode = SceneSchedulerGCMode::FORCE_OR_REQUEST;
            break;
    }
    lastGCTime = engine::Clock::RealSinceStartup();
}

void SceneSchedulerNative::OnDestroy() {
    // Another scheduler may have taken the slot meanwhile, and the end of this one must not empty
    // it.
    if (InstanceSlot().Get() == this) InstanceSlot().Reset(nullptr);
}

void SceneSchedulerNative::AddScene(int32_t alias, const std::string& sceneName) {
    // 0 is the value of currentAlias for no scene, so it cannot name a group.
    if (alias == 0 || sceneName.empty()) {
        engine::Log::Error("[SceneLoad] Invalid argument to add scene. alias=" + Text(alias) +
                           ", sceneName=" + sceneName);
        return;
    }
    SceneSchedulerNative* scheduler = Expect("AddScene");
    if (!scheduler) return;
    SceneSchedulerCore& core = scheduler->core_;
    // operator[] inserts an empty pointer for a new key, filled on the next line. Records are
    // found by scene name, so two aliases that name the same scene share one record and its loaded
    // state.
    auto& group = core.groupsByAlias[alias];
    if (!group) group = std::make_shared<SceneGroup>();
    auto& record = core.scenesByName[sceneName];
    if (!record) record = std::make_shared<SceneRecord>(sceneName);
    group->Add(record);
}

void SceneSchedulerNative::SetMainScene(int32_t alias, const std::string& sceneName) {
    SceneSchedulerNative* scheduler = Expect("SetMainScene");
    if (!scheduler) return;
    auto it = scheduler->core_.groupsByAlias.find(alias);
    if (it != scheduler->core_.groupsByAlias.end()) it->second->SetMainScene(sceneName);
}

void SceneSchedulerNative::SetPreloadScene(int32_t alias) {
    SceneSchedulerNative* scheduler = Expect("SetPreloadScene");
    if (!scheduler) return;
    auto it = scheduler->core_.groupsByAlias.find(alias);
    if (it != scheduler->core_.groupsByAlias.end()) it->second->SetPreload(true);
}

void SceneSchedulerNative::Goto(int32_t alias, Callback onLoaded, Callback onFinished,
                                Contributor contributor, float contributorWeight) {
    SceneSchedulerNative* scheduler = Expect("Goto");
    if (!scheduler) return;
    SceneSchedulerCore& core = scheduler->core_;
    // A refused call still hands its callbacks to the switch under way.
    Release(core.onLoaded);
    Release(core.onFinished);
    core.onLoaded = std::move(onLoaded);
    core.onFinished = std::move(onFinished);
    Release(core.contributor);
    core.contributor = std::move(contributor);
    core.contributorWeight = contributorWeight;
    if (core.isBusy) {
        engine::Log::Warning("[SceneLoad] Scene(" + Text(core.currentAlias) +
                             ") is loading... you can NOT go to the specified scene(" + Text(alias) + ")");
        return;
    }
    if (alias == core.currentAlias) {
        engine::Log::Warning("[SceneLoad] Scene(" + Text(alias) + ") is the current scene.");
        return;
    }
    scheduler->StartRoutine(scheduler->GotoRoutine(alias));
}

bool SceneSchedulerNative::IsBusy() {
    SceneSchedulerNative* scheduler = Expect("IsBusy");
    return scheduler && scheduler->core_.isBusy;
}

float SceneSchedulerNative::GetLoadProgress() {
    SceneSchedulerNative* scheduler = Expect("GetLoadProgress");
    if (!scheduler) return 0;
    const SceneSchedulerCore& core = scheduler->core_;
    const float w = core.contributorWeight;
    // With a weight of 0.2, all scenes loaded and the creep at 0.5, this gives 0.8 + 0.1 = 0.9.
    // The group is the whole set of the switch, so scenes loaded earlier count as 1 from the
    // start.
    return core.currentGroup->Progress() * (1 - w) + w * core.creepProgress;
}

void SceneSchedulerNative::SetFadeDuration(float seconds) {
    if (SceneSchedulerNative* scheduler = Expect("SetFadeDuration")) scheduler->core_.fadeDuration = seconds;
}

void SceneSchedulerNative::SetNeedLoading(bool needLoading, bool loadEvenIfCached) {
    if (SceneSchedulerNative* scheduler = Expect("SetNeedLoading")) {
        scheduler->core_.needLoading = needLoading;
        scheduler->core_.loadEvenIfCached = loadEvenIfCached;
    }
}

void SceneSchedulerNative::SetForceGC(bool force) {
    if (SceneSchedulerNative* scheduler = Expect("SetForceGC")) scheduler->core_.forceGC = force;
}

void SceneSchedulerNative::NextGotoGC() {
    nextGotoGC = true;
}

void SceneSchedulerNative::ClearScene() {
    SceneSchedulerNative* scheduler = Expect("ClearScene");
    if (!scheduler) return;
    SceneSchedulerCore& core = scheduler->core_;
    SceneSchedulerCore::tempSceneCreated = true;
    engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull();
    engine::Scene* temp = scenes ? scenes->GetSceneByName(TempSceneName) : nullptr;
    if (scenes && !temp) temp = scenes->CreateScene(TempSceneName);
    // The temporary scene becomes active before the records unload, so that an active scene
    // remains when theirs are gone. A failure is only logged and the clearing goes on.
    if (!temp || (&scenes->ActiveScene() != temp && !scenes->SetActiveScene(temp)))
        engine::Log::Error("Fail to create temp scene");
    // Must come before scenesByName is cleared, since destroying a record does not unload its
    // scene.
    for (auto& [name, record] : core.scenesByName)
        record->Unload();
    scheduler->StopAllRoutines();
    SceneLoadingMgr::CloseLoadingPanel();
    // A switch stopped here would otherwise leave its empty loading scene behind and report
    // loading for the rest of the run.
    if (scenes && scenes->IsSceneLoaded(SceneLoadingMgr::LoadingSceneName))
        scenes->UnloadScene(SceneLoadingMgr::LoadingSceneName);
    // A stopped routine does not reach its own end, so the state it would have put back is put
    // back here; currentAlias 0 lets the next switch start without a from-scene.
    core.isInLoading = false;
    core.isGCInThisLoading = false;
    core.scenesByName.clear();
    core.groupsByAlias.clear();
    core.currentAlias = 0;
    core.isBusy = false;
}

// Also unloads records that other groups share. The group and its records stay registered, so a
// later switch can load them again.
void SceneSchedulerNative::ClearScene(int32_t alias) {
    SceneSchedulerNative* scheduler = Expect("ClearScene");
    if (!scheduler) return;
    auto it = scheduler->core_.groupsByAlias.find(alias);
    if (it != scheduler->core_.groupsByAlias.end()) it->second->UnloadAll();
}

engine::SceneObject* SceneSchedulerNative::Find(const std::string& path) {
    if (SceneSchedulerNative* scheduler = Expect("Find")) {
        // Hidden scenes are searched as well, since a record compares the names of its kept roots
        // and not their active state. FindActive is the fallback, also when there is no scheduler.
        for (auto& [name, record] : scheduler->core_.scenesByName) {
            engine::SceneObject* found = nullptr;
            if (record->Find(path, found)) return found;
        }
    }
    return engine::Runtime::Current().FindActive(path);
}

void SceneSchedulerNative::CreepOneFrame() {
    core_.tickCount += 1;
    // Rises quickly, then ever more slowly towards 1: tick 1 gives about 0.03, tick 30 gives 0.5,
    // tick 90 gives 0.75 and tick 270 gives 0.9. This keeps progress moving through a wait of
    // unknown length.
    core_.creepProgress = 1.0f - 30.0f / (static_cast<float>(core_.tickCount) + 30.0f);
}

bool SceneSchedulerNative::ContributorReady() {
    // A copy, so that the object outlives the IsReady call even if core_.contributor is replaced
    // during it. None, or one no longer alive, counts as ready; otherwise a switch could wait for
    // it without end.
    const Contributor contributor = core_.contributor;
    if (!contributor || !contributor->IsAlive()) return true;
    return contributor->IsReady();
}

void SceneSchedulerNative::ReleaseCallbacks() {
    Release(core_.onLoaded);
    Release(core_.onFinished);
    Release(core_.contributor);
}

engine::Routine SceneSchedulerNative::CleanUp() {
    engine::Log::Info("[Goto]gc start");
    if (shell::ILuaManager* lua = GetLuaManager()) lua->LuaGC();
    // The binding keeps its proxies of engine objects weakly, so the collection above has
    // dropped those of destroyed objects; native memory has no managed heap to collect, and the
    // platform keeps no cache of downloaded bundles beside the open ones.
    engine::WaitFor sweep(engine::AssetRegistry::UnloadUnusedAssets());
    co_await sweep;
    ClientFramework::ResourceManager::PreloadLog();
    engine::Log::Info("[Goto]gcc end");
}

engine::Routine SceneSchedulerNative::GotoRoutine(int32_t alias) {
    SceneSchedulerCore& core = core_;
    // 1. Whether this switch cleans up memory.
    core.isGCInThisLoading = false;
    const double now = engine::Clock::RealSinceStartup();
    switch (gcMode) {
        case SceneSchedulerGCMode::TIME_INTERVAL:
            // A request alone is not enough in this mode, and forceGC is not looked at. The
            // comparison is strict: with lastGCTime at 100, now must be past 100 + GCInterval.
            // lastGCTime moves only when the clean-up is granted here.
            if (nextGotoGC && now > lastGCTime + GCInterval) {
                engine::Log::Info("[SceneSchedulerGCMode.TIME_INTERVAL GC]" + engine::ToText(lastGCTime) +
                                  "," + engine::ToText(now));
                core.isGCInThisLoading = true;
                lastGCTime = now;
            }
            break;
        case SceneSchedulerGCMode::REQUEST_ONLY:
            if (nextGotoGC) core.isGCInThisLoading = true;
            break;
        case SceneSchedulerGCMode::FORCE_OR_REQUEST:
            if (core.forceGC || nextGotoGC) core.isGCInThisLoading = true;
            break;
    }

    // 2. The groups.
    auto toIt = core.groupsByAlias.find(alias);
    // This return and the one for the from-scene come before isBusy is set, so an undefined alias
    // leaves the scheduler free for another switch.
    if (toIt == core.groupsByAlias.end()) {
        engine::Log::Error("[SceneLoad] to-scene(" + Text(alias) + ") is undefined");
        co_return;
    }
    // Held by shared pointer, so that the group lasts through the waits below even if the registry
    // changes.
    const std::shared_ptr<SceneGroup> toScene = toIt->second;
    std::shared_ptr<SceneGroup> fromScene = SceneGroup::Empty();
    if (core.currentAlias != 0) {
        auto fromIt = core.groupsByAlias.find(core.currentAlias);
        if (fromIt == core.groupsByAlias.end()) {
            engine::Log::Error("[SceneLoad] from-scene(" + Text(core.currentAlias) + ") is undefined");
            co_return;
        }
        fromScene = fromIt->second;
    }

    // 3. Set-up.
    core.isBusy = true;
    // With from-scene A, B, to-scene B, C and a preload group D, current becomes A, B, C, D. It
    // holds the scenes to hide as well as those to load, and GetLoadProgress reports on all of
    // them.
    std::shared_ptr<SceneGroup> current = toScene->Union(*fromScene, nullptr);
    for (const auto& [otherAlias, group] : core.groupsByAlias)
        if (group->IsPreload() && group != fromScene && group != toScene)
            group->Union(*SceneGroup::Empty(), current);
    core.currentGroup = current;
    const bool isSceneCached = current->IsAllLoaded();
    const bool isContributorCached = ContributorReady();
    // Settled once, before anything loads: cached picks the style of the cover and whether the
    // load step runs, and isContributorCached decides later whether step 8 waits.
    const bool cached = isSceneCached && isContributorCached;
    auto loadingMgr = std::make_shared<SceneLoadingMgr>(cached ? LoadingStyle::Fade : LoadingStyle::Panel,
                                                        core.fadeDuration);
    core.creepProgress = 0;
    core.tickCount = 0;
    core.isInLoading = true;
    // With every scene loaded, a cover is wanted only if loadEvenIfCached is set too; with one
    // missing, core.needLoading alone decides. Bundles still loading force a cover in either case.
    bool needLoading = core.needLoading && !(isSceneCached && !core.loadEvenIfCached);

    // 4-5. The cover comes early when bundles are still loading.
    if (BundlesLoading()) needLoading = true;
    engine::NextFrame frame;
    if (needLoading) {
        engine::Routine show = SceneLoadingMgr::ShowRoutine(loadingMgr);
        co_await show;
    }
    while (BundlesLoading())
        co_await frame;

    // 6. Hide, then load what is missing.
    current->SetActive(false);
    // Loaded records are skipped inside, so when only the contributor is not ready this passes
    // through without loading.
    if (!cached) {
        engine::Routine load = SceneGroup::LoadRoutine(current);
        co_await load;
    }

    // 7. Loaded.
    CallScript(core.onLoaded, "onLoaded");
    if (core.isGCInThisLoading)
        if (AssetBundleModule* module = AssetBundleModule::GetInst()) {
            module->ReleaseDependenceOnChangeScene();
            module->CheckDelayRemoveAB();
        }

    // 8. The scripts' own work.
    if (!isContributorCached) {
        // Each check also advances creepProgress, so that GetLoadProgress moves while the
        // contributor works.
        engine::WaitUntil ready([this] {
            CreepOneFrame();
            return ContributorReady();
        });
        co_await ready;
    }

    // 9. A request is consumed by this switch whether or not it cleans up.
    if (nextGotoGC) {
        co_await frame;
        nextGotoGC = false;
    }
    while (BundlesLoading())
        co_await frame;

    // 11. Clean-up.
    if (core.isGCInThisLoading) {
        engine::Routine cleanUp = CleanUp();
        co_await cleanUp;
    }

    // 12-13. A late cover for bundles that began loading meanwhile.
    if (BundlesLoading() && !needLoading) {
        needLoading = true;
        engine::Routine show = SceneLoadingMgr::ShowRoutine(loadingMgr);
        co_await show;
    }
    while (BundlesLoading()) {
        CreepOneFrame();
        co_await frame;
    }

    // 14. Switch.
    current->SymmetricDifference(*current->Intersect(*toScene))->SetActive(false);
    // With A, B, C, D in current and B, C in the to-scene, the line above hides A and D, and this
    // one shows B and C. D stays loaded but hidden, ready for a later switch.
    toScene->SetActive(true);
    engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull();
    if (SceneRecord* main = toScene->MainScene()) {
        engine::Scene* scene = scenes ? scenes->GetSceneByName(main->Name()) : nullptr;
        if (scene)
            scenes->SetActiveScene(scene);
        else
            engine::Log::Error("[SceneLoad] the main scene(" + main->Name() + ") of scene(" + Text(alias) +
                               ") is not loaded");
    } else {
        // Nothing to make active: the active scene stays as it is.
        engine::Log::Warning("[SceneLoad] Scene(" + Text(alias) + ") has no main scene");
    }
    // Comes after the main scene is made active, so that the temporary one is then no longer the
    // active scene when it is unloaded.
    if (SceneSchedulerCore::tempSceneCreated) {
        if (scenes && scenes->IsSceneLoaded(TempSceneName)) scenes->UnloadScene(TempSceneName);
        SceneSchedulerCore::tempSceneCreated = false;
    }

    // 15. End.
    if (needLoading) StartRoutine(SceneLoadingMgr::HideRoutine(loadingMgr));
    // The hide routine started above is not waited for, so the switch can end while the cover is
    // still going away.
    core.isGCInThisLoading = false;
    core.isInLoading = false;
    CallScript(core.onFinished, "onFinished");
    // This and isBusy change after onFinished, so inside that callback IsBusy still reads true and
    // Goto is refused, while IsInLoading already reads false.
    core.currentAlias = alias;
    core.isBusy = false;
    ReleaseCallbacks();
}
