#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/TimelineModes.h"
#include "engine/base/Object.h"

namespace engine {
class SceneObject;
}
namespace GameBase {
class PoolCtrl;
}
class BattleCamera;
class TouchCamera;
class ZarvoActorCtrl;

// The class-wide battle presentation: the containers of the pools ("ActorRoot",
// "ParticleSystemRoot", "SkillRoot"), pooled effects with a lifetime, the pause and stop-all
// signals every running timeline listens to, the battle camera rig and its numbered nodes,
// timelines from pools, and the clean-up of every pool. All state is class-wide; instances hold
// nothing.
class ZarvoBattleEngine {
  public:
    // A handler bound to an object (or free, target none): equal when both target and key agree.
    template <class Fn>
    struct Handler {
        const void* target = nullptr;
        int key = 0;
        std::function<Fn> call;
        friend bool operator==(const Handler& a, const Handler& b) {
            return a.target == b.target && a.key == b.key;
        }
    };
    using PauseEvent = Handler<void(bool)>;
    using StopEvent = Handler<void()>;

    // Starts a spawned timeline object: its controller initialised with the arguments, or none when
    // the object has no timeline controller. Installed by the cut-scene timeline.
    using TimelineStarter = std::function<GameBase::PoolCtrl*(
        engine::SceneObject& object, engine::SceneObject* owner, engine::SceneObject* target,
        PlayTimeLineMode mode, bool hidden, CameraAnimMode cameraMode)>;

    static engine::SceneObject* GetActorRoot();
    static engine::SceneObject* GetPSRoot();
    static engine::SceneObject* GetSkillRoot();

    // lifetime 0 (or below): never released by time.
    static GameBase::PoolCtrl* CreateEffect(const std::string& name, engine::SceneObject* parent,
                                            bool useParent, float lifetime, bool pauseAware,
                                            engine::Object* prefab);
    // Throws engine::Error when the effect cannot be made.
    static GameBase::PoolCtrl* PlayEffectOnPosition(const std::string& name, float x, float y, float z,
                                                    float lifetime = 15);

    static void Pause(bool paused);
    static bool IsPaused();
    static void StopAllTimeLine();
    static void AddPauseHandler(PauseEvent handler);
    static void RemovePauseHandler(const PauseEvent& handler);
    static void AddStopAllHandler(StopEvent handler);
    static void RemoveStopAllHandler(const StopEvent& handler);
    static size_t PauseHandlerCount();
    static size_t StopAllHandlerCount();

    static engine::SceneObject* GetBattleCameraRoot();
    // Throw engine::Error before the camera components are known.
    static void ActiveBattleCamera(bool enable);
    static void ActiveTouchCamera(bool enable);
    static void CameraLookAtPos(int32_t node, bool immediate = false);
    static void CameraLookAtActor(ZarvoActorCtrl* actor, bool evolution);
    static BattleCamera* GetBattleCamera();

    static GameBase::PoolCtrl* PlayTimeLine(const std::string& name, engine::SceneObject* owner,
                                            engine::SceneObject* target, PlayTimeLineMode mode,
                                            bool hidden = false,
                                            CameraAnimMode cameraMode = CameraAnimMode::PLAY);
    static void SetTimelineStarter(TimelineStarter starter);

    static void Release();
    static void Clear();

    static void ResetClassState();

  private:
    static void FindCameraComponents();
};

// The battle data version's directory listing for scripts.
class ZarvoBattleVersion {
  public:
    // Throws engine::Error when the path is not a readable directory.
    static std::vector<std::string> GetPathFileList(const std::string& path);
};
