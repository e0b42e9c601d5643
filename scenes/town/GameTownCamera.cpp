// The town's camera targets, trigger areas, scene sounds, and its entry and home-door sequences.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/town/AreaEffectConfigObj.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/PlayerMoveController.h"
#include "ui/preview/DollControl.h"

// Picks the camera settings by priority: an explicit config wins, then the front of
// m_AreaCameraConfigs, then none. The last argument is true just for the area case. Callers that
// pass nullptr are therefore asking for whatever the current areas dictate, not for no config.
void GameTownSceneControl::SetCameraTarget(engine::Transform* node,
                                           std::shared_ptr<HeadLookCameraConfig> config) {
    HeadLookCamera* camera = m_HeadLookCamera.Get();
    if (!camera) return;
    if (config)
        camera->SetTarget(node, std::move(config), false);
    else if (m_AreaCameraConfigs.empty())
        camera->SetTarget(node, nullptr, false);
    else
        camera->SetTarget(node, m_AreaCameraConfigs.front(), true);
}

void GameTownSceneControl::ResetCameraTarget() {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    // While the player stands in a camera area the target is left alone, since the area's config
    // is still in charge.
    if (PlayerCtrl(m_OwnUserId) && m_AreaCameraConfigs.empty() && ctrl)
        SetCameraTarget(&ctrl->GetTransform(), nullptr);
}

void GameTownSceneControl::ChangeCameraDistanceByOffset(float offset) {
    if (m_CanChangeCameraDistance)
        if (HeadLookCamera* camera = m_HeadLookCamera.Get()) camera->ChangeCameraDistanceByOffset(offset);
}

float GameTownSceneControl::GetHeadLookCameraYawAngle() const {
    HeadLookCamera* camera = m_HeadLookCamera.Get();
    // A yaw of 0 is also the answer when there is no camera or it has no current config.
    return camera && camera->NowConfig() ? camera->NowConfig()->m_YawAngle : 0.0f;
}

void GameTownSceneControl::CameraAniState(bool on) {
    if (HeadLookCamera* camera = m_HeadLookCamera.Get()) camera->CameraAniState(on, false);
}

engine::Vector3 GameTownSceneControl::WorldToScreenPoint(const engine::Vector3& position) const {
    engine::Camera* main = engine::Camera::Main();
    return main ? main->WorldToScreenPoint(position) : engine::Vector3::zero;
}

// Keeps m_AreaCameraConfigs free of duplicates and sorted by descending m_Level, which is what
// lets SetCameraTarget take the front. The config must not be null, because the sort reads its
// level; OnOwnEnterArea checks that before calling.
void GameTownSceneControl::AddAreaCameraConfig(const std::shared_ptr<HeadLookCameraConfig>& config) {
    if (std::find(m_AreaCameraConfigs.begin(), m_AreaCameraConfigs.end(), config) ==
        m_AreaCameraConfigs.end()) {
        m_AreaCameraConfigs.push_back(config);
        // The stable sort keeps earlier entries ahead on equal levels: with levels 3 and 1
        // present, adding another 3 gives old 3, new 3, 1, so the camera stays with the old one.
        std::stable_sort(m_AreaCameraConfigs.begin(), m_AreaCameraConfigs.end(),
                         [](const auto& a, const auto& b) { return a->m_Level > b->m_Level; });
    }
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) SetCameraTarget(&ctrl->GetTransform(), nullptr);
}

void GameTownSceneControl::RemoveAreaCameraConfig(const std::shared_ptr<HeadLookCameraConfig>& config) {
    auto it = std::find(m_AreaCameraConfigs.begin(), m_AreaCameraConfigs.end(), config);
    if (it != m_AreaCameraConfigs.end()) m_AreaCameraConfigs.erase(it);
    // Erasing keeps the order, so no new sort is needed. The camera is then retargeted to the next
    // area's config, or to no config once the list is empty.
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) SetCameraTarget(&ctrl->GetTransform(), nullptr);
}

void GameTownSceneControl::OnOwnStartMove(PlayerMoveController*, const engine::Vector3&,
                                          engine::SceneObject*) {
    // A new walk brings the camera back from an object it was focused on by OnOwnStopMove, but not
    // while a door sequence or a held camera animation is running.
    if (m_IsLeavingHome || m_IsGoingHome || m_IsCameraAniHolding) return;
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) SetCameraTarget(&ctrl->GetTransform(), nullptr);
}

