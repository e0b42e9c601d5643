#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/world/Clock.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"

namespace engine {

// The phases of one frame, in order. Modules of the layer hook into them (web polling and
// asynchronous operations in Input, tweens and animation in TimeDriven, the canvas and camera
// passes in Render, scene loads in Destroy).
enum class FramePhase {
    Clock,
    Input,
    FixedStep,
    Start,
    Update,
    Routines,
    TimeDriven,
    LateUpdate,
    Render,
    EndOfFrame,
    Destroy
};

// Where a phase hook runs: before the phase's own work or after it. Hooks of a fixed step run in
// every step, around that step's fixed-step hooks.
enum class HookAt { BeforeWork, AfterWork };

// The frame loop and the world it runs: scenes, objects, components, routines, delayed calls.
// One runtime is current at a time (the newest alive); everything runs on the main thread.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Runs one frame whose unscaled length is dt seconds.
    void RunFrame(float dt);
    void RunFrames(int frames, float dt);
    FramePhase Phase() const { return phase_; }
    bool InFrame() const { return inFrame_; }

    ClockState& GetClock() { return clock_; }
    const ClockState& GetClock() const { return clock_; }
    // The monotonic source behind real time since start-up (seconds); tests inject a manual one.
    void SetRealTimeSource(std::function<double()> source) { clock_.realTime = std::move(source); }

    // Hooks of other modules into a phase, run in (order, addition) order before or after the
    // phase's own work (the Render phase's own work is the GUI pass).
    int AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0,
                     HookAt at = HookAt::BeforeWork);
    void RemovePhaseHook(int id);

    // Scenes.
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // The loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> LoadedScenes() const;
    Scene& CreateScene(const std::string& name);
    void SetActiveScene(Scene& scene);
    // Destroys the scene's objects now and removes it; the last ordinary scene cannot go (false).
    bool UnloadScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    // Marks an object's root to be kept across single scene loads.
    void KeepAcrossScenes(SceneObject& object);

    // Brings freshly built trees to life as one batch (instantiation, scene loads): each root's own
    // active flag is set, then the create and enable hooks of every component of the trees run by
    // execution order, then hierarchy pre-order (component order within an object), so every
    // setting of the batch is in place before any hook sees it. The roots must have been built
    // inactive, with no hook run on their components.
    void ActivateBatch(const std::vector<SceneObject*>& roots, const std::vector<bool>& active);

    // Find among active objects of the loaded scenes: by name, or by a "/" path ("a/b": an object
    // a anywhere with a child b; "/a/b": a must be a root).
    SceneObject* FindActive(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // First component of T on an active object in the loaded scenes.
    template <class T>
    T* FindFirst() const {
        for (Scene* s : LoadedScenes())
            for (SceneObject* root : s->Roots())
                if (T* t = root->FindInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : LoadedScenes())
            for (SceneObject* root : s->Roots())
                for (T* t : root->FindAllInChildren<T>(includeInactive))
                    out.push_back(t);
        return out;
    }

    // Destroy deferred to the end of the frame (the object stays usable until then) or now.
    void Destroy(Object* object);
    void DestroyNow(Object* object);
    size_t ObjectCount() const { return objects_.size(); }

    // Application events, sent to the components of active objects.
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    // Runs the quit hooks (once) and stops the loop after the current frame.
    void Quit();
    // Services that follow the application's events (stored preferences, for one) listen here;
    // they run after the components' hooks.
    Event<bool> appPaused;
    Event<> appQuitting;
    bool Stopped() const { return stopped_; }

    RoutineScheduler& Routines() { return routines_; }

    // Delayed calls by name (internal to Component's CallLater family).
    void ScheduleCall(Component& owner, const std::string& name, std::function<void()> fn, float delay,
                      float interval, bool repeat);
    void CancelCalls(const Component& owner, const std::string* name);
    bool IsCalling(const Component& owner, const std::string* name) const;

    // Runs one hook of a component, catching and logging what it throws.
    static void Guard(const Component& c, const char* hook, const std::function<void()>& fn);

  private:
    friend class Lifecycle;

    // A component listed for one frame hook, in (execution order, creation order). The entry
    // holds the component's active-and-enabled state, kept in step by Lifecycle, so a pass reads
    // no component but the ones it calls. A dead component's entry stays, cleared, to the frame's
    // end (passes walk by index while hooks run).
    struct HookEntry {
        Component* component;
        uint64_t sequence;
        int order;
        bool live;
    };
    using HookList = std::vector<HookEntry>;
    struct PhaseHook {
        int id;
        FramePhase phase;
        HookAt at;
        int order;
        // Shared, so that a run holds the hook it calls while the hook removes itself or adds
        // others, without a copy of the callable.
        std::shared_ptr<const std::function<void()>> fn;
    };
    struct DelayedCall {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        std::function<void()> fn;
        double next;   // game time of the next firing
        double early;  // how early a firing may count as due (see ClockState::kEarly)
        float interval;
        bool repeat;
        int64_t scheduledFrame;
        int64_t lastFiredFrame;
        bool cancelled;
    };

    void QueueStart(Component& c);
    // The hook lists of a component's frame hooks: listed at its start, kept in step with its
    // active-and-enabled state, cleared at its death.
    void ListFrameHooks(Component& c);
    void SetListedState(Component& c);
    void UnlistFrameHooks(Component& c);
    HookEntry* FindListed(FrameHook hook, const Component& c);
    void RunPhaseHooks(FramePhase phase, HookAt at);
    // Before-hooks, the phase's own work, after-hooks.
    template <class Work>
    void RunPhase(FramePhase phase, Work&& work);
    void StartPass();
    // Calls the hook on every active and enabled component listed for it; an exception is logged
    // under the hook's name and the pass goes on.
    template <class Call>
    void RunHookPass(FrameHook hook, const char* name, Call call);
    void RunDelayedCalls();
    void DestroyPass();
    void CompactHookLists();
    // Frees the memory of what died, once no operation that runs hooks is under way.
    void FreeDead();
    void SendToActive(const char* hook, const std::function<void(Component&)>& fn);

    ClockState clock_;
    double fixedAccumulator_ = 0;
    FramePhase phase_ = FramePhase::Clock;
    bool inFrame_ = false;
    bool stopped_ = false;
    bool quitSent_ = false;
    Runtime* previous_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::unordered_map<InstanceId, std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // dead, freed at the end of the frame
    int lifecycleDepth_ = 0;                          // Lifecycle scopes open
    std::vector<Handle<Component>> startQueue_;
    std::array<HookList, kFrameHookCount> hookLists_;
    size_t deadEntries_ = 0;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<PhaseHook> phaseHooks_;
    std::vector<int> phaseHookIds_;  // the ids a run of hooks goes over, kept for the next run
    int nextHookId_ = 1;
    std::vector<DelayedCall> calls_;
    RoutineScheduler routines_;
    uint64_t nextSequence_ = 1;
};

}  // namespace engine
