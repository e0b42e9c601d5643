/*
 * Plays pooled effects for cutscene commands: on an actor's node, at a point of the battle scene,
 * in a UI panel, or as a projectile or beam between two actors. PreloadSync has to run before
 * Play, because it gets the pool whose name Play hands to the battle engine. Play keeps the new
 * effect in m_kEffect, which pause and stop look through, and Stop ends in EndEffect, which
 * empties that handle and releases the effect. The projectile command also owns a timer list,
 * ticked from OnUpdate, that moves the effect during its span.
 */
#include "battle/cutscene/CmtEffectCommands.h"

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/core/ZarvoBattleFormation.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "camera/effects/TrackMoveEffect.h"
#include "engine/anim/Animation.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/ResourceBundles.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"

void CmtEffectBase::PreloadSync() {
    CmtBase::PreloadSync();
    if (Prefab.empty()) return;
    // The template is loaded once and kept, so a repeated preload skips the load but still fetches
    // the pool. With an empty Prefab neither step is reached.
    if (!m_kPrefab) m_kPrefab = ResourceBundles::Get().LoadPrefabSync(Prefab, PoolModule::PoolRefKey);
    m_kPool = GetEffectPool(Prefab, PoolRootType::SKILL, m_kPrefab.get());
}

std::string CmtEffectBase::PoolName() const {
    return m_kPool ? m_kPool->Name() : std::string();
}

void CmtEffectBase::OnPause(bool pause) {
    if (pause == IsPause()) return;
    CmtBase::OnPause(pause);
    if (GameBase::PoolCtrl* effect = m_kEffect.Get()) PauseNodeEffects(effect->Owner(), pause);
}

void CmtEffectBase::OnDestroy() {
    ReleaseEffectPool(m_kPool);
    m_kPool.reset();
}

// The handle is emptied first, so a second call, or one after a Play that got no effect, releases
// nothing. reactivate is for effects that Show may have switched off: they are made active again
// before the release.
void CmtEffectBase::EndEffect(bool force, float delay, bool reactivate) {
    GameBase::PoolCtrl* effect = m_kEffect.Get();
    m_kEffect.Reset();
    if (!effect) return;
    for (engine::ParticleSystem* ps : effect->Owner().FindAllInChildren<engine::ParticleSystem>())
        ps->Stop(false);
    if (reactivate && !effect->IsActiveAndEnabled()) effect->Owner().SetActive(true);
    if (force)
        effect->Release();
    else
        effect->Release(delay);
}

void CmtEffectOnNode::Play() {
    CmtBase::Play();
    ZarvoActorCtrl& actor = EffectTarget == EffectTargetType::TARGET ? RequireTarget() : RequireOwner();
    engine::SceneObject* node = actor.GetRoot(EffectNode);
    const bool shown = actor.IsShow();
    if (!m_kPool) {
        engine::Log::Error("[EffectOnNode] 特效Prefab是null，检查预加载相关的`配置`");
        return;
    }
    GameBase::PoolCtrl* effect =
        ZarvoBattleEngine::CreateEffect(PoolName(), nullptr, false, 0, TimeLine()->IsCanPause, nullptr);
    m_kEffect.Reset(effect);
    if (!effect) return;
    engine::Transform& t = effect->GetTransform();
    if (node) t.SetPosition(node->GetTransform().Position());
    t.SetForward(actor.GetTransform().Forward());
    // The scale comes from the owner even when the effect stands on the target; position and
    // facing come from the chosen actor.
    t.SetLocalScale(RequireOwner().GetTransform().LocalScale());
    if (IsFollow && node) {
        t.SetParent(&node->GetTransform(), true);
        // Has to follow SetParent, since a local rotation is relative to the parent: identity now
        // means the node's own rotation and replaces the facing set above.
        if (IsResetRot) t.SetLocalRotation(engine::Quaternion::identity);
    } else if (!shown) {
        // Also reached when IsFollow is set but the node was not found. On a hidden actor, an
        // effect at height 2 ends up at 1002.
        t.SetPosition(t.Position() + engine::Vector3(0, 1000, 0));
    }
}

void CmtEffectOnNode::Stop(bool force) {
    CmtBase::Stop(force);
    EndEffect(force, DelayReleaseTime, true);
}

void CmtEffectOnNode::Show(bool show) {
    if (GameBase::PoolCtrl* effect = m_kEffect.Get()) effect->Owner().SetActive(show);
}