void GameTownSceneControl::OnOwnStopMove(PlayerMoveController*, const engine::Vector3&,
                                         engine::SceneObject* target) {
    // The ground marker goes before the checks below, so it is cleared even when the stop is not
    // reported as an arrival.
    DeleteGroundEffect();
    // Walks made by the door sequences end here too; without these flags they could move the
    // camera or tell the scripts of an arrival. A null target means the player walked to a bare
    // point.
    if (m_IsLeavingHome || m_IsGoingHome || !target || m_IsCameraAniHolding) return;
    if (auto* config = target->Get<HeadLookCameraConfigObj>(); config && config->m_IsSetConfigToTarget)
        SetCameraTarget(&target->GetTransform(), config->m_Config);
    if (m_OnArriveObjFunc) m_OnArriveObjFunc(target);
}

void GameTownSceneControl::OnOwnEnterArea(engine::Collider* volume) {
    // The scripts hear of the area first, and also of areas that the checks below then pass over.
    if (m_OnEnterAreaFunc) m_OnEnterAreaFunc(volume);
    if (!volume) return;
    auto* config = volume->Owner().Get<HeadLookCameraConfigObj>();
    // A config of another type ends the handling here, so the area's effects are not started
    // either. An area with no config at all still gets its effects.
    if (config && config->m_Config && config->m_Config->m_HeadLookCameraType != HeadLookCameraType::AreaObj)
        return;
    if (config && config->m_Config) AddAreaCameraConfig(config->m_Config);
    if (auto* effects = volume->Owner().Get<AreaEffectConfigObj>()) StartAreaEffects(*effects);
}

void GameTownSceneControl::OnOwnExitArea(engine::Collider* volume) {
    if (m_OnExitAreaFunc) m_OnExitAreaFunc(volume);
    if (!volume) return;
    auto* config = volume->Owner().Get<HeadLookCameraConfigObj>();
    if (config && config->m_Config && config->m_Config->m_HeadLookCameraType != HeadLookCameraType::AreaObj)
        return;
    if (config && config->m_Config) RemoveAreaCameraConfig(config->m_Config);
    if (auto* effects = volume->Owner().Get<AreaEffectConfigObj>()) StopAreaEffects(*effects);
}

void GameTownSceneControl::OnOwnStayArea(engine::Collider* volume, bool) {
    if (m_OnStayAreaFunc) m_OnStayAreaFunc(volume);
}

void GameTownSceneControl::StartAreaEffects(AreaEffectConfigObj& effects) {
    // The delayed callbacks may outlive the area object, so they hold a handle and an index and
    // check both when they run, rather than keeping a pointer to the entry.
    engine::Handle<AreaEffectConfigObj> held(&effects);
    for (size_t i = 0; i < effects.m_Configs.size(); ++i) {
        AreaEffectConfig* config = &effects.m_Configs[i];
        // Entries are matched by address, so m_Configs must not reallocate between start and stop,
        // or StopAreaEffects would fail to find them.
        if (std::find(m_ActiveAreaEffects.begin(), m_ActiveAreaEffects.end(), config) ==
            m_ActiveAreaEffects.end())
            m_ActiveAreaEffects.push_back(config);
        SetDelayTimeCallback(config->m_StartDelayTime, [held, i] {
            if (AreaEffectConfigObj* e = held.Get(); e && i < e->m_Configs.size())
                e->m_Configs[i].StartEffect();
        });
    }
}

void GameTownSceneControl::StopAreaEffects(AreaEffectConfigObj& effects) {
    engine::Handle<AreaEffectConfigObj> held(&effects);
    for (size_t i = 0; i < effects.m_Configs.size(); ++i) {
        AreaEffectConfig* config = &effects.m_Configs[i];
        auto it = std::find(m_ActiveAreaEffects.begin(), m_ActiveAreaEffects.end(), config);
        if (it != m_ActiveAreaEffects.end()) m_ActiveAreaEffects.erase(it);
        SetDelayTimeCallback(config->m_StopDelayTime, [held, i] {
            if (AreaEffectConfigObj* e = held.Get(); e && i < e->m_Configs.size())
                e->m_Configs[i].StopEffect();
        });
    }
}

