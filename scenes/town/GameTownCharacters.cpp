// The town's characters and the commands that steer them.
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/PooledActorCtrl.h"
#include "scenes/ScenesPorts.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/GameTownShaderControl.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/PlayerMoveController.h"
#include "shell/Port.h"
#include "ui/preview/DollControl.h"

namespace game_town_characters {

// An unknown id and an entry whose controller has been destroyed both give null, so callers need
// one check for the two cases.
PlayerMoveController* Find(const std::map<int32_t, engine::Handle<PlayerMoveController>>& map, int32_t id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.Get();
}

engine::SceneObject* ModelOf(PlayerMoveController* ctrl) {
    DollControl* doll = ctrl ? ctrl->PlayerDoll() : nullptr;
    return doll ? doll->ModelObj() : nullptr;
}

// The doll's own scene object, named after its doll key.
std::string DollName(PlayerMoveController* ctrl) {
    DollControl* doll = ctrl ? ctrl->PlayerDoll() : nullptr;
    return doll ? doll->Owner().GetName() : std::string();
}

PlayerMoveController& TakeController(DollControl& doll) {
    auto* ctrl = doll.Owner().GetOrAdd<PlayerMoveController>();
    // GetOrAdd may return a controller that is already bound to its doll; checking PlayerDoll
    // keeps Init from running on it a second time.
    if (!ctrl->PlayerDoll()) ctrl->Init();
    return *ctrl;
}

}  // namespace game_town_characters

PlayerMoveController* GameTownSceneControl::PlayerCtrl(int32_t userId) const {
    return game_town_characters::Find(m_PlayerCtrls, userId);
}
PlayerMoveController* GameTownSceneControl::PetCtrl(int32_t ownerUserId) const {
    return game_town_characters::Find(m_PetCtrls, ownerUserId);
}
PlayerMoveController* GameTownSceneControl::NpcCtrl(int32_t npcId) const {
    return game_town_characters::Find(m_NpcCtrls, npcId);
}

// Shared end point of the load callbacks for own player, other players, pets and NPCs. The kind
// tells scripts which id space the number belongs to; for a pet it is the owner's user id.
void GameTownSceneControl::OnLoadModelOk(int32_t id, TownDollKind kind) {
    if (m_LoadModelOkFunc) m_LoadModelOkFunc(id, static_cast<int32_t>(kind));
}

void GameTownSceneControl::FindHeadLookCamera() {
    // A camera that is already held is kept, so one that CreateOwnPlayer found on the player is
    // not replaced by the one on the town's object.
    if (!m_HeadLookCamera) m_HeadLookCamera.Reset(Owner().Get<HeadLookCamera>());
}

