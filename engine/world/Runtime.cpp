/*
 * Holds the scenes, clock, hook lists, routines and delayed calls of one run and advances them
 * frame by frame. RunFrame moves the clock first and then goes through fixed steps, start, update,
 * routines and delayed calls, late update, rendering, end of frame and destruction, each between
 * the phase hooks registered for it. Since callbacks may change the collections being walked, the
 * passes move a batch out, work from a snapshot, or only mark entries that are erased later.
 * Unloaded scenes wait in graveyard_ until FreeDead releases them.
 */
#include "engine/world/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/world/ComponentList.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/Transform.h"

namespace engine {
namespace {

// The constructor sets this and the destructor puts the previous one back, so nested runtimes must
// end in reverse order of creation.
Runtime* g_current = nullptr;

// Fixed steps are counted in double precision with a small tolerance, so that frames of exactly
// n steps (0.1 s of 0.02 s steps) give n steps despite float rounding.
constexpr double kFixedTolerance = 1e-6;

template <class F>
void GuardCall(const Component& c, const char* hook, F&& fn) {
    try {
        fn();
    } catch (...) {
        LogComponentFailure(c, hook);
    }
}

}  // namespace

Runtime::Runtime() : previous_(g_current) {
    auto start = std::chrono::steady_clock::now();
    clock_.realTime = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // One ordinary scene exists from here on; UnloadScene refuses to remove the last one, so it
    // can always find a new active_.
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Persistent", true));
    persistent_ = scenes_.back().get();
    g_current = this;
}

// The order matters: destroy hooks run while g_current still names this runtime, routines stop
// after those hooks, and g_current is restored last because coroutine frames and destructors may
// still ask for Current().
Runtime::~Runtime() {
    // Everything still alive dies with its hooks, as at the end of a run.
    for (auto& scene : scenes_)
        Lifecycle::KillRoots(*this, *scene);
    routines_.StopAll();
    FreeDead();
    objects_.clear();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) throw Error("no runtime is running");
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() {
    return g_current;
}

void Runtime::Guard(const Component& c, const char* hook, const std::function<void()>& fn) {
    GuardCall(c, hook, fn);
}

// ---- frame ----------------------------------------------------------------------------------

void Runtime::RunFrames(int frames, float dt) {
    // Quit during a frame lets that frame finish and prevents the next.
    for (int i = 0; i < frames && !stopped_; ++i)
        RunFrame(dt);
}

template <class Work>
void Runtime::RunPhase(FramePhase phase, Work&& work) {
    phase_ = phase;
    RunPhaseHooks(phase, HookAt::BeforeWork);
    work();
    RunPhaseHooks(phase, HookAt::AfterWork);
}

void Runtime::RunFrame(float dt) {
    inFrame_ = true;
    // Written so that NaN fails the test as well. NaN and positive infinity are logged; a negative
    // dt becomes 0 silently.
    if (!(dt >= 0) || !std::isfinite(dt)) {
        if (!(dt < 0)) Log::Error(Format("[Time] a frame of {0} s counts as none", {dt}));
        dt = 0;
    }
    if (clock_.maxDelta > 0 && dt > clock_.maxDelta) dt = clock_.maxDelta;
    // The clock advances before any hook of the frame runs.
    phase_ = FramePhase::Clock;
    clock_.frameCount += 1;
    clock_.unscaledDelta = dt;
    clock_.delta = dt * clock_.timeScale;
    clock_.time += static_cast<double>(clock_.delta);
    clock_.unscaledTime += static_cast<double>(dt);
    Log::Pump();
    RunPhase(FramePhase::Clock, [] {});
    RunPhase(FramePhase::Input, [] {});

    // Each fixed step runs the phase: hooks before the step, the components' fixed-step hooks,
    // hooks after (physics), then the routines waiting for a fixed step.
    phase_ = FramePhase::FixedStep;
    fixedAccumulator_ += clock_.delta;
    const double step = clock_.fixedStep;
    // The steps of one frame cover at most maxFixedTime of game time; the rest is given up (the
    // fixed clock falls behind), so a long frame or a large time scale cannot make the next frame
    // longer still. That is the frame policy, not a fault: nothing is logged.
    const double most = std::max<double>(clock_.maxFixedTime, step);
    // With a step of 0.02 and a maxFixedTime of 0.1, an accumulated 0.5 is cut to 0.1 and gives
    // five steps. The limit is at least one step long, so a maxFixedTime shorter than the step
    // cannot stop fixed steps altogether.
    if (fixedAccumulator_ > most + kFixedTolerance * step) fixedAccumulator_ = most;
    while (fixedAccumulator_ + kFixedTolerance * step >= step) {
        fixedAccumulator_ -= step;
        // The tolerance can let a step run on slightly too little time; the small negative rest
        // must not carry over.
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
        clock_.inFixedStep = true;
        clock_.fixedTime += static_cast<double>(clock_.fixedStep);
        RunPhase(FramePhase::FixedStep, [&] {
            RunHookPass(FrameHook::FixedStep, "fixed step", [](Component& c) { c.OnFixedStep(); });
        });
        routines_.ResumeFixedStep();
        clock_.inFixedStep = false;
    }

    RunPhase(FramePhase::Start, [&] { StartPass(); });
    RunPhase(FramePhase::Update,
             [&] { RunHookPass(FrameHook::Update, "update", [](Component& c) { c.OnUpdate(); }); });
    RunPhase(FramePhase::Routines, [&] {
        routines_.ResumeFrameWaits();
        RunDelayedCalls();
    });
    RunPhase(FramePhase::TimeDriven, [] {});
    RunPhase(FramePhase::LateUpdate, [&] {
        RunHookPass(FrameHook::LateUpdate, "late update", [](Component& c) { c.OnLateUpdate(); });
    });
    RunPhase(FramePhase::Render,
             [&] { RunHookPass(FrameHook::GuiPass, "GUI pass", [](Component& c) { c.OnGuiPass(); }); });
    RunPhase(FramePhase::EndOfFrame, [&] { routines_.ResumeEndOfFrame(); });
    RunPhase(FramePhase::Destroy, [&] { DestroyPass(); });
    CompactHookLists();
    inFrame_ = false;
    // A frame run from inside lifecycle work leaves the dead alone, since callers further up may
    // still use them.
    if (lifecycleDepth_ == 0) FreeDead();
}

// Moves the list out before clearing it, so destructors can append to graveyard_. The raised depth
// keeps a frame run by a destructor from entering here again.
void Runtime::FreeDead() {
    // A destructor that destroys more adds to the list; those go in the same call.
    ++lifecycleDepth_;
    while (!graveyard_.empty()) {
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
    --lifecycleDepth_;
}

// Keeps phaseHooks_ sorted by phase, position and order; upper_bound puts a new hook after those
// with an equal key, so equals run in the order they were added.
int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order, HookAt at) {
    int id = nextHookId_++;
    PhaseHook h{id, phase, at, order,
                hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr};
    auto key = [](const PhaseHook& x) { return std::tuple(x.phase, x.at, x.order); };
    auto pos = std::upper_bound(phaseHooks_.begin(), phaseHooks_.end(), h,
                                [&](const PhaseHook& a, const PhaseHook& b) { return key(a) < key(b); });
    phaseHooks_.insert(pos, std::move(h));
    return id;
}

// Only empties the entry; RunPhaseHooks erases it after its loop. A running hook can thus remove
// itself or others.
void Runtime::RemovePhaseHook(int id) {
    for (auto& h : phaseHooks_)
        if (h.id == id) h.fn = nullptr;
}

void Runtime::RunPhaseHooks(FramePhase phase, HookAt at) {
    // Hooks may add or remove hooks; run over the ids present now. A hook may run a frame's phase
    // itself: the kept list then serves the outer run, and the inner one takes a list of its own.
    std::vector<int> ids = std::move(phaseHookIds_);
    ids.clear();
    for (auto& h : phaseHooks_)
        if (h.phase == phase && h.at == at && h.fn) ids.push_back(h.id);
    struct Keep {
        std::vector<int>& ids;
        std::vector<int>& kept;
        ~Keep() {
            if (ids.capacity() > kept.capacity()) kept = std::move(ids);
        }
    } keep{ids, phaseHookIds_};
    for (int id : ids) {
        auto it = std::find_if(phaseHooks_.begin(), phaseHooks_.end(),
                               [id](const PhaseHook& h) { return h.id == id; });
        if (it == phaseHooks_.end() || !it->fn) continue;
        // This copy keeps the function alive if the hook removes itself while running.
        const std::shared_ptr<const std::function<void()>> fn = it->fn;
        try {
            (*fn)();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[Runtime] frame hook: ") + e.what());
        }
    }
    std::erase_if(phaseHooks_, [](const PhaseHook& h) { return !h.fn; });
}

// ---- components -----------------------------------------------------------------------------

void Runtime::QueueStart(Component& c) {
    // Held by handle, so a component destroyed before the start pass is skipped there.
    startQueue_.emplace_back(&c);
}

void Runtime::StartPass() {
    // Components added by a start hook start in the same pass.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (auto& h : batch)
            if (Component* c = h.Get()) Lifecycle::Start(*c);
    }
}