void GameTownSceneControl::PlaySceneSounds() {
    for (const auto& config : m_SoundConfigObjs)
        if (HeadLookCameraConfigObj* c = config.Get()) c->PlaySound();
}

void GameTownSceneControl::StopSceneSounds() {
    for (const auto& config : m_SoundConfigObjs)
        if (HeadLookCameraConfigObj* c = config.Get()) c->StopSound();
    // The list is emptied as well, so a later PlaySceneSounds is silent until m_SoundConfigObjs is
    // filled again.
    m_SoundConfigObjs.clear();
}

// ---- entry and home-door sequences ----

void GameTownSceneControl::PlaceOwnPlayerAndWalk(const std::string& from, float yaw, const std::string& to) {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    engine::SceneObject* a = SceneObjByName(from);
    engine::SceneObject* b = SceneObjByName(to);
    // Places the player at one named object and then walks to the other. A name that finds no
    // object falls back to the world origin, for the start as for the destination.
    if (ctrl)
        if (DollControl* doll = ctrl->PlayerDoll())
            doll->SetBornPos(a ? a->GetTransform().Position() : engine::Vector3::zero, yaw);
    OwnPlayerGoto(b ? b->GetTransform().Position() : engine::Vector3::zero);
}

void GameTownSceneControl::StartCameraMoveAni() {
    if (HeadLookCamera* camera = m_HeadLookCamera.Get()) camera->CameraAniState(true, false);
    if (engine::Animator* animator = m_CameraMoveAnimator.Get()) {
        animator->SetController(m_RuntimeAnimatorController);
        animator->SetBool("IsPlay", true);
    }
    // Arms CheckCameraAnimation, which ignores the animator while this flag is off.
    m_IsCameraAniPlaying = true;
}

void GameTownSceneControl::StopCameraMoveAni() {
    m_IsCameraAniHolding = false;
    if (HeadLookCamera* camera = m_HeadLookCamera.Get()) camera->CameraAniState(false, false);
    if (engine::Animator* animator = m_CameraMoveAnimator.Get()) animator->SetBool("IsPlay", false);
}

void GameTownSceneControl::EnterTownWithNoAni() {
    SetPetFollow(m_OwnUserId, false);
    if (HeadLookCamera* camera = m_HeadLookCamera.Get()) {
        camera->SetChangeCameraImmediately(true);
        camera->CameraAniState(true, false);
        camera->CameraAniState(false, true);
    }
    CanClick = true;
    // The controller is assigned without setting IsPlay or m_IsCameraAniPlaying, so this entry
    // starts no camera sequence.
    if (engine::Animator* animator = m_CameraMoveAnimator.Get())
        animator->SetController(m_RuntimeAnimatorController);
}

void GameTownSceneControl::EnterTownWithLeaveHomeAni(std::function<void()> onComplete) {
    m_EnterTownCallback = std::move(onComplete);
    FindHeadLookCamera();
    TryPlayLeaveHome();
}

void GameTownSceneControl::EnterTownWithFirstEnterTownAni(std::function<void()> onComplete) {
    // The callback is kept until the Camera_03 state has played out. On this path Camera_02 comes
    // first, and its end starts TryPlayLeaveHome, which leads on to Camera_03.
    m_EnterTownCallback = std::move(onComplete);
    FindHeadLookCamera();
    HeadLookCamera* camera = m_HeadLookCamera.Get();
    if (!camera) return;
    camera->CameraAniState(true, false);
    if (engine::Animator* animator = m_CameraMoveAnimator.Get()) animator->SetBool("IsPlay", true);
    m_IsCameraAniPlaying = true;
    // The player stays hidden and clicks stay off until TryPlayLeaveHome's first timer brings both
    // back.
    SetOwnPlayerShow(false);
    CanClick = false;
}

