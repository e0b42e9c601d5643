#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace GameBase {
class GameObjectPool;
class PoolCtrl;
}  // namespace GameBase
namespace engine {
class SceneObject;
}
class BattleTextPoolCtrl;
class PoolModule;

// Shows short-lived texts over fighters for the battle scripts: damage, recovery and critical
// numbers, the defence sign, skill texts and status-effect texts, each a pooled object of a shared
// named pool that goes back after its delay. Stacked texts over one fighter step apart by
// m_damageOffset until ResetDamageOffset.
class TextHPValueCtrl : public engine::Component {
  public:
    static constexpr int32_t kBuffTextType = 11;

    engine::Handle<engine::SceneObject> m_kTextDamage;
    engine::Handle<engine::SceneObject> m_kTextRecover;
    engine::Handle<engine::SceneObject> m_kTextCritical;
    engine::Handle<engine::SceneObject> m_kImgDefense;
    engine::Handle<engine::SceneObject> m_kTextSkillDescribe;
    engine::Handle<engine::SceneObject> m_kTextSkill2;
    engine::Handle<engine::SceneObject> m_kTextBuffBenefit;
    engine::Handle<engine::SceneObject> m_kTextBuffHarmful;
    std::vector<engine::Handle<engine::SceneObject>> Prefabs;
    engine::Vector3 m_damageOffset;

    std::shared_ptr<GameBase::GameObjectPool> AddPool(const std::string& poolName,
                                                      engine::SceneObject* prefab);
    void SetPoolItemData();
    void ResetDamageOffset() { stackCounts_.clear(); }
    GameBase::PoolCtrl* DisplayText(const std::string& poolName, const std::string& text,
                                    engine::SceneObject* target, bool stack, bool attach);
    GameBase::PoolCtrl* DisplaySprite(const std::string& poolName, int32_t spriteId,
                                      engine::SceneObject* target, bool stack, bool attach);
    void DisplayTextDamage(int32_t value, engine::SceneObject* target);
    void DisplayTextRecover(int32_t value, engine::SceneObject* target);
    void DisplayTexCritical(int32_t value, engine::SceneObject* target);
    void DisplayImgDefense(int32_t spriteId, engine::SceneObject* target);
    void DisplayTexSkillDescribe(const std::string& text, engine::SceneObject* target);
    void DisplayTexSkill2(const std::string& text, engine::SceneObject* target);
    void DisplayTexBuffBenefit(int32_t textId, engine::SceneObject* target);
    void DisplayTexBuffHarmful(int32_t textId, engine::SceneObject* target);

    // Gives back this component's hold on its pools: a pool another user still holds stays.
    void OnDestroy() override;

    int32_t StackCount(const engine::SceneObject& target) const;
    size_t PoolCount() const { return pools_.size(); }

  private:
    PoolModule& Module();
    BattleTextPoolCtrl* SpawnText(engine::SceneObject* target,
                                  const std::shared_ptr<GameBase::GameObjectPool>& pool, bool stack,
                                  bool attach);
    const std::shared_ptr<GameBase::GameObjectPool>& Registered(const std::string& poolName) const;
    static std::string BuffText(int32_t textId);

    std::shared_ptr<GameBase::GameObjectPool> damagePool_, recoverPool_, criticalPool_, defensePool_,
        skillDescribePool_, skill2Pool_, buffBenefitPool_, buffHarmfulPool_;
    std::unordered_map<std::string, std::shared_ptr<GameBase::GameObjectPool>> pools_;
    std::vector<std::string> poolOrder_;
    std::unordered_map<int32_t, int32_t> stackCounts_;
};