namespace {
// Lower order first, then lower sequence: order 0 with sequence 9 comes before order 1 with
// sequence 2.
bool ListedBefore(int order, uint64_t sequence, int otherOrder, uint64_t otherSequence) {
    return order != otherOrder ? order < otherOrder : sequence < otherSequence;
}

// Calls f with each frame hook of a set.
template <class F>
void ForEachHookIn(uint8_t hooks, F&& f) {
    for (int h = 0; h < kFrameHookCount; ++h)
        if (hooks & FrameHookBit(static_cast<FrameHook>(h))) f(static_cast<FrameHook>(h));
}
}  // namespace

void Runtime::ListFrameHooks(Component& c) {
    if (c.inUpdateList_) return;
    c.inUpdateList_ = true;
    // The order is frozen here: FindListed searches by listedOrder_, so a later change of
    // ExecutionOrder cannot make the entry unfindable.
    c.listedOrder_ = c.ExecutionOrder();
    HookEntry e{&c, c.Sequence(), c.listedOrder_, c.IsActiveAndEnabled()};
    ForEachHookIn(c.frameHooks_, [&](FrameHook hook) {
        HookList& list = hookLists_[static_cast<size_t>(hook)];
        auto at = std::upper_bound(list.begin(), list.end(), e, [](const HookEntry& a, const HookEntry& b) {
            return ListedBefore(a.order, a.sequence, b.order, b.sequence);
        });
        list.insert(at, e);
    });
}