void GameTownSceneControl::TryPlayLeaveHome() {
    if (engine::Animator* animator = m_CameraMoveAnimator.Get()) animator->SetEnabled(true);
    CanClick = false;
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->IsJoyStickMode = false;
    StartCameraMoveAni();
    engine::Handle<GameTownSceneControl> self(this);
    // The steps are timed from here in a chain: the second timer starts when the first fires, so
    // with delays of 1 and 3 the animator is switched off about 4 after the start. Each step looks
    // the town up again through the handle, as it may be gone by then.
    SetDelayTimeCallback(OwnPlayerLeaveHomeDoorOpenTime, [self] {
        GameTownSceneControl* town = self.Get();
        if (!town) return;
        if (town->m_OwnPlayerCtrl) {
            town->SetOwnPlayerShow(true);
            town->PlaceOwnPlayerAndWalk("Other_Born0", 180, "PF_Born");
            // Stays set until CheckLeaveHomeArrive sees the walk finish; meanwhile the own
            // player's start and stop handlers leave the camera alone.
            town->m_IsLeavingHome = true;
        }
        town->CanClick = true;
        town->SetDelayTimeCallback(town->OwnPlayerLeaveHomeAniTime, [self] {
            GameTownSceneControl* t = self.Get();
            if (!t) return;
            if (engine::Animator* animator = t->m_CameraMoveAnimator.Get()) animator->SetEnabled(false);
            // Joystick control returns later than clicking, which the first timer has already
            // turned on.
            if (PlayerMoveController* ctrl = t->m_OwnPlayerCtrl.Get()) ctrl->IsJoyStickMode = true;
        });
    });
}

void GameTownSceneControl::TryPlayGoHome(float seconds, std::function<void()> onComplete) {
    CanClick = false;
    SetOwnPlayerShow(true);
    if (m_OwnPlayerCtrl) {
        PlaceOwnPlayerAndWalk("PF_Born", 0, "Other_Born0");
        m_IsGoingHome = true;
    }
    engine::Handle<GameTownSceneControl> self(this);
    // The timer runs whether or not there is an own player, so onComplete is still called then. It
    // ends the sequence by time, not by arrival: the player is hidden after the given delay
    // wherever the walk has got to.
    SetDelayTimeCallback(seconds, [self, onComplete = std::move(onComplete)] {
        GameTownSceneControl* town = self.Get();
        if (!town) return;
        town->SetOwnPlayerShow(false);
        town->m_IsGoingHome = false;
        if (onComplete) onComplete();
    });
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->SetStopDistance(0);
    PetGotoSceneObj(m_OwnUserId, SceneObjEnum(std::string("Other_BornPet")));
}

// Meant to be polled: it waits for the animator to reach one of two named states and then
// schedules what follows for that state's length.
void GameTownSceneControl::CheckCameraAnimation() {
    engine::Animator* animator = m_CameraMoveAnimator.Get();
    if (!animator || !m_IsCameraAniPlaying) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    engine::Handle<GameTownSceneControl> self(this);
    if (state.IsName("Camera_02")) {
        // Clearing the flag at once keeps later polls from scheduling the same follow-up again,
        // while the holding flag stops player movement from taking the camera over.
        m_IsCameraAniPlaying = false;
        m_IsCameraAniHolding = true;
        SetDelayTimeCallback(state.length, [self] {
            GameTownSceneControl* town = self.Get();
            if (!town) return;
            town->m_IsCameraAniHolding = false;
            if (engine::Animator* a = town->m_CameraMoveAnimator.Get()) a->SetBool("IsPlay", false);
            town->TryPlayLeaveHome();
        });
    } else if (state.IsName("Camera_03")) {
        m_IsCameraAniPlaying = false;
        m_IsCameraAniHolding = true;
        SetDelayTimeCallback(state.length, [self] {
            GameTownSceneControl* town = self.Get();
            if (!town) return;
            town->StopCameraMoveAni();
            if (auto callback = std::move(town->m_EnterTownCallback)) {
                // A moved-from std::function has an unspecified value, so it is nulled explicitly.
                // This happens before the call, so a callback that starts another entry can store
                // its own without it being wiped.
                town->m_EnterTownCallback = nullptr;
                callback();
            }
        });
    }
}

void GameTownSceneControl::CheckLeaveHomeArrive() {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    if (!m_IsLeavingHome || !ctrl) return;
    DollControl* doll = ctrl->PlayerDoll();
    engine::NavAgent* agent = doll ? doll->NavAgent() : nullptr;
    if (!agent || !agent->HasArrived()) return;
    // Cleared before the timer is set, so further polls do not schedule it again. The pet starts
    // following one second after the player has arrived.
    m_IsLeavingHome = false;
    engine::Handle<GameTownSceneControl> self(this);
    SetDelayTimeCallback(1.0f, [self] {
        if (GameTownSceneControl* town = self.Get()) town->SetPetFollow(town->m_OwnUserId, false);
    });
}
