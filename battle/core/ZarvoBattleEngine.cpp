/*
 * Runs the battle's shared services: pooled effects and timelines, pause and stop notices, and the
 * battle cameras. They share one EngineState, which holds the handler lists, the cached camera
 * handles and the timeline starter. Effects and timelines follow one path: get a pool by name,
 * spawn a copy, and give its controller a release function that returns the copy to that pool.
 * Calls that steer a camera need GetBattleCameraRoot or FindCameraComponents to have found it
 * first, and PlayTimeLine needs a starter from SetTimelineStarter.
 */
#include "battle/core/ZarvoBattleEngine.h"

#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

#include "battle/actor/ZarvoActorCtrl.h"
#include "camera/control/BattleCamera.h"
#include "camera/control/TouchCamera.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/BattlePause.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"
#include "resources/pools/PoolRootType.h"

namespace {

// Handler lists are replaced whole, so a delivery walks the list as it stood when it began and
// handlers may attach or detach meanwhile.
template <class H>
using HandlerList = std::shared_ptr<const std::vector<H>>;

// Copies the current list, or starts an empty one when there is none, and swaps the longer copy
// in. A handler attached twice is kept twice.
template <class H>
void Attach(HandlerList<H>& list, H handler) {
    auto next = std::make_shared<std::vector<H>>(list ? *list : std::vector<H>{});
    next->push_back(std::move(handler));
    list = std::move(next);
}

// Removes one handler per call, searching from the end: from A, B, A, detaching A leaves A, B. An
// unknown handler or a null list changes nothing.
template <class H>
void Detach(HandlerList<H>& list, const H& handler) {
    if (!list) return;
    for (size_t i = list->size(); i-- > 0;) {
        if (!((*list)[i] == handler)) continue;
        auto next = std::make_shared<std::vector<H>>(*list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list = std::move(next);
        return;
    }
}

struct EngineState {
    HandlerList<ZarvoBattleEngine::PauseEvent> pauseEvent;
    HandlerList<ZarvoBattleEngine::StopEvent> stopAllEvent;
    engine::Handle<engine::SceneObject> battleCameraRoot;
    engine::Handle<BattleCamera> battleCamera;
    engine::Handle<TouchCamera> touchCamera;
    engine::Handle<engine::SceneObject> psRoot;
    ZarvoBattleEngine::TimelineStarter timelineStarter;
};

EngineState& State() {
    static EngineState state;
    return state;
}

const bool kReset =
    engine::StaticState::Register("ZarvoBattleEngine", [] { ZarvoBattleEngine::ResetClassState(); });

// Spawns look along no particular rotation: identity, where a zero quaternion would make every
// rotation of the copy degenerate.
const engine::Quaternion kSpawnRotation = engine::Quaternion::identity;

// Indexed by the node number given to CameraLookAtPos, so the order matters; 0 and 4 have no node
// and stay null to keep the later numbers in place.
const std::array<const char*, 11> kCameraNodes = {
    nullptr,
    "BattleCamera/Node1_EnemyFront",
    "BattleCamera/Node2_Default",
    "BattleCamera/Node3_SelfRangeAttack",
    nullptr,
    "BattleCamera/Node5_BattleTactics",
    "BattleCamera/Node6_SelfPos1",
    "BattleCamera/Node7_SelfPos2",
    "BattleCamera/Node8_selfPos3",
    "BattleCamera/Node9_Capture_01",
    "BattleCamera/Node10_SelfSkillTarget",
};

// The release function holds the pool weakly, so a copy still in use does not keep its pool alive;
// once the pool is gone the function returns false and leaves the object alone.
GameBase::ReleaseFunc ReturnTo(const std::shared_ptr<GameBase::GameObjectPool>& pool) {
    std::weak_ptr<GameBase::GameObjectPool> weak = pool;
    return [weak](engine::SceneObject* object) {
        auto kept = weak.lock();
        return kept && kept->UnSpawn(object);
    };
}

}  // namespace

// Drops the handlers, camera handles and starter at once. The pause flag is cleared directly, not
// through Pause, so no handler hears of it.
void ZarvoBattleEngine::ResetClassState() {
    State() = EngineState{};
    BattlePause::Set(false);
}

engine::SceneObject* ZarvoBattleEngine::GetActorRoot() {
    return PoolRoots::ActorRoot();
}
engine::SceneObject* ZarvoBattleEngine::GetSkillRoot() {
    return PoolRoots::SkillRoot();
}
engine::SceneObject* ZarvoBattleEngine::GetPSRoot() {
    return PoolRoots::ParticleRoot();
}

// A given parent sets the spawn position, but it becomes the pool's parent only with useParent.
// With a parent and useParent false, the copy appears at the parent's position while the pool is
// handed the particle root.
GameBase::PoolCtrl* ZarvoBattleEngine::CreateEffect(const std::string& name, engine::SceneObject* parent,
                                                    bool useParent, float lifetime, bool pauseAware,
                                                    engine::Object* prefab) {
    engine::SceneObject* poolParent = useParent && parent ? parent : GetPSRoot();
    PoolModule* registry = PoolModule::Find();
    auto pool = registry ? registry->GetOrCreatePool(name, prefab, 1, false, poolParent, nullptr) : nullptr;
    engine::SceneObject* spawnPoint = parent ? parent : GetPSRoot();
    if (!pool) {
        engine::Log::Error("CreateEffect:kPool == null");
        return nullptr;
    }
    engine::SceneObject* object = pool->Spawn(spawnPoint->GetTransform().Position(), kSpawnRotation);
    if (!object) {
        engine::Log::Error("Create ParticleSystem Spawn failed:" + name);
        return nullptr;
    }
    auto* ctrl = object->GetOrAdd<GameBase::PoolCtrl>();
    if (!ctrl) return nullptr;
    ctrl->SetReleaseFunc(ReturnTo(pool));
    ctrl->Initialize(pauseAware);
    for (engine::ParticleSystem* ps : object->FindAllInChildren<engine::ParticleSystem>())
        ps->Play(false);
    if (lifetime > 0) ctrl->Release(lifetime);
    return ctrl;
}

// The copy spawns at the particle root, because no parent is given, and is moved to the point
// afterwards. Where CreateEffect returns null this throws, so callers need no null check.
GameBase::PoolCtrl* ZarvoBattleEngine::PlayEffectOnPosition(const std::string& name, float x, float y,
                                                            float z, float lifetime) {
    GameBase::PoolCtrl* ctrl = CreateEffect(name, nullptr, false, lifetime, false, nullptr);
    if (!ctrl) throw engine::Error("PlayEffectOnPosition: no effect " + name);
    ctrl->GetTransform().SetPosition({x, y, z});
    return ctrl;
}

void ZarvoBattleEngine::Pause(bool paused) {
    // The flag changes before the handlers run, so a handler that asks IsPaused gets the new
    // value.
    BattlePause::Set(paused);
    // This shared pointer keeps the list alive if a handler attaches or detaches during the loop
    // and State gets a new one.
    HandlerList<PauseEvent> list = State().pauseEvent;
    if (!list) return;
    for (const PauseEvent& handler : *list)
        if (handler.call) handler.call(paused);
}

bool ZarvoBattleEngine::IsPaused() {
    return BattlePause::IsPaused();
}

void ZarvoBattleEngine::StopAllTimeLine() {
    HandlerList<StopEvent> list = State().stopAllEvent;
    if (!list) return;
    for (const StopEvent& handler : *list)
        if (handler.call) handler.call();
}

void ZarvoBattleEngine::AddPauseHandler(PauseEvent handler) {
    Attach(State().pauseEvent, std::move(handler));
}
void ZarvoBattleEngine::RemovePauseHandler(const PauseEvent& handler) {
    Detach(State().pauseEvent, handler);
}
void ZarvoBattleEngine::AddStopAllHandler(StopEvent handler) {
    Attach(State().stopAllEvent, std::move(handler));
}
void ZarvoBattleEngine::RemoveStopAllHandler(const StopEvent& handler) {
    Detach(State().stopAllEvent, handler);
}
size_t ZarvoBattleEngine::PauseHandlerCount() {
    return State().pauseEvent ? State().pauseEvent->size() : 0;
}
size_t ZarvoBattleEngine::StopAllHandlerCount() {
    return State().stopAllEvent ? State().stopAllEvent->size() : 0;
}

// Searches the scene for the root only while none is held, then also looks for the cameras; a
// missing camera is logged but the root is still returned.
engine::SceneObject* ZarvoBattleEngine::GetBattleCameraRoot() {
    EngineState& s = State();
    if (!s.battleCameraRoot) s.battleCameraRoot.Reset(engine::Runtime::Current().FindActive("BattleCamera"));
    if (!s.battleCameraRoot) {
        engine::Log::Error("[GetBattleCameraRoot]no BattleCamera node in this scene");
        return nullptr;
    }
    FindCameraComponents();
    return s.battleCameraRoot.Get();
}

// Does nothing while a battle camera is held. The touch camera is taken from the same node, and
// its absence is logged without dropping the battle camera.
void ZarvoBattleEngine::FindCameraComponents() {
    EngineState& s = State();
    if (s.battleCamera) return;
    engine::SceneObject* node = engine::Runtime::Current().FindActive("BattleCamera/CameraNode/Camera");
    if (!node) {
        engine::Log::Error("[GetBattleCamera]no BattleCamera/CameraNode/Camera node in this scene");
        return;
    }
    s.battleCamera.Reset(node->Get<BattleCamera>());
    if (!s.battleCamera) {
        engine::Log::Error("[GetBattleCamera]no BattleCamera component on camera node");
        return;
    }
    s.touchCamera.Reset(node->Get<TouchCamera>());
    if (!s.touchCamera) engine::Log::Error("[GetBattleCamera]no TouchCamera component on camera node");
}

BattleCamera* ZarvoBattleEngine::GetBattleCamera() {
    return State().battleCamera.Get();
}

namespace {
BattleCamera& KnownBattleCamera() {
    BattleCamera* camera = ZarvoBattleEngine::GetBattleCamera();
    if (!camera) throw engine::Error("ZarvoBattleEngine: the battle camera is not known");
    return *camera;
}
}  // namespace

void ZarvoBattleEngine::ActiveBattleCamera(bool enable) {
    KnownBattleCamera().SetEnabled(enable);
}

void ZarvoBattleEngine::ActiveTouchCamera(bool enable) {
    TouchCamera* touch = State().touchCamera.Get();
    if (!touch) throw engine::Error("ZarvoBattleEngine: the touch camera is not known");
    touch->Active(enable);
}

void ZarvoBattleEngine::CameraLookAtPos(int32_t node, bool immediate) {
    // Keeps the index inside the eleven entries and away from the null ones: 2 passes and selects
    // BattleCamera/Node2_Default, while 0, 4 and 11 are logged and ignored.
    if (node < 1 || node > 10 || node == 4) {
        engine::Log::Error("[CameraLookAtPos]pos is out of range" + std::to_string(node));
        return;
    }
    engine::SceneObject* target =
        engine::Runtime::Current().FindActive(kCameraNodes[static_cast<size_t>(node)]);
    if (!target) {
        engine::Log::Error("[GetBattleCamera]no target pos:" + std::to_string(node));
        return;
    }
    KnownBattleCamera().CameraLook(&target->GetTransform(), false, immediate);
}

void ZarvoBattleEngine::CameraLookAtActor(ZarvoActorCtrl* actor, bool evolution) {
    BattleCamera& camera = KnownBattleCamera();
    // Tested before the actor, so a null actor throws only while the camera is enabled.
    if (!camera.Enabled()) return;
    if (!actor) throw engine::Error("CameraLookAtActor: no actor");
    camera.CameraLook(&actor->GetTransform(), evolution, false);
}

void ZarvoBattleEngine::SetTimelineStarter(TimelineStarter starter) {
    State().timelineStarter = std::move(starter);
}

// The starter does the real work: it gets the spawned copy, with owner, target and modes passed
// through unchanged, and returns the controller. With no starter set, or when it returns null, the
// call logs and returns null.
GameBase::PoolCtrl* ZarvoBattleEngine::PlayTimeLine(const std::string& name, engine::SceneObject* owner,
                                                    engine::SceneObject* target, PlayTimeLineMode mode,
                                                    bool hidden, CameraAnimMode cameraMode) {
    PoolModule* registry = PoolModule::Find();
    engine::SceneObject* skillRoot = GetSkillRoot();
    auto pool = registry ? registry->GetOrCreatePool(name, nullptr, 1, false, skillRoot, nullptr) : nullptr;
    if (!pool) {
        engine::Log::Error("[PlayTimeLine]PlayTimeLine:kPool == null");
        return nullptr;
    }
    engine::SceneObject* object = pool->Spawn(skillRoot->GetTransform().Position(), kSpawnRotation);
    if (!object) {
        engine::Log::Error("[PlayTimeLine]Create TimeLine Spawn failed:" + name);
        return nullptr;
    }
    const TimelineStarter& start = State().timelineStarter;
    GameBase::PoolCtrl* ctrl = start ? start(*object, owner, target, mode, hidden, cameraMode) : nullptr;
    if (!ctrl) {
        engine::Log::Error("[PlayTimeLine]no CmtTimeLineCtrl:" + name);
        return nullptr;
    }
    ctrl->SetReleaseFunc(ReturnTo(pool));
    return ctrl;
}

// Timelines are told to stop before the pools are touched, so stop handlers run while the copies
// have not yet been taken back. Handlers and the starter stay registered.
void ZarvoBattleEngine::Release() {
    StopAllTimeLine();
    if (PoolModule* registry = PoolModule::Find()) registry->UnSpawnAllPools();
}

void ZarvoBattleEngine::Clear() {
    StopAllTimeLine();
    if (PoolModule* registry = PoolModule::Find()) registry->DestroyAllPools(true);
}

// Lists the regular files directly in the folder, without entering subfolders: a folder holding
// c.txt and a subfolder d gives just c.txt, joined to the given path. The order is whatever the
// file system yields.
std::vector<std::string> ZarvoBattleVersion::GetPathFileList(const std::string& path) {
    std::error_code error;
    std::filesystem::directory_iterator it(path, error);
    // A failed open leaves the iterator equal to the end, so without this test a missing folder
    // would look like an empty one.
    if (error) throw engine::Error("GetPathFileList: cannot list " + path + ": " + error.message());
    std::vector<std::string> files;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) throw engine::Error("GetPathFileList: cannot list " + path + ": " + error.message());
        if (it->is_regular_file(error))
            files.push_back((std::filesystem::path(path) / it->path().filename()).string());
    }
    return files;
}