engine::Vector3 CmtEffectOnPos::GetEffectPos() const {
    switch (PosType) {
        case EffectPosType::SCENE_CENTER:
            return ZarvoBattleFormation::GetSceneCenter();
        case EffectPosType::TARGET_SIDE_CENTER:
            return ZarvoBattleFormation::GetFormationCenterPos(RequireTarget().ForceID);
        case EffectPosType::OWNER_SIDE_CENTER:
            return ZarvoBattleFormation::GetFormationCenterPos(RequireOwner().ForceID);
    }
    return engine::Vector3::zero;
}

void CmtEffectOnPos::Play() {
    CmtBase::Play();
    if (!m_kPool) return;
    const engine::Vector3 at = GetEffectPos();
    GameBase::PoolCtrl* effect = ZarvoBattleEngine::PlayEffectOnPosition(PoolName(), at.x, at.y, at.z, 0);
    m_kEffect.Reset(effect);
    engine::Transform& owner = RequireOwner().GetTransform();
    engine::Transform& t = effect->GetTransform();
    t.SetForward(owner.Forward());
    t.SetLocalScale(IsScale ? owner.LocalScale() : engine::Vector3::one);
}

void CmtEffectOnPos::Stop(bool force) {
    CmtBase::Stop(force);
    EndEffect(force, DelayReleaseTime, false);
}

void CmtUIEffect::Play() {
    CmtBase::Play();
    if (!m_kPool) return;
    engine::SceneObject* panel = engine::Runtime::Current().FindActive(kPanelPath);
    if (!panel) {
        engine::Log::Error(
            "[CmtUIEffect]no UI node:UICanvas//GUIRoot//UI_Battle_Effects_Panel//Node_EffectsParent");
        return;
    }
    GameBase::PoolCtrl* effect = ZarvoBattleEngine::CreateEffect(PoolName(), panel, true, 0, false, nullptr);
    m_kEffect.Reset(effect);
    if (!effect) return;
    engine::Transform& t = effect->GetTransform();
    // Read before the move into the panel, since afterwards the panel would be found here; Stop
    // puts the effect back under this parent.
    m_kEffectParent.Reset(t.Parent());
    t.SetParent(&panel->GetTransform(), false);
    t.SetLocalPosition(engine::Vector3::zero);
}

void CmtUIEffect::Stop(bool force) {
    CmtBase::Stop(force);
    GameBase::PoolCtrl* effect = m_kEffect.Get();
    if (!effect) return;
    engine::Transform& t = effect->GetTransform();
    t.SetParent(m_kEffectParent.Get(), false);
    t.SetLocalPosition(engine::Vector3::zero);
    // Releases at once whatever force says, and comes after the reparenting because it empties
    // m_kEffect and gives the effect away.
    EndEffect(true, 0, false);
}

void CmtTrack::Play() {
    CmtBase::Play();
    ZarvoActorCtrl& owner = RequireOwner();
    ZarvoActorCtrl& target = RequireTarget();
    const engine::Vector3 from = owner.GetNodePosition(SelfNode);
    GameBase::PoolCtrl* effect =
        ZarvoBattleEngine::CreateEffect(PoolName(), nullptr, false, 0, false, nullptr);
    m_kEffect.Reset(effect);
    m_kProjectile.Reset(effect ? &effect->Owner() : nullptr);
    if (!effect) return;
    engine::Transform& t = effect->GetTransform();
    t.SetPosition(from);
    t.SetLocalScale(owner.GetTransform().LocalScale());
    const engine::Vector3 to = target.GetNodePosition(TargetNode);
    if (!(to - from == engine::Vector3::zero)) t.SetRotation(engine::Quaternion::LookRotation(to - from));
    // A reused projectile needs this: Stop switched its mesh renderers off.
    SetTrackVisuals(true);
    switch (Mode) {
        case TrackMode::FLY_TO_TARGET_NODE: {
            engine::SceneObject* node = target.GetRoot(TargetNode);
            // The offset is chosen so that node position plus offset gives the destination: a node
            // at (1, 0, 0) and a destination of (1, 2, 0) give (0, 2, 0). Without a node, the
            // destination itself is passed.
            Fly(node, node ? to - node->GetTransform().Position() : to);
            break;
        }
        case TrackMode::FLY_TO_TARGET_SIDE_CENTER: {
            const engine::Vector3 c = ZarvoBattleFormation::GetFormationCenterPos(target.ForceID);
            Fly(&effect->Owner(), c - t.Position());
            break;
        }
        case TrackMode::BEAM_TO_TARGET_NODE: {
            const engine::Vector3 s = t.LocalScale();
            // Overwrites the z scale taken from the owner and keeps x and y: a gap of 25 units
            // gives 2.5.
            t.SetLocalScale({s.x, s.y, (to - from).magnitude() / 10});
            break;
        }
        case TrackMode::BEAM_TO_TARGET_SIDE_CENTER: {
            const engine::Vector3 c = ZarvoBattleFormation::GetFormationCenterPos(target.ForceID);
            t.SetRotation(engine::Quaternion::LookRotation(c - from));
            const engine::Vector3 s = t.LocalScale();
            t.SetLocalScale({s.x, s.y, (c - from).magnitude() / 10});
            break;
        }
        case TrackMode::FLY_BACK_TO_OWNER_NODE: {
            // The ends swap: the projectile moves to the target's point, takes the target's scale,
            // turns round and flies to the owner's node.
            t.SetPosition(to);
            t.SetLocalScale(target.GetTransform().LocalScale());
            if (!(from - to == engine::Vector3::zero))
                t.SetRotation(engine::Quaternion::LookRotation(from - to));
            engine::SceneObject* node = owner.GetRoot(SelfNode);
            Fly(node, node ? from - node->GetTransform().Position() : from);
            break;
        }
    }
    SetTrackAnim(true);
}

