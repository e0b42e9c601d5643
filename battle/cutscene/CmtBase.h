#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "resources/pools/PoolRootType.h"

namespace engine {
class SceneObject;
}
namespace GameBase {
class GameObjectPool;
}
class ZarvoActorCtrl;
class ZarvoCmtTimeLineCtrl;

// One command of a cut-scene: a component in the timeline's object tree with a start and an end
// time in seconds. The timeline decides when (it turns the times into frames and calls Init, Play,
// Stop, OnPause and Show); the command decides what. Continuous work (ramps, interpolations) is done
// in the kind's own per-frame step, which idles unless the command plays and is not paused.
class CmtBase : public engine::Component {
  public:
    float Start = 0;
    float End = 1.0f;

    virtual void Stop(bool force);
    virtual void OnPause(bool pause);
    // Once per run, before any other call of the run: clears the run flags and looks up the
    // owner's and the target's actor controllers.
    virtual void Init(ZarvoCmtTimeLineCtrl& timeline);
    virtual void Play();
    // The template a kind spawns (empty: none).
    virtual std::string GetPrefabName() const { return {}; }
    virtual void PreloadSync() {}
    virtual void Show(bool /*show*/) {}

    bool IsPlaying() const { return m_bPlaying; }
    bool IsPause() const { return m_bPaused; }

    ZarvoActorCtrl* OwnerCtrl() const { return m_kOwnerCtrl.Get(); }
    ZarvoActorCtrl* TargetCtrl() const { return m_kTargetCtrl.Get(); }
    ZarvoCmtTimeLineCtrl* TimeLine() const { return m_kTimeLine.Get(); }
    size_t SavedTrailCount() const { return m_kTrailTimes.size(); }

    // Freezes (pause) or restarts every animation, animator, particle system and trail on the node
    // and its active descendants. Resume always sets speed 1; trails get their saved time back.
    void PauseNodeEffects(engine::SceneObject& node, bool pause);
    // The command's own pool of a template (key: name + the command's instance id), made on first
    // use under the actor root (ACTOR) or the skill root (otherwise); none without a pool registry
    // or a template.
    std::shared_ptr<GameBase::GameObjectPool> GetEffectPool(const std::string& name, PoolRootType rootType,
                                                            engine::Object* prefab);
    // Destroys and forgets the pool; nothing for none.
    static void ReleaseEffectPool(const std::shared_ptr<GameBase::GameObjectPool>& pool);

  protected:
    // What every per-frame step asks first.
    bool Running() const { return m_bPlaying && !m_bPaused; }
    // The actor a kind acts on; engine::Error naming the command when it is missing.
    ZarvoActorCtrl& RequireOwner() const;
    ZarvoActorCtrl& RequireTarget() const;

    engine::Handle<ZarvoActorCtrl> m_kOwnerCtrl;
    engine::Handle<ZarvoActorCtrl> m_kTargetCtrl;
    engine::Handle<ZarvoCmtTimeLineCtrl> m_kTimeLine;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    std::unordered_map<engine::InstanceId, float> m_kTrailTimes;

  private:
    friend class ZarvoCmtTimeLineCtrl;
    bool m_bInRun = false;  // the last Init succeeded (the timeline's bookkeeping)
};
