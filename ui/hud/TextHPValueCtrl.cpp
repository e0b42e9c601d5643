/*
 * Shows battle texts and images over targets, taking the objects from named shared pools. AddPool
 * or SetPoolItemData must register the pools first; each display call then goes through SpawnText,
 * which places and prepares an object, and fills in its value afterwards. Stacked texts share one
 * count per target, which moves each further one by another offset. OnDestroy gives back the hold
 * on each registered pool.
 */
#include "ui/hud/TextHPValueCtrl.h"

#include "config/localisation/LanguageService.h"
#include "engine/base/Error.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolModule.h"
#include "ui/hud/BattleTextPoolCtrl.h"

// For callers that cannot go on without the module; OnDestroy uses Find directly, since the module
// may be gone by then.
PoolModule& TextHPValueCtrl::Module() {
    PoolModule* module = PoolModule::Find();
    if (!module) throw engine::Error("TextHPValueCtrl: there is no PoolModule");
    return *module;
}

std::shared_ptr<GameBase::GameObjectPool> TextHPValueCtrl::AddPool(const std::string& poolName,
                                                                   engine::SceneObject* prefab) {
    // Checked before the registry counts a hold, so a refused name leaves no hold behind.
    if (pools_.count(poolName))
        throw engine::Error("TextHPValueCtrl: the pool " + poolName + " is registered already");
    // May return a pool that another user already made under this name, so it can be shared.
    auto pool = Module().GetOrCreatePool(poolName, prefab, 1, false, &Owner(), nullptr);
    pools_[poolName] = pool;
    poolOrder_.push_back(poolName);
    return pool;
}

// The templates must be assigned beforehand. A second call throws on the first name, because
// AddPool refuses a name that is still registered.
void TextHPValueCtrl::SetPoolItemData() {
    damagePool_ = AddPool("Text_Damage", m_kTextDamage.Get());
    recoverPool_ = AddPool("Text_Recover", m_kTextRecover.Get());
    criticalPool_ = AddPool("Text_Critical", m_kTextCritical.Get());
    skill2Pool_ = AddPool("Text_Skill2", m_kTextSkill2.Get());
    defensePool_ = AddPool("Img_Defense", m_kImgDefense.Get());
    skillDescribePool_ = AddPool("Text_SkillDescribe", m_kTextSkillDescribe.Get());
    buffBenefitPool_ = AddPool("Text_BuffBenefit", m_kTextBuffBenefit.Get());
    buffHarmfulPool_ = AddPool("Text_BuffHarmful", m_kTextBuffHarmful.Get());
}

// Looks up without inserting, so asking about an unknown target gives 0 and adds no entry.
int32_t TextHPValueCtrl::StackCount(const engine::SceneObject& target) const {
    auto it = stackCounts_.find(target.GetInstanceID());
    return it == stackCounts_.end() ? 0 : it->second;
}

BattleTextPoolCtrl* TextHPValueCtrl::SpawnText(engine::SceneObject* target,
                                               const std::shared_ptr<GameBase::GameObjectPool>& pool,
                                               bool stack, bool attach) {
    // Both checks stand before the stack count is raised, so a refused call does not shift the
    // target's later texts.
    if (!target) throw engine::Error("TextHPValueCtrl: no target");
    if (!pool) throw engine::Error("TextHPValueCtrl: the pools are not set up (SetPoolItemData)");
    int32_t k = 0;
    // Takes the count before raising it, and a new target starts at 0: the first text stands on
    // the target, the third two offsets away. Texts that do not stack leave the count alone.
    if (stack) k = stackCounts_[target->GetInstanceID()]++;
    const engine::Transform& at = target->GetTransform();
    engine::SceneObject* obj =
        pool->Spawn(at.Position() + m_damageOffset * static_cast<float>(k), at.Rotation());
    if (!obj) throw engine::Error("TextHPValueCtrl: the pool " + pool->Name() + " gave no object");
    if (attach) obj->GetTransform().SetParent(&target->GetTransform(), true);
    // Set after the parenting, so the local scale ends at one whatever that did to it; an attached
    // text thus takes on its target's scale.
    obj->GetTransform().SetLocalScale(engine::Vector3::one);
    auto* ctrl = obj->Get<BattleTextPoolCtrl>();
    if (!ctrl)
        throw engine::Error("TextHPValueCtrl: the template of " + pool->Name() +
                            " has no BattleTextPoolCtrl");
    // The release function holds the pool weakly, so a text still on show does not keep a
    // destroyed pool alive. Once the pool is gone the function returns false.
    std::weak_ptr<GameBase::GameObjectPool> weak = pool;
    ctrl->SetReleaseFunc([weak](engine::SceneObject* o) {
        auto p = weak.lock();
        return p && p->UnSpawn(o);
    });
    // Runs after the release function is set and before the caller fills in the value.
    ctrl->Initialize(false);
    return ctrl;
}

