/*
 * Runs the home scene, which has one own player and reports the object tapped and the object the
 * player walks to. OnEnable adds a tap recognizer, and a tap goes through OnTap and a raycast to
 * OnClickObjFunc. CreateHomePlayer replaces the previous player, and two callbacks follow later:
 * one when the model has loaded, for colliders and shadow, and one when the player stops. The
 * player is held as a handle, and calls made without one do nothing to it.
 */
#include "scenes/town/GameHomeSceneControl.h"

#include "engine/base/StaticState.h"
#include "engine/input/GestureKit.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/SceneTaps.h"
#include "shell/timers/DelayLuaFun.h"
#include "ui/preview/DollControl.h"

namespace {

// Built on first use, so the reset registered below does not depend on the order of static
// initialisation.
engine::Handle<GameHomeSceneControl>& Current() {
    static engine::Handle<GameHomeSceneControl> instance;
    return instance;
}

const bool kHomeRegistered = engine::StaticState::Register("GameHomeSceneControl", [] { Current().Reset(); });

// Null at any link, whether controller, doll or model, gives null, so callers need one test only.
engine::SceneObject* ModelOf(PlayerMoveController* ctrl) {
    DollControl* doll = ctrl ? ctrl->PlayerDoll() : nullptr;
    return doll ? doll->ModelObj() : nullptr;
}

}  // namespace

GameHomeSceneControl* GameHomeSceneControl::GetInst() {
    return Current().Get();
}

PlayerMoveController* GameHomeSceneControl::OwnPlayerCtrl() const {
    return m_OwnPlayerCtrl.Get();
}

void GameHomeSceneControl::OnCreate() {
    Current().Reset(this);
}

void GameHomeSceneControl::OnEnable() {
    engine::GestureKit* kit = scene_taps::Kit();
    // Leaves when a recognizer already exists, which avoids double reports, or when there is no
    // kit, in which case a later enable tries again.
    if (m_TapRecognizer || !kit) return;
    engine::Handle<GameHomeSceneControl> self(this);
    m_TapRecognizer = std::make_shared<engine::TapRecognizer>(m_TapMaxDuration, m_TapMaxMove);
    m_TapRecognizer->recognized.Add([self](engine::TapRecognizer& tap) {
        if (GameHomeSceneControl* home = self.Get())
            home->OnTap({tap.Location().x, tap.Location().y, 0}, tap.BeganOverUi());
    });
    kit->Add(m_TapRecognizer);
}

void GameHomeSceneControl::OnDisable() {
    if (m_TapRecognizer) {
        if (engine::GestureKit* kit = scene_taps::Kit(); kit && kit->Contains(*m_TapRecognizer))
            kit->Remove(m_TapRecognizer);
        // Dropped even without a kit; OnEnable would otherwise take the old recognizer for a
        // working one and add none.
        m_TapRecognizer.reset();
    }
    // SetCanHideObjShowState may have hidden the shared bubble root, and other scenes use the same
    // one.
    BubbleInfo::SetUICanvas3DObjShow(true);
}

void GameHomeSceneControl::AddExcludeOnUGUIModuleList(const std::string& name) {
    if (m_TapRecognizer && !engine::GestureKit::IsExcludedFromUi(name))
        engine::GestureKit::ExcludeFromUi(name);
}

void GameHomeSceneControl::OnTap(const engine::Vector3& screen, bool overUi) {
    if (DelayLuaFun::IsInCountDown()) return;
    // Stamped before the UI test, so a tap on the UI counts too. Unlike the guild hall, no screen
    // corner lets such a tap through.
    DelayLuaFun::SetNow();
    if (overUi) return;
    engine::Camera* camera = scene_taps::ClickCamera(m_ClickCamera);
    if (!camera) return;
    const std::vector<engine::RaycastHit> hits = scene_taps::TapHits(*camera, screen);
    if (!hits.empty()) OnClickObjFunc(hits);
}

void GameHomeSceneControl::OnClickObjFunc(const std::vector<engine::RaycastHit>& hits) {
    // The first hit gives the name, which for sorted hits is the nearest, whereas the guild hall
    // reports the last. Without a collider the earlier name stays, and the callback still runs.
    if (!hits.empty())
        if (engine::Collider* c = hits.front().GetCollider()) ClickObjParam = c->Owner().GetName();
    if (GetClickObjFun && GetClickObjFun->IsAlive()) GetClickObjFun->Call({ClickObjParam});
}