// d is the command's span: Start 1 and End 3 give a flight of 2. The timer is kept in m_kFlight so
// that Stop can remove it before the projectile is released.
void CmtTrack::Fly(engine::SceneObject* follow, const engine::Vector3& offset) {
    const float d = End - Start;
    m_kFlight = std::make_shared<TrackMoveEffect>(0, d, d, m_kProjectile.Get(), follow, offset, Acceleration,
                                                  false, false, false);
    m_kScheduler.AddTimer(m_kFlight);
}

void CmtTrack::OnUpdate() {
    // Skipping the tick holds the flight where it is, so a pause uses up none of its time.
    if (IsPause()) return;
    m_kScheduler.Tick(engine::Clock::Delta());
}

void CmtTrack::SetTrackVisuals(bool on) {
    engine::SceneObject* p = m_kProjectile.Get();
    if (!p) return;
    for (engine::ParticleSystem* ps : p->FindAllInChildren<engine::ParticleSystem>()) {
        if (on)
            ps->Play(false);
        else
            ps->Stop(false);
    }
    for (engine::MeshRenderer* r : p->FindAllInChildren<engine::MeshRenderer>())
        r->SetEnabled(on);
    if (!on)
        for (engine::TrailRenderer* trail : p->FindAllInChildren<engine::TrailRenderer>())
            trail->Clear();
}

void CmtTrack::SetTrackAnim(bool on) {
    if (!m_kAnimClip) return;
    engine::SceneObject* p = m_kProjectile.Get();
    if (!m_kAnimation.Get() && p) m_kAnimation.Reset(p->GetOrAdd<engine::Animation>());
    engine::Animation* animation = m_kAnimation.Get();
    if (!animation) return;
    if (on) {
        animation->AddClip(m_kAnimClip, AnimName);
        animation->Play(AnimName);
    } else {
        // Taking the clip off keeps it from staying on the pooled object, and the handle is
        // dropped because the next Play may get another object.
        if (animation->GetClip(AnimName)) animation->RemoveClip(AnimName);
        m_kAnimation.Reset();
    }
}

void CmtTrack::OnPause(bool pause) {
    if (pause == IsPause()) return;
    CmtBase::OnPause(pause);
    if (engine::SceneObject* p = m_kProjectile.Get()) PauseNodeEffects(*p, pause);
    // The clip is not driven by m_kScheduler, so it needs its own halt: speed 0 on pause, 1 on
    // resume.
    if (engine::Animation* animation = m_kAnimation.Get())
        if (animation->GetClip(AnimName)) animation->State(AnimName)->speed = pause ? 0.0f : 1.0f;
}

void CmtTrack::Stop(bool force) {
    CmtBase::Stop(force);
    if (!m_kEffect.Get()) return;
    // Hiding and removing the clip both look through m_kProjectile, so it is reset after them;
    // EndEffect comes last because it gives the object away.
    SetTrackVisuals(false);
    SetTrackAnim(false);
    if (m_kFlight) m_kScheduler.RemoveTimer(m_kFlight);
    m_kFlight.reset();
    m_kProjectile.Reset();
    EndEffect(force, DelayReleaseTime, false);
}