void GameTownSceneControl::CreateOwnPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                                           const std::string& nickName, const engine::Vector3& position,
                                           bool isReCreate, bool needShadow, int32_t hpOffsetY) {
    // An earlier doll for this user must go first. On a re-creation the pet is spared, and
    // ReCreateOwnPlayer then points it at the new doll.
    if (m_PlayerCtrls.count(userId)) RemoveOnePlayer(userId, !isReCreate);
    m_IsOwnPlayerShadow = needShadow;
    m_OwnUserId = userId;
    engine::Handle<GameTownSceneControl> self(this);
    DollControl* doll =
        CreateSceneDoll(model, scalePercent, "OwnPlayer", m_OwnHeroRoot.Get(), position, DollTypeEnum::Player,
                        true, false, true, [self, userId](DollControl* d) {
                            GameTownSceneControl* town = self.Get();
                            if (!town) return;
                            town->OnLoadModelOk(userId, TownDollKind::OwnPlayer);
                            // SetOwnPlayerAniSpeed needs an actor with an animation control and
                            // otherwise does nothing, so the speed is applied once the model has
                            // loaded.
                            if (d && d->ModelObj()) town->SetOwnPlayerAniSpeed(town->PlayerMoveAniSpeed);
                        });
    if (!doll) return;
    // The scale arrives as a whole percentage: 150 becomes 1.5 and 80 becomes 0.8. The cast comes
    // before the division, as integer division would turn 80 into 0.
    const float scale = static_cast<float>(scalePercent) / 100.0f;
    doll->GetTransform().SetLocalScale({scale, scale, scale});
    doll->HPOffsetY = hpOffsetY;
    doll->SetBornPos(position, 180);
    PlayerMoveController& ctrl = game_town_characters::TakeController(*doll);
    m_OwnPlayerCtrl.Reset(&ctrl);
    ctrl.PlayerID = userId;
    ctrl.SetIsOwePlayer(true, false, false);
    // The callback goes through the town's current own player rather than this controller, so it
    // does not depend on this doll still existing.
    SetCDTimeCallback(m_fSyncPosTime, [self] {
        if (GameTownSceneControl* town = self.Get()) town->SyncOwnDestination();
    });
    ctrl.SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    ctrl.SetPlayerMoveInfo(MoveIsUseTimeDelta, MoveDisPerFrame);
    // A camera on the player's own object takes precedence; the one on the town's object is the
    // fallback.
    m_HeadLookCamera.Reset(ctrl.Owner().Get<HeadLookCamera>());
    if (!m_HeadLookCamera) m_HeadLookCamera.Reset(Owner().Get<HeadLookCamera>());
    if (!m_HeadLookCamera) {
        engine::Log::Error("!!!Can't find HeadLookCamera!!!");
        return;
    }
    // With no explicit config, SetCameraTarget uses the front area config if some are still
    // listed, so a re-creation inside a camera area keeps that area's view.
    SetCameraTarget(&ctrl.GetTransform(), nullptr);
    m_HeadLookCamera->ResetDistancePect();
    ctrl.SetPlayerName(nickName, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    ctrl.SetStopDistance(OffsetOfDesAndMaster);
    // These callbacks live in the controller, which may outlast the town, so they hold a handle
    // and do nothing once the town is gone.
    ctrl.StartMoveFunc = [self](PlayerMoveController* c, const engine::Vector3& p, engine::SceneObject* t) {
        if (GameTownSceneControl* town = self.Get()) town->OnOwnStartMove(c, p, t);
    };
    ctrl.StopMoveFunc = [self](PlayerMoveController* c, const engine::Vector3& p, engine::SceneObject* t) {
        if (GameTownSceneControl* town = self.Get()) town->OnOwnStopMove(c, p, t);
    };
    ctrl.EnterAreaFunc = [self](engine::Collider* c) {
        if (GameTownSceneControl* town = self.Get()) town->OnOwnEnterArea(c);
    };
    ctrl.ExitAreaFunc = [self](engine::Collider* c) {
        if (GameTownSceneControl* town = self.Get()) town->OnOwnExitArea(c);
    };
    ctrl.StayAreaFunc = [self](engine::Collider* c, bool front) {
        if (GameTownSceneControl* town = self.Get()) town->OnOwnStayArea(c, front);
    };
    // From here on PlayerCtrl finds the player by id. OwnPlayerGoto and the other commands that
    // look up m_OwnUserId depend on this entry, not on m_OwnPlayerCtrl.
    m_PlayerCtrls[userId].Reset(&ctrl);
    ctrl.IsCanJoyStickUntilAutoGoto = IsCanJoyStickUntilAutoGoto;
    // A re-creation swaps the doll within a running scene, so the scene sounds are not started
    // again.
    if (!isReCreate) PlaySceneSounds();
    // Joystick movement starts off. The end of the leave-home sequence or SetCanUseJoyStick turns
    // it on.
    ctrl.IsJoyStickMode = false;
}

void GameTownSceneControl::SetOwnPlayerAniSpeed(float speed) {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    DollControl* doll = ctrl ? ctrl->PlayerDoll() : nullptr;
    engine::Component* actor = doll ? doll->ActorCtrl() : nullptr;
    if (!actor) return;
    auto& actors = shell::Port<SceneActorPort>::Get();
    if (actors.HasAnimCtrl(*actor)) actors.SetAnimSpeed(*actor, PlayerMoveController::kAnimWalk, speed);
}

void GameTownSceneControl::ReCreateOwnPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                                             const std::string& nickName, bool hide, bool needShadow,
                                             int32_t hpOffsetY) {
    engine::Vector3 at;
    // The position has to be read before CreateOwnPlayer removes the old doll. With no own player
    // there is no place to put the new one, so nothing is changed.
    if (!GetOnePlayerPos(m_OwnUserId, at)) return;
    CreateOwnPlayer(model, scalePercent, userId, nickName, at, true, needShadow, hpOffsetY);
    // The pet outlived the old doll but was following its transform, so it is given the new one.
    SetPetFollow(userId, false);
    SetOwnPlayerShow(!hide);
}