// Binary search by the key the entry was inserted with. Cleared entries keep their order and
// sequence, so the list stays sorted; they give null here because their component no longer
// matches.
Runtime::HookEntry* Runtime::FindListed(FrameHook hook, const Component& c) {
    HookList& list = hookLists_[static_cast<size_t>(hook)];
    auto it = std::lower_bound(list.begin(), list.end(), c, [](const HookEntry& a, const Component& b) {
        return ListedBefore(a.order, a.sequence, b.listedOrder_, b.Sequence());
    });
    return it != list.end() && it->component == &c ? &*it : nullptr;
}

// Copies the component's state into its entries, so a pass decides from the list alone; it must be
// called again whenever enabled_ or the owner's activity changes.
void Runtime::SetListedState(Component& c) {
    if (!c.inUpdateList_) return;
    const bool live = c.enabled_ && c.owner_->ActiveInHierarchy();
    ForEachHookIn(c.frameHooks_, [&](FrameHook hook) {
        if (HookEntry* e = FindListed(hook, c)) e->live = live;
    });
}

// Clears entries instead of erasing them, because a pass may be walking the list by index.
// CompactHookLists removes them at the end of the frame.
void Runtime::UnlistFrameHooks(Component& c) {
    if (!c.inUpdateList_) return;
    ForEachHookIn(c.frameHooks_, [&](FrameHook hook) {
        if (HookEntry* e = FindListed(hook, c)) {
            e->component = nullptr;
            e->live = false;
            ++deadEntries_;
        }
    });
    c.inUpdateList_ = false;
}

namespace {
// Calls the live entries of a hook list in order. Entries are only inserted by the start pass, so
// indices stay valid during a pass; a hook may clear or change entries, which the pass sees as it
// reaches them. A long list outgrows the caches: each component's first line (where the call
// starts) is then fetched a few entries ahead.
template <bool kPrefetch, class List, class Call>
void CallListed(const List& list, const char* hook, Call call) {
    constexpr size_t kAhead = 8;
    const size_t end = list.size();
    CallEachGuarded(
        end, hook,
        [&](size_t i) -> Component* {  // end is read only when prefetching
            if constexpr (kPrefetch)
                if (i + kAhead < end) __builtin_prefetch(list[i + kAhead].component);
            const auto& e = list[i];
            return e.live ? e.component : nullptr;
        },
        call);
}
}  // namespace

