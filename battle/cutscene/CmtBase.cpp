/*
 * Keeps the run state that the timeline commands share and gives them helpers for actors, effects
 * and pools. Init clears that state and fills the owner, target and timeline handles; Play, Stop
 * and OnPause then only set two flags, from which Running tells whether a per-frame step works. A
 * missing owner is logged in Init, but a missing actor raises an error only when a command asks
 * for it through RequireOwner or RequireTarget.
 */
#include "battle/cutscene/CmtBase.h"

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolModule.h"

void CmtBase::Stop(bool /*force*/) {
    // m_bPaused stays as it was; Init clears it for the next run.
    m_bPlaying = false;
}

void CmtBase::OnPause(bool pause) {
    m_bPaused = pause;
}

void CmtBase::Play() {
    m_bPlaying = true;
}

void CmtBase::Init(ZarvoCmtTimeLineCtrl& timeline) {
    m_bPlaying = false;
    m_bPaused = false;
    m_kTrailTimes.clear();
    // A run without an owner or a target acts on none, not on the actors of an earlier run.
    m_kOwnerCtrl.Reset();
    m_kTargetCtrl.Reset();
    // Set before the owner checks, so TimeLine() works even when Init returns early.
    m_kTimeLine.Reset(&timeline);
    engine::SceneObject* owner = timeline.OwnerActor.Get();
    if (!owner) {
        engine::Log::Error("[CmtAnimation.Play]no OwnerActor on CmtTimeLineCtrl");
        // The target is not looked up either, so both actor handles stay empty.
        return;
    }
    m_kOwnerCtrl.Reset(owner->Get<ZarvoActorCtrl>());
    if (!m_kOwnerCtrl.Get()) {
        engine::Log::Error("[CmtAnimation.Play]no ActorCtrl on OwnerActor");
        return;
    }
    if (engine::SceneObject* target = timeline.TargetActor.Get())
        m_kTargetCtrl.Reset(target->Get<ZarvoActorCtrl>());
}

ZarvoActorCtrl& CmtBase::RequireOwner() const {
    if (ZarvoActorCtrl* a = m_kOwnerCtrl.Get()) return *a;
    throw engine::Error("[" + TypeName() + "]no owner actor");
}

ZarvoActorCtrl& CmtBase::RequireTarget() const {
    if (ZarvoActorCtrl* a = m_kTargetCtrl.Get()) return *a;
    throw engine::Error("[" + TypeName() + "]no target actor");
}

void CmtBase::PauseNodeEffects(engine::SceneObject& node, bool pause) {
    const float speed = pause ? 0.0f : 1.0f;
    for (engine::Animation* a : node.FindAllInChildren<engine::Animation>())
        for (const auto& state : a->States())
            state->speed = speed;
    for (engine::Animator* a : node.FindAllInChildren<engine::Animator>())
        a->speed = speed;
    for (engine::ParticleSystem* p : node.FindAllInChildren<engine::ParticleSystem>())
        p->simulationSpeed = speed;
    // Trails are frozen through their lifetime, saved by instance id; one without an entry at
    // resume keeps the time it has.
    for (engine::TrailRenderer* t : node.FindAllInChildren<engine::TrailRenderer>()) {
        if (pause) {
            m_kTrailTimes[t->GetInstanceID()] = t->time;
            // Trail points expire by age, so a limit of about 11 days keeps them during the pause.
            t->time = 1000000.0f;
        } else if (auto it = m_kTrailTimes.find(t->GetInstanceID()); it != m_kTrailTimes.end()) {
            t->time = it->second;
        }
    }
    if (!pause) m_kTrailTimes.clear();
}

std::shared_ptr<GameBase::GameObjectPool> CmtBase::GetEffectPool(const std::string& name,
                                                                 PoolRootType rootType,
                                                                 engine::Object* prefab) {
    PoolModule* pools = PoolModule::Find();
    if (!pools) return nullptr;
    engine::SceneObject* parent =
        rootType == PoolRootType::ACTOR ? PoolRoots::ActorRoot() : PoolRoots::SkillRoot();
    // The id keeps the pools of commands with the same template apart: "hit" on id 42 gives
    // "hit42".
    return pools->GetOrCreatePool(name + std::to_string(GetInstanceID()), prefab, 1, false, parent, nullptr);
}

void CmtBase::ReleaseEffectPool(const std::shared_ptr<GameBase::GameObjectPool>& pool) {
    if (!pool) return;
    if (PoolModule* pools = PoolModule::Find()) pools->DestroyPool(true, pool->Name());
}