// Throws for an unknown name, so the display calls by name never pass an empty result of a failed
// lookup on to SpawnText.
const std::shared_ptr<GameBase::GameObjectPool>& TextHPValueCtrl::Registered(
    const std::string& poolName) const {
    auto it = pools_.find(poolName);
    if (it == pools_.end()) throw engine::Error("TextHPValueCtrl: no pool registered as " + poolName);
    return it->second;
}

// The caller chooses stacking and attaching here, while the fixed displays below decide both
// themselves. The returned object belongs to its pool.
GameBase::PoolCtrl* TextHPValueCtrl::DisplayText(const std::string& poolName, const std::string& text,
                                                 engine::SceneObject* target, bool stack, bool attach) {
    BattleTextPoolCtrl* ctrl = SpawnText(target, Registered(poolName), stack, attach);
    ctrl->SetValue(text);
    return ctrl;
}

GameBase::PoolCtrl* TextHPValueCtrl::DisplaySprite(const std::string& poolName, int32_t spriteId,
                                                   engine::SceneObject* target, bool stack, bool attach) {
    BattleTextPoolCtrl* ctrl = SpawnText(target, Registered(poolName), stack, attach);
    ctrl->SetSprite(spriteId);
    return ctrl;
}

// Damage, recovery, critical and Skill2 texts raise the same count for a target, so a recovery
// after a damage text stands one offset further on.
void TextHPValueCtrl::DisplayTextDamage(int32_t value, engine::SceneObject* target) {
    SpawnText(target, damagePool_, true, false)->SetImageNum(value);
}
void TextHPValueCtrl::DisplayTextRecover(int32_t value, engine::SceneObject* target) {
    SpawnText(target, recoverPool_, true, false)->SetImageNum(value);
}
void TextHPValueCtrl::DisplayTexCritical(int32_t value, engine::SceneObject* target) {
    SpawnText(target, criticalPool_, true, false)->SetImageNum(value);
}
// Neither stacks nor attaches: it appears at the target's position and does not move with it.
void TextHPValueCtrl::DisplayImgDefense(int32_t spriteId, engine::SceneObject* target) {
    SpawnText(target, defensePool_, false, false)->SetSprite(spriteId);
}
void TextHPValueCtrl::DisplayTexSkillDescribe(const std::string& text, engine::SceneObject* target) {
    SpawnText(target, skillDescribePool_, false, false)->SetValue(text);
}
// The only fixed display that attaches, so its text follows the target as a child.
void TextHPValueCtrl::DisplayTexSkill2(const std::string& text, engine::SceneObject* target) {
    SpawnText(target, skill2Pool_, true, true)->SetValue(text);
}
void TextHPValueCtrl::DisplayTexBuffBenefit(int32_t textId, engine::SceneObject* target) {
    SpawnText(target, buffBenefitPool_, false, false)->SetValue(BuffText(textId));
}
void TextHPValueCtrl::DisplayTexBuffHarmful(int32_t textId, engine::SceneObject* target) {
    SpawnText(target, buffHarmfulPool_, false, false)->SetValue(BuffText(textId));
}

// An id without a text gives an empty string, and the object is still shown.
std::string TextHPValueCtrl::BuffText(int32_t textId) {
    return LanguageService::Instance()
        ->GetFromFile(static_cast<TextType>(kBuffTextType), textId)
        .value_or("");
}

// Walks the names in the order they were registered and then forgets them, so the same names can
// be registered again.
void TextHPValueCtrl::OnDestroy() {
    // The registry used to destroy each pool whatever its count, taking the texts of every other
    // user of the shared pools with it; a pool is destroyed now only with its last holder.
    PoolModule* module = PoolModule::Find();
    for (const std::string& name : poolOrder_) {
        auto& pool = pools_[name];
        if (!module || !pool) continue;
        if (module->FindPool(name) != pool) continue;  // destroyed or replaced meanwhile
        // The count holds the holders beyond the first: with two it is 1, so the first to leave
        // lowers it to 0 and the second destroys the pool.
        if (pool->RefCount > 0)
            --pool->RefCount;
        else
            module->DestroyPool(false, name);
    }
    pools_.clear();
    poolOrder_.clear();
}