template <class Call>
void Runtime::RunHookPass(FrameHook hook, const char* name, Call call) {
    constexpr size_t kPrefetchFrom = 4096;
    const HookList& list = hookLists_[static_cast<size_t>(hook)];
    if (list.size() >= kPrefetchFrom)
        CallListed<true>(list, name, call);
    else
        CallListed<false>(list, name, call);
}

void Runtime::CompactHookLists() {
    if (deadEntries_ == 0) return;
    for (HookList& list : hookLists_)
        std::erase_if(list, [](const HookEntry& e) { return e.component == nullptr; });
    deadEntries_ = 0;
}

// ---- objects --------------------------------------------------------------------------------

void Runtime::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    destroyQueue_.emplace_back(object);
}

// Dispatches on the object's type and takes effect before it returns. For a scene the decision is
// left to UnloadScene, which may refuse.
void Runtime::DestroyNow(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        Lifecycle::KillObject(*this, *so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("[Runtime] a transform cannot be destroyed on its own; destroy its object");
            return;
        }
        Lifecycle::KillComponent(*this, *c, true);
    } else if (auto* scene = dynamic_cast<Scene*>(object)) {
        UnloadScene(*scene);
    }
}

void Runtime::DestroyPass() {
    // Destroy hooks may queue more destroys; they take effect in this pass too.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : batch)
            if (Object* o = h.Get()) DestroyNow(o);
    }
}

void Runtime::ActivateBatch(const std::vector<SceneObject*>& roots, const std::vector<bool>& active) {
    Lifecycle::ActivateBatch(roots, active);
}

// ---- scenes and find ------------------------------------------------------------------------

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (!s->IsPersistent()) out.push_back(s.get());
    out.push_back(persistent_);
    return out;
}

Scene& Runtime::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    return *scenes_.back();
}

void Runtime::SetActiveScene(Scene& scene) {
    if (!scene.persistent_) active_ = &scene;
}

// Refuses the persistent scene and the last ordinary one: with only Untitled and Persistent
// loaded, the count is 1 and the call returns false.
bool Runtime::UnloadScene(Scene& scene) {
    if (scene.persistent_) return false;
    size_t ordinary = 0;
    for (auto& s : scenes_)
        if (!s->persistent_) ++ordinary;
    if (ordinary <= 1) return false;
    Lifecycle::Scope scope(*this);
    Lifecycle::KillRoots(*this, scene);
    scene.loaded_ = false;
    scene.MarkDestroyed();
    // Searched only now, since hooks run by KillRoots may have added scenes and moved the list.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> dead = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene)
        for (auto& s : scenes_)
            if (!s->persistent_) {
                active_ = s.get();
                break;
            }
    // Parked rather than freed, so references held further up the call stack stay valid until
    // FreeDead.
    graveyard_.push_back(std::move(dead));
    return true;
}

Scene* Runtime::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->GetName() == name) return s.get();
    return nullptr;
}

// A child cannot change scene alone, so its topmost ancestor moves and takes the whole tree along.
void Runtime::KeepAcrossScenes(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().Owner();
    if (root.GetScene() == persistent_) return;
    Lifecycle::Unroot(root);
    Lifecycle::MakeRoot(root, *persistent_);
}

// For "/A/B/C", rooted is true, first is A and rest is B/C: only roots named A are tried, and then
// the path B/C below them. Without the leading slash, objects named A below the roots are tried
// too.
SceneObject* Runtime::FindActive(std::string_view nameOrPath) const {
    bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    SceneObject* found = nullptr;
    // Returns true to go on and false to stop. An inactive or missing target does not end the
    // search, so a later object of the same name can still match.
    auto match = [&](const SceneObject& o) {
        if (o.GetName() != first) return true;
        const SceneObject* target = &o;
        if (slash != std::string_view::npos) {
            Transform* t = o.GetTransform().FindChildPath(rest);
            target = t ? &t->Owner() : nullptr;
        }
        if (target && target->ActiveInHierarchy()) {
            found = const_cast<SceneObject*>(target);
            return false;
        }
        return true;
    };
    for (Scene* s : LoadedScenes())
        for (SceneObject* root : s->Roots()) {
            if (rooted) {
                match(*root);
            } else {
                root->VisitPreOrder(false, match);
            }
            if (found) return found;
        }
    return nullptr;
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (Scene* s : LoadedScenes())
        for (SceneObject* root : s->Roots())
            root->VisitPreOrder(false, [&](const SceneObject& o) {
                if (o.Tag() == tag) out.push_back(const_cast<SceneObject*>(&o));
                return true;
            });
    return out;
}