void GameTownSceneControl::CreateOtherPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                                             const std::string& nickName, const engine::Vector3& position,
                                             bool isReCreate, bool isWander, int32_t hpOffsetY) {
    if (m_PlayerCtrls.count(userId)) {
        RemoveOnePlayer(userId, !isReCreate);
        if (m_PlayerCtrls.count(userId)) return;
    }
    engine::Handle<GameTownSceneControl> self(this);
    DollControl* doll = CreateSceneDoll(model, scalePercent, "OtherPlayer_" + std::to_string(userId),
                                        m_OtherHeroRoot.Get(), position, DollTypeEnum::OtherPlayer, true,
                                        false, true, [self, userId](DollControl* d) {
                                            GameTownSceneControl* town = self.Get();
                                            if (!town) return;
                                            town->OnLoadModelOk(userId, TownDollKind::OtherPlayer);
                                            // SetAllDollShowState reaches just the models that
                                            // exist when it runs. A model that finishes loading
                                            // while the dolls are hidden has to be hidden here, or
                                            // it would appear on its own.
                                            if (!town->m_IsDollShow && d && d->ModelObj())
                                                d->ModelObj()->SetActive(false);
                                        });
    if (!doll) return;
    const float scale = static_cast<float>(scalePercent) / 100.0f;
    doll->GetTransform().SetLocalScale({scale, scale, scale});
    doll->SetBornPos(position, static_cast<float>(engine::Random::Range(0, 360)));
    doll->HPOffsetY = hpOffsetY;
    PlayerMoveController& ctrl = game_town_characters::TakeController(*doll);
    if (!ctrl.PlayerDoll())
        engine::Log::Error(engine::Format("PlayerDoll[{0}] is null", {std::to_string(userId)}));
    ctrl.PlayerID = userId;
    ctrl.SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    if (isWander) {
        // The player may be removed before the timer fires, so the controller is held by handle
        // and OtherPlayerWander drops out when it is gone.
        engine::Handle<PlayerMoveController> handle(&ctrl);
        SetCDTimeCallback(engine::Random::Range(5.0f, 10.0f), [self, handle] {
            if (GameTownSceneControl* town = self.Get()) town->OtherPlayerWander(handle);
        });
    }
    ctrl.SetPlayerName(nickName, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    m_PlayerCtrls[userId].Reset(&ctrl);
}

void GameTownSceneControl::OtherPlayerWander(const engine::Handle<PlayerMoveController>& handle) {
    PlayerMoveController* ctrl = handle.Get();
    if (!ctrl) return;
    const int32_t id = engine::Random::Range(SceneObjEnum(std::string("PF_Arena")),
                                             SceneObjEnum(std::string("AF_Arena")) - 1);
    engine::Vector3 at;
    if (!GetSceneObjPos(id, at)) return;
    engine::Vector3 point;
    RandomPoint(at, point);
    ctrl->GotoTarget(point, true);
}

void GameTownSceneControl::RandomPetPoint(const engine::Vector3& ownerPos,
                                          const engine::Vector3& ownerForward, engine::Vector3& spot) const {
    // Points are drawn on the half circle behind the owner. With the owner at the origin facing
    // (0, 0, 1) and an offset of 2, angle 0 gives (0, 0, -2), while angles near -90 or 90 land
    // beside the owner.
    const engine::Vector3 back = (ownerForward * -1.0f).normalized();
    auto draw = [&] {
        const float angle = static_cast<float>(engine::Random::Range(-90, 90));
        return ownerPos + engine::Quaternion::Euler(0, angle, 0) * back * OffsetOfPetAndMaster;
    };
    // A draw is accepted when the nav mesh has a point near it, and the spot is moved onto that
    // point. The limit of 30 tries keeps an owner standing far from walkable ground from looping
    // forever.
    for (int i = 0; i < 30; ++i) {
        spot = draw();
        if (auto hit = engine::NavMesh::SamplePosition(spot, 1.0f)) {
            spot = hit->position;
            return;
        }
    }
    // After 30 misses an unsnapped point is used, so spot is set on every path, though it may lie
    // off the nav mesh.
    spot = draw();
}

void GameTownSceneControl::CreatePet(const std::string& model, int32_t scalePercent, int32_t ownerUserId,
                                     const engine::Vector3& position, bool needShadow) {
    // An owner has at most one pet, so the previous one is removed first.
    RemoveOnePet(ownerUserId);
    // Ownership is judged by m_OwnUserId, which CreateOwnPlayer sets. The own player therefore has
    // to be created before the pet, or the pet is treated as someone else's.
    const bool own = ownerUserId == m_OwnUserId;
    engine::Handle<GameTownSceneControl> self(this);
    DollControl* doll =
        CreateSceneDoll(model, scalePercent, "Pet_" + std::to_string(ownerUserId),
                        own ? m_OwnHeroRoot.Get() : m_OtherHeroRoot.Get(), position, DollTypeEnum::Pet, true,
                        false, false, [self, ownerUserId, needShadow](DollControl* d) {
                            GameTownSceneControl* town = self.Get();
                            if (!town) return;
                            town->OnLoadModelOk(ownerUserId, TownDollKind::Pet);
                            // Recorded for ResetModelShadowCaster, which reads the flag and needs
                            // the loaded model to add it as a caster.
                            if (ownerUserId == town->m_OwnUserId) town->m_IsOwnPetShadow = needShadow;
                            if (!town->m_IsDollShow && d && d->ModelObj()) d->ModelObj()->SetActive(false);
                        });
    if (!doll) return;
    // The factor multiplies the scale the doll already has: 0.5 becomes 0.7.
    doll->GetTransform().SetLocalScale(doll->GetTransform().LocalScale() * 1.4f);
    PlayerMoveController* owner = PlayerCtrl(ownerUserId);
    if (!owner) return;
    const engine::Vector3 forward = owner->GetTransform().Forward();
    engine::Vector3 spot;
    RandomPetPoint(position, forward, spot);
    doll->GetTransform().SetForward(forward);
    if (engine::NavAgent* agent = doll->NavAgent()) agent->Warp(spot);
    PlayerMoveController& ctrl = game_town_characters::TakeController(*doll);
    if (!ctrl.PlayerDoll())
        engine::Log::Error(
            engine::Format("petMoveCtrl.PlayerDoll[{0}] is null", {std::to_string(ownerUserId)}));
    ctrl.PlayerID = 0;
    ctrl.SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    ctrl.SetStopDistance(OffsetOfPetAndMaster);
    // Another player's pet follows at once. The own pet waits for SetPetFollow, which the entry
    // sequences call, so that it does not set off before the player has come out.
    if (!own) ctrl.SetPetTarget(&owner->GetTransform());
    m_PetCtrls[ownerUserId].Reset(&ctrl);
}

void GameTownSceneControl::ReCreatePet(const std::string& model, int32_t scalePercent, int32_t ownerUserId,
                                       bool needShadow) {
    engine::Vector3 at;
    if (!GetPetPos(m_OwnUserId, at)) return;
    CreatePet(model, scalePercent, ownerUserId, at, needShadow);
    SetPetFollow(ownerUserId, false);
}

void GameTownSceneControl::CreateNPC(const std::string& model, int32_t scalePercent, int32_t npcId,
                                     const std::string& nickName, int32_t hpOffsetY) {
    RemoveOneNpc(npcId);
    if (m_NpcCtrls.count(npcId)) return;
    // The name is found by counting on from Npc_1: npcId 3 looks up the value of Npc_1 plus 2.
    // This needs the NPC entries to be consecutive and npcId to start at 1.
    const std::string name = SceneObjEnum(SceneObjEnum(std::string("Npc_1")) + npcId - 1);
    engine::Transform* root = m_SceneObjsRoot.Get();
    // The scene has to provide a node for the NPC, such as Npc_root/Npc_3 for id 3. Without it no
    // NPC is created, and the old one has already been removed.
    engine::Transform* anchor = root ? root->FindChildPath("Npc_root/Npc_" + std::to_string(npcId)) : nullptr;
    if (!anchor) return;
    engine::Handle<GameTownSceneControl> self(this);
    DollControl* doll = CreateSceneDoll(model, scalePercent, name, anchor, anchor->Position(),
                                        DollTypeEnum::Npc, false, false, true, [self, npcId](DollControl* d) {
                                            GameTownSceneControl* town = self.Get();
                                            if (!town) return;
                                            town->OnLoadModelOk(npcId, TownDollKind::Npc);
                                            if (!town->m_IsDollShow && d && d->ModelObj())
                                                d->ModelObj()->SetActive(false);
                                        });
    if (!doll) return;
    engine::Transform& t = doll->GetTransform();
    t.SetLocalPosition(engine::Vector3::zero);
    t.SetPosition(anchor->Position());
    t.SetLocalRotation(anchor->LocalRotation());
    t.SetLocalScale(anchor->LocalScale());
    doll->HPOffsetY = hpOffsetY;
    PlayerMoveController& ctrl = game_town_characters::TakeController(*doll);
    ctrl.PlayerID = npcId;
    // An NPC with an empty nickname gets no name label call at all.
    if (!nickName.empty())
        ctrl.SetPlayerName(nickName, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
    m_NpcCtrls[npcId].Reset(&ctrl);
}

void GameTownSceneControl::RemoveOnePlayer(int32_t userId, bool removePet) {
    if (auto it = m_PlayerCtrls.find(userId); it != m_PlayerCtrls.end()) {
        if (PlayerMoveController* ctrl = it->second.Get()) {
            // The name comes through the controller's doll, so it is read before Release;
            // RemoveSceneDoll needs it afterwards to find the doll.
            const std::string name = game_town_characters::DollName(ctrl);
            ctrl->Release(true);
            RemoveSceneDoll(name, false, true);
        }
        // The entry is erased even when its controller is already dead, so that no stale id stays
        // in the map.
        m_PlayerCtrls.erase(it);
    }
    // This stands outside the lookup, so a pet is removed even when its owner has no entry.
    if (removePet) RemoveOnePet(userId);
}

void GameTownSceneControl::RemoveOnePet(int32_t ownerUserId) {
    auto it = m_PetCtrls.find(ownerUserId);
    if (it == m_PetCtrls.end()) return;
    if (PlayerMoveController* ctrl = it->second.Get()) {
        const std::string name = game_town_characters::DollName(ctrl);
        ctrl->Release(true);
        RemoveSceneDoll(name, false, true);
    }
    m_PetCtrls.erase(it);
}

void GameTownSceneControl::RemoveAllPlayer() {
    // The ids are copied first so that the removals below do not run inside an iteration over the
    // map.
    std::vector<int32_t> ids;
    for (const auto& [id, ctrl] : m_PlayerCtrls)
        ids.push_back(id);
    for (int32_t id : ids) {
        if (PlayerMoveController* ctrl = PlayerCtrl(id)) {
            const std::string name = game_town_characters::DollName(ctrl);
            ctrl->Release(false);
            RemoveSceneDoll(name, false, true);
        }
        // Pets are stored under their owner's user id, so the same id finds both dolls.
        if (PlayerMoveController* pet = PetCtrl(id)) {
            const std::string name = game_town_characters::DollName(pet);
            pet->Release(false);
            RemoveSceneDoll(name, false, true);
        }
    }
    m_PlayerCtrls.clear();
    m_PetCtrls.clear();
    // m_OwnUserId keeps its value, but PlayerCtrl no longer finds it, so the own-player commands
    // do nothing until a new player is created.
    m_OwnPlayerCtrl.Reset();
}

void GameTownSceneControl::RemoveOneNpc(int32_t npcId) {
    auto it = m_NpcCtrls.find(npcId);
    if (it == m_NpcCtrls.end()) return;
    // Unlike players and pets, an NPC is removed without calling Release on its controller.
    RemoveSceneDoll(game_town_characters::DollName(it->second.Get()), false, true);
    m_NpcCtrls.erase(it);
}

void GameTownSceneControl::RemoveAllNpc() {
    std::vector<int32_t> ids;
    for (const auto& [id, ctrl] : m_NpcCtrls)
        ids.push_back(id);
    for (int32_t id : ids)
        if (PlayerMoveController* ctrl = NpcCtrl(id); ctrl && ctrl->PlayerDoll())
            RemoveSceneDoll(game_town_characters::DollName(ctrl), false, true);
    m_NpcCtrls.clear();
}

bool GameTownSceneControl::GetOnePlayerPos(int32_t userId, engine::Vector3& pos) const {
    PlayerMoveController* ctrl = PlayerCtrl(userId);
    // The position is written in both cases, as zero when the player is missing, so the return
    // value is what tells a real origin from no player.
    pos = ctrl ? ctrl->GetTransform().Position() : engine::Vector3::zero;
    return ctrl != nullptr;
}

bool GameTownSceneControl::GetPetPos(int32_t ownerUserId, engine::Vector3& pos) const {
    PlayerMoveController* ctrl = PetCtrl(ownerUserId);
    pos = ctrl ? ctrl->GetTransform().Position() : engine::Vector3::zero;
    return ctrl != nullptr;
}

engine::SceneObject* GameTownSceneControl::GetPetObj(int32_t ownerUserId) const {
    PlayerMoveController* ctrl = PetCtrl(ownerUserId);
    DollControl* doll = ctrl ? ctrl->PlayerDoll() : nullptr;
    return doll ? &doll->Owner() : nullptr;
}

// Returns the doll's own object, which exists before the model has loaded; GetOwnPlayerObj returns
// the model beneath it and is null until then.
engine::SceneObject* GameTownSceneControl::OwnPlayerObj() const {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    DollControl* doll = ctrl ? ctrl->PlayerDoll() : nullptr;
    return doll ? &doll->Owner() : nullptr;
}

engine::SceneObject* GameTownSceneControl::GetOwnPlayerObj() const {
    return game_town_characters::ModelOf(m_OwnPlayerCtrl.Get());
}

bool GameTownSceneControl::RandomPoint(const engine::Vector3& center, float range, engine::Vector3& result) {
    // Tries up to 30 random points in a sphere of the given range and takes the first that the nav
    // mesh can supply a point for.
    for (int i = 0; i < 30; ++i)
        if (auto hit =
                engine::NavMesh::SamplePosition(center + engine::Random::insideUnitSphere() * range, 1.0f)) {
            result = hit->position;
            return true;
        }
    // The centre itself is the fallback. It is not checked against the nav mesh, and the result is
    // set on both paths.
    result = center;
    return true;
}

void GameTownSceneControl::SyncOwnPlayerPos(const engine::Vector3& position) {
    if (m_OnSyncPosFunc) m_OnSyncPosFunc(position);
}

void GameTownSceneControl::SyncOwnDestination() {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    if (!ctrl || !ctrl->PlayerDoll() || !ctrl->NavAgent()) return;
    // What gets reported is where the player is heading, not where the player stands.
    const engine::Vector3 destination = ctrl->NavAgent()->Destination();
    // Repeated timer calls with an unchanged destination send nothing, so the script callback
    // hears one report per new destination.
    if (destination == m_LastSyncDestination) return;
    SyncOwnPlayerPos(destination);
    m_LastSyncDestination = destination;
}

// The flag reads the opposite way to the name: true clears the pet's target and false makes it
// follow. Both the player and the pet must exist, even for stopping.
void GameTownSceneControl::SetPetFollow(int32_t userId, bool stop) {
    PlayerMoveController* pet = PetCtrl(userId);
    PlayerMoveController* player = PlayerCtrl(userId);
    if (!pet || !player) return;
    pet->SetPetTarget(stop ? nullptr : &player->GetTransform());
}

void GameTownSceneControl::PetGotoSceneObj(int32_t userId, int32_t sceneObjId) {
    SetPetFollow(m_OwnUserId, true);
    PlayerMoveController* pet = PetCtrl(userId);
    if (!pet || !PlayerCtrl(userId) || !pet->PlayerDoll()) return;
    engine::Vector3 at;
    GetSceneObjPos(sceneObjId, at);
    // An agent that is not on the nav mesh is given no destination, and the pet then stays where
    // it is.
    if (engine::NavAgent* agent = pet->NavAgent(); agent && agent->IsOnNavMesh()) agent->SetDestination(at);
}

// ---- commands ----

bool GameTownSceneControl::OwnPlayerGoto(const engine::Vector3& position) {
    return PlayerCtrl(m_OwnUserId) && OnePlayerGoto(m_OwnUserId, position);
}

bool GameTownSceneControl::OnePlayerGoto(int32_t userId, const engine::Vector3& position) {
    PlayerMoveController* ctrl = PlayerCtrl(userId);
    return ctrl && ctrl->GotoTarget(position, true);
}

bool GameTownSceneControl::OwnPlayerGotoObj(engine::SceneObject* target) {
    return PlayerCtrl(m_OwnUserId) && OnePlayerGotoObj(m_OwnUserId, target);
}

bool GameTownSceneControl::OnePlayerGotoObj(int32_t userId, engine::SceneObject* target) {
    PlayerMoveController* ctrl = PlayerCtrl(userId);
    return ctrl && ctrl->GotoTargetObj(target, true);
}

void GameTownSceneControl::SetOwnPlayerTargetObj(engine::SceneObject* target) {
    if (PlayerMoveController* ctrl = PlayerCtrl(m_OwnUserId)) ctrl->SetTagetObj(target);
}

void GameTownSceneControl::StopOwnPlayerWalk() {
    PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get();
    if (!ctrl) return;
    // OnOwnStopMove takes a non-null target for an arrival, so the target is dropped before the
    // walk is stopped.
    SetOwnPlayerTargetObj(nullptr);
    ctrl->StopWalk();
    DeleteGroundEffect();
}

void GameTownSceneControl::SetOwnPlayerCanRunState(bool canRun) {
    // The controller's flag means blocked, so the value is inverted: canRun true clears it.
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->IsJoyStickStop = !canRun;
}

void GameTownSceneControl::SetCanUseJoyStick(bool use) {
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->IsJoyStickMode = use;
}

void GameTownSceneControl::ModifyPlayerNickName(int32_t userId, const std::string& name) {
    if (PlayerMoveController* ctrl = PlayerCtrl(userId))
        ctrl->SetPlayerName(name, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
}

void GameTownSceneControl::SetOwnHeadWord(const std::string& words, float showTime, bool rotateWithCamera) {
    if (PlayerCtrl(m_OwnUserId)) SetOnePlayerHeadWord(m_OwnUserId, words, showTime, rotateWithCamera);
}

void GameTownSceneControl::SetOnePlayerHeadWord(int32_t userId, const std::string& words, float showTime,
                                                bool rotateWithCamera) {
    if (PlayerMoveController* ctrl = PlayerCtrl(userId))
        ctrl->SetPlayerHeadWord(words, showTime, rotateWithCamera, false, CheckCameraCanViewLength,
                                CheckCameraCanViewBound);
}

void GameTownSceneControl::SetOneNPCHeadWord(int32_t npcId, const std::string& words, float showTime,
                                             bool rotateWithCamera) {
    // Same path as for players except for the fourth argument, which is true for NPCs and false
    // for players.
    if (PlayerMoveController* ctrl = NpcCtrl(npcId))
        ctrl->SetPlayerHeadWord(words, showTime, rotateWithCamera, true, CheckCameraCanViewLength,
                                CheckCameraCanViewBound);
}

void GameTownSceneControl::ShowModel(PlayerMoveController* ctrl, bool show) const {
    // Just the model is switched; the doll object and its controller stay as they are. A doll
    // whose model has not loaded is skipped, and the load callbacks of other players, pets and
    // NPCs apply m_IsDollShow later.
    if (engine::SceneObject* model = game_town_characters::ModelOf(ctrl)) model->SetActive(show);
}

void GameTownSceneControl::SetAllDollShowState(bool show) {
    for (const auto& [id, ctrl] : m_PlayerCtrls)
        ShowModel(ctrl.Get(), show);
    for (const auto& [id, ctrl] : m_PetCtrls)
        ShowModel(ctrl.Get(), show);
    for (const auto& [id, ctrl] : m_NpcCtrls)
        ShowModel(ctrl.Get(), show);
}

void GameTownSceneControl::SetNpcShowState(int32_t npcId, bool show) {
    ShowModel(NpcCtrl(npcId), show);
}

void GameTownSceneControl::SetCanHideObjShowState(bool show, bool keepSceneObjs, bool canClick) {
    // Stored before anything is switched, because models still loading consult it when they
    // arrive.
    m_IsDollShow = show;
    if (!keepSceneObjs)
        for (const auto& obj : m_CabHideSceneRoot)
            if (engine::SceneObject* o = obj.Get()) o->SetActive(show);
    CanClick = canClick;
    BubbleInfo::SetUICanvas3DObjShow(show);
    SetAllDollShowState(show);
    // The walk animation is resumed after SetAllDollShowState, when the own player's model is
    // active again.
    if (show)
        if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->TryResumeWalkAnim();
}

void GameTownSceneControl::SetOwnPlayerShow(bool show) {
    if (PlayerMoveController* ctrl = m_OwnPlayerCtrl.Get()) ctrl->SetShowState(show);
}

void GameTownSceneControl::LetNPCPlayAni(int32_t npcId, int32_t kind) {
    PlayerMoveController* ctrl = NpcCtrl(npcId);
    DollControl* doll = ctrl ? ctrl->PlayerDoll() : nullptr;
    engine::Component* actor = doll ? doll->ActorCtrl() : nullptr;
    if (!actor) return;
    auto& actors = shell::Port<SceneActorPort>::Get();
    actors.PlayAnim(*actor, kind, 0.12f);
    if (!actors.HasAnimCtrl(*actor)) return;
    const float length = actors.GetAnimLength(*actor, kind);
    // Kind 1 is left playing. Other kinds go back to kind 0 after their own length: kind 2 with a
    // length of 1.5 is stopped and replaced 1.5 after it began.
    if (kind == 1) return;
    // The NPC may be removed while its animation runs, so the timer holds the actor by handle and
    // checks it first.
    engine::Handle<engine::Component> held(actor);
    SetDelayTimeCallback(length, [held] {
        engine::Component* a = held.Get();
        if (!a) return;
        auto& port = shell::Port<SceneActorPort>::Get();
        port.StopAnim(*a, std::nullopt);
        port.PlayAnim(*a, 0, 0.12f);
    });
}

void GameTownSceneControl::ResetModelShadowCaster() {
    // The caster list is rebuilt from empty, which drops models of dolls since replaced and avoids
    // adding one twice. A model that has not loaded yet is passed over, so this has to be called
    // again once it has.
    ShadowProjectorModule::RemoveAllShadowCasterList();
    if (m_IsOwnPlayerShadow)
        if (engine::SceneObject* model = game_town_characters::ModelOf(m_OwnPlayerCtrl.Get()))
            ShadowProjectorModule::AddShadowCasterList(model, true, true);
    if (m_IsOwnPetShadow)
        if (engine::SceneObject* model = game_town_characters::ModelOf(PetCtrl(m_OwnUserId)))
            ShadowProjectorModule::AddShadowCasterList(model, true, true);
}

void GameTownSceneControl::AddHologramMaterial(engine::SceneObject* object) {
    GameTownShaderControl::AppendMaterial(object, hologramMat);
}

void GameTownSceneControl::RemoveHologramMaterial(engine::SceneObject* object) {
    // Removal goes by material name, so it undoes AddHologramMaterial as long as the material in
    // hologramMat carries this name.
    GameTownShaderControl::RemoveMaterialNamed(object, "MAT_Town_01");
}
