#pragma once
#include <memory>
#include <string>

#include "battle/actor/RootType.h"
#include "battle/cutscene/CmtBase.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Asset;
}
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