// ---- application events ---------------------------------------------------------------------

void Runtime::SendToActive(const char* hook, const std::function<void(Component&)>& fn) {
    Lifecycle::Scope scope(*this);
    // Handles are collected before any call, because a hook may destroy components or change the
    // tree; those gone by their turn are skipped.
    std::vector<Handle<Component>> targets;
    for (Scene* s : LoadedScenes())
        for (SceneObject* root : s->Roots())
            root->VisitPreOrder(false, [&](const SceneObject& o) {
                for (auto& c : o.Components())
                    if (c->TakesHooks() && c->Created() && !c->IsDestroyed()) targets.emplace_back(c.get());
                return true;
            });
    for (auto& h : targets)
        if (Component* c = h.Get()) GuardCall(*c, hook, [&] { fn(*c); });
}

void Runtime::SendAppPause(bool paused) {
    SendToActive("application pause", [paused](Component& c) { c.OnAppPause(paused); });
    appPaused.Invoke(paused);
}

void Runtime::SendAppFocus(bool focused) {
    SendToActive("application focus", [focused](Component& c) { c.OnAppFocus(focused); });
}

void Runtime::Quit() {
    if (!quitSent_) {
        // Set before sending, so a Quit called from one of these hooks does not send them again.
        quitSent_ = true;
        SendToActive("application quit", [](Component& c) { c.OnAppQuit(); });
        appQuitting.Invoke();
    }
    stopped_ = true;
}

// ---- delayed calls --------------------------------------------------------------------------

void Runtime::ScheduleCall(Component& owner, const std::string& name, std::function<void()> fn, float delay,
                           float interval, bool repeat) {
    if (owner.IsDestroyed() || !fn) return;
    // Negative delays and intervals count as 0. The entry stores its due time and, apart from it,
    // a tolerance of kEarly times the wait. The handle tells whether the owner still lives;
    // ownerKey is only compared, so calls can be matched by address.
    const double wait = std::max(0.0f, delay);
    calls_.push_back({Handle<Component>(&owner), &owner, name, std::move(fn), clock_.time + wait,
                      ClockState::kEarly * wait, std::max(0.0f, interval), repeat, clock_.frameCount, -1,
                      false});
}

// A null name matches all calls of the owner. Calls are only marked, so RunDelayedCalls keeps its
// indices; it erases them at its end.
void Runtime::CancelCalls(const Component& owner, const std::string* name) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool Runtime::IsCalling(const Component& owner, const std::string* name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerKey == &owner && c.owner && (!name || c.name == *name)) return true;
    return false;
}

void Runtime::RunDelayedCalls() {
    // Calls scheduled while this runs wait for a later frame; a missed repeat is not caught up.
    size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& call = calls_[i];
        if (call.cancelled || !call.owner) {
            call.cancelled = true;
            continue;
        }
        // scheduledFrame holds a new call back for the rest of its frame; lastFiredFrame stops a
        // second firing if this runs again in one frame.
        if (call.scheduledFrame >= clock_.frameCount || call.lastFiredFrame == clock_.frameCount) continue;
        if (clock_.time + call.early < call.next) continue;
        // The entry is updated in full before the function runs, because the reference is no
        // longer valid once the vector grows.
        call.lastFiredFrame = clock_.frameCount;
        if (call.repeat) {
            call.next += call.interval;
            call.early = ClockState::kEarly * call.interval;
            // Adding the interval to the old due time keeps the rhythm. If that time is already
            // past, the rhythm restarts from now: due at 5 with interval 1 but reached at 7.5, the
            // call is next due at 8.5, and 6 and 7 are dropped.
            if (call.next <= clock_.time + call.early) call.next = clock_.time + call.interval;
        } else {
            call.cancelled = true;
        }
        auto fn = call.fn;  // the vector may grow inside the call
        Component* owner = call.owner.Get();
        GuardCall(*owner, "delayed call", fn);
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace engine