// The two unnamed parameters are accepted and ignored: the doll stands at the local origin of
// m_OwnHeroRoot, whatever position is passed.
void GameHomeSceneControl::CreateHomePlayer(const std::string& model, int32_t scalePercent, int32_t playerId,
                                            const std::string&, const engine::Vector3&) {
    // The old player goes first, since both dolls would carry the name OwnPlayer.
    ReleaseObj();
    engine::Handle<GameHomeSceneControl> self(this);
    DollControl* doll =
        CreateSceneDoll(model, scalePercent, "OwnPlayer", m_OwnHeroRoot.Get(), engine::Vector3::zero,
                        DollTypeEnum::Player, true, false, false, [self](DollControl* d) {
                            if (GameHomeSceneControl* home = self.Get()) home->OnHomeModelLoaded(d);
                        });
    if (!doll) return;
    doll->GetTransform().SetLocalPosition(engine::Vector3::zero);
    auto* ctrl = doll->Owner().GetOrAdd<PlayerMoveController>();
    m_OwnPlayerCtrl.Reset(ctrl);
    ctrl->PlayerID = playerId;
    ctrl->SetIsOwePlayer(true, false, true);
    ctrl->Init();
    // The controller may outlive this scene control, so the callback goes through the handle.
    ctrl->StopMoveFunc = [self](PlayerMoveController*, const engine::Vector3&, engine::SceneObject* target) {
        if (GameHomeSceneControl* home = self.Get()) home->OnHomePlayerStop(target);
    };
}

void GameHomeSceneControl::OnHomeModelLoaded(DollControl* doll) {
    engine::SceneObject* model = doll ? doll->ModelObj() : nullptr;
    if (!model) return;
    // Tested because the model can finish loading when no controller is set.
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->UpdateCapsuleCollider();
    // Switches off the whole object that holds the first box collider found, so whatever else sits
    // on that object stops as well.
    if (auto* box = model->FindInChildren<engine::BoxCollider>(); box && box->Owner().ActiveSelf())
        box->Owner().SetActive(false);
    ShadowProjectorModule::AddShadowCasterList(model, true, true);
}

void GameHomeSceneControl::OnHomePlayerStop(engine::SceneObject* target) {
    // A stop without a target object, such as one at a plain position, is not reported.
    if (m_OnArriveObjFunc && target) m_OnArriveObjFunc(target);
}

void GameHomeSceneControl::ReleaseObj() {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    // Nothing to do before the first player exists, so CreateHomePlayer can call this every time.
    if (!ctrl) return;
    ShadowProjectorModule::RemoveAllShadowCasterList();
    RemoveSceneDoll(ctrl->Owner().GetName(), false, true);
    ctrl->Release(false);
}

void GameHomeSceneControl::PlayerGoto(engine::SceneObject* target) {
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->GotoTargetObj(target, true);
}

void GameHomeSceneControl::SetStopDistance(float distance) {
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->SetStopDistance(distance);
}

void GameHomeSceneControl::ResetModelShadowCaster() {
    // The list is emptied first, so the model is not entered twice; with no model loaded it stays
    // empty.
    ShadowProjectorModule::RemoveAllShadowCasterList();
    if (engine::SceneObject* model = ModelOf(m_OwnPlayerCtrl.Get()))
        ShadowProjectorModule::AddShadowCasterList(model, true, true);
}

// Show false hides the player's model only if includePlayer is set, and otherwise leaves it as it
// was. Bubbles are switched through their shared root, so all of them follow at once.
void GameHomeSceneControl::SetCanHideObjShowState(bool show, bool includePlayer) {
    if (includePlayer)
        if (engine::SceneObject* model = ModelOf(m_OwnPlayerCtrl.Get())) model->SetActive(show);
    // Only the first child of the root is searched. Its colliders are switched rather than its
    // objects, so the scenery stays visible while it can no longer be hit by a tap.
    if (engine::Transform* root = m_SceneObjsRoot.Get(); root && root->ChildCount() > 0)
        for (engine::Collider* c : root->Child(0)->Owner().FindAllInChildren<engine::Collider>())
            c->SetEnabled(show);
    BubbleInfo::SetUICanvas3DObjShow(show);
}
