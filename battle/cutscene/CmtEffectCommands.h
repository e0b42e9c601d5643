#pragma once
#include <memory>
#include <string>

#include "battle/actor/RootType.h"
#include "battle/cutscene/CmtBase.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"

#include "shell/timers/KTimerManager.h"

namespace engine {
class Animation;
class AnimationClip;
class Asset;
}  // namespace engine
namespace GameBase {
class PoolCtrl;
}

// What the effect commands share: the effect template named in the template ("Prefab", loaded at
// preload), the command's own pool of it made at preload, the effect of the last play, its pause
// through PauseNodeEffects, and the pool destroyed with the command.
class CmtEffectBase : public CmtBase {
  public:
    std::string Prefab;

    std::string GetPrefabName() const override { return Prefab; }
    void PreloadSync() override;
    void OnPause(bool pause) override;
    void OnDestroy() override;

    GameBase::PoolCtrl* Effect() const { return m_kEffect.Get(); }

  protected:
    // The pool's name, empty without a pool.
    std::string PoolName() const;
    // Stops the effect's particles and hands it back at once (force) or after the delay.
    void EndEffect(bool force, float delay, bool reactivate);

    std::shared_ptr<engine::Asset> m_kPrefab;
    std::shared_ptr<GameBase::GameObjectPool> m_kPool;
    engine::Handle<GameBase::PoolCtrl> m_kEffect;
};

enum class EffectTargetType : int32_t { OWNER = 0, TARGET = 1 };

// Shows an effect on a node of the owner or the target, carried along by the node when IsFollow;
// an effect left in place on a hidden actor is lifted to where the actor is seen.
class CmtEffectOnNode : public CmtEffectBase {
  public:
    EffectTargetType EffectTarget = EffectTargetType::OWNER;
    RootType EffectNode = static_cast<RootType>(0);
    bool IsFollow = false;
    bool IsResetRot = false;
    float DelayReleaseTime = 0;

    void Play() override;
    void Stop(bool force) override;
    void Show(bool show) override;
};

enum class EffectPosType : int32_t { OWNER_SIDE_CENTER = 2, TARGET_SIDE_CENTER = 5, SCENE_CENTER = 6 };

// Shows an effect at the centre of the owner's or the target's side, or at the scene centre.
class CmtEffectOnPos : public CmtEffectBase {
  public:
    EffectPosType PosType = EffectPosType::TARGET_SIDE_CENTER;
    float DelayReleaseTime = 0;
    bool IsScale = true;

    void Play() override;
    void Stop(bool force) override;
    engine::Vector3 GetEffectPos() const;
};

// Shows an effect inside the battle effects panel of the UI; it goes back under its first parent
// and to its pool at once at stop.
class CmtUIEffect : public CmtEffectBase {
  public:
    static constexpr const char* kPanelPath = "UICanvas/GUIRoot/UI_Battle_Effects_Panel/Node_EffectsParent";

    void Play() override;
    void Stop(bool force) override;

  private:
    engine::Handle<engine::Transform> m_kEffectParent;
};

// TrackMode 1 is not used.
enum class TrackMode : int32_t {
    FLY_TO_TARGET_NODE = 0,
    FLY_TO_TARGET_SIDE_CENTER = 2,
    BEAM_TO_TARGET_NODE = 3,
    BEAM_TO_TARGET_SIDE_CENTER = 4,
    FLY_BACK_TO_OWNER_NODE = 5,
};

// A projectile from the owner's node: it flies for the command's span to the target's node, to the
// target side's centre or back from the target to the owner, or stretches as a beam (its forward
// scale a tenth of the length). An optional clip plays on it as "TrackAnim". Stop hides it and ends
// its flight, so a projectile back in its pool is never moved again.
class CmtTrack : public CmtEffectBase {
  public:
    static constexpr const char* AnimName = "TrackAnim";
    TrackMode Mode = TrackMode::FLY_TO_TARGET_NODE;
    RootType SelfNode = static_cast<RootType>(0);
    RootType TargetNode = static_cast<RootType>(0);
    float DelayReleaseTime = 0;
    float Acceleration = 0;
    std::shared_ptr<engine::AnimationClip> m_kAnimClip;

    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;
    void OnUpdate() override;

    engine::SceneObject* Projectile() const { return m_kProjectile.Get(); }

  private:
    void SetTrackVisuals(bool on);
    void SetTrackAnim(bool on);
    void Fly(engine::SceneObject* follow, const engine::Vector3& offset);

    KTimerManager m_kScheduler;
    std::shared_ptr<KTimer> m_kFlight;
    engine::Handle<engine::SceneObject> m_kProjectile;
    engine::Handle<engine::Animation> m_kAnimation;
};
