/*
 * Runs the guild hall: it turns taps and drags into callbacks and keeps a map from user id to the
 * controller of each player's doll. OnEnable puts two recognizers into the gesture kit and
 * OnDisable takes them out; a tap goes through OnTap and a raycast to OnClickObjFunc, a drag
 * through OnTouchPad to the pan callback. CreateOtherPlayer makes a doll, gives it a
 * PlayerMoveController and stores a handle, which the goto, rename and head-word calls look up by
 * id. Gesture and timer callbacks hold handles and test them, since the scene may be gone when
 * they fire.
 */
#include "scenes/town/GameGuildSceneControl.h"

#include <vector>

#include "engine/base/StaticState.h"
#include "engine/input/GestureKit.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/SceneTaps.h"
#include "shell/DebugLog.h"
#include "shell/timers/DelayLuaFun.h"
#include "ui/preview/DollControl.h"

namespace {

// The local static is built on first call, so code running during static initialisation can use it
// in whatever order it comes.
engine::Handle<GameGuildSceneControl>& Current() {
    static engine::Handle<GameGuildSceneControl> instance;
    return instance;
}

// The bool exists so that the registration runs at static initialisation. The reset clears the
// current instance and puts the wander radius back to 3, the same number as the header's
// initialiser, so the two must change together.
const bool kGuildRegistered = engine::StaticState::Register("GameGuildSceneControl", [] {
    Current().Reset();
    GameGuildSceneControl::s_RandomPointRange = 3;
});

}  // namespace

// Null before a control is created or enabled and after the static reset, so callers have to test
// it.
GameGuildSceneControl* GameGuildSceneControl::GetInst() {
    return Current().Get();
}

void GameGuildSceneControl::OnCreate() {
    Current().Reset(this);
}

void GameGuildSceneControl::OnEnable() {
    // Claims the slot again: with two controls alive, the one enabled last is the one GetInst
    // returns.
    Current().Reset(this);
    BubbleInfo::SetUICanvas3DObjShow(true);
    InitGestures();
}

// Only the gestures go. The players and the instance slot stay as they are for a later OnEnable.
void GameGuildSceneControl::OnDisable() {
    ReleaseGestures();
}

// Scripts can call Release themselves, so it may run a second time here; the player map is empty
// by then and no player is removed twice.
void GameGuildSceneControl::OnRelease() {
    SceneDollBase::OnRelease();
    Release();
}

// Null covers both an unknown id and a controller that has died while its entry remained.
PlayerMoveController* GameGuildSceneControl::PlayerCtrl(int32_t userId) const {
    auto it = m_PlayerCtrls.find(userId);
    return it == m_PlayerCtrls.end() ? nullptr : it->second.Get();
}

void GameGuildSceneControl::InitGestures() {
    engine::GestureKit* kit = scene_taps::Kit();
    // Without a kit both recognizers stay unset, so the next OnEnable tries again.
    if (!kit) return;
    engine::Handle<GameGuildSceneControl> self(this);
    // Made only when missing; a second recognizer in the kit would report the same tap twice.
    if (!m_TapRecognizer) {
        m_TapRecognizer = std::make_shared<engine::TapRecognizer>(m_TapMaxDuration, m_TapMaxMove);
        m_TapRecognizer->recognized.Add([self](engine::TapRecognizer& tap) {
            if (GameGuildSceneControl* guild = self.Get())
                guild->OnTap({tap.Location().x, tap.Location().y, 0}, tap.BeganOverUi(),
                             tap.BlockingElement() != nullptr, scene_taps::ScreenWidth(),
                             scene_taps::ScreenHeight());
        });
        kit->Add(m_TapRecognizer);
    }
    if (!m_TouchPadRecognizer) {
        m_TouchPadRecognizer = std::make_shared<engine::PanRecognizer>(0.0f, 1, 2);
        m_TouchPadRecognizer->recognized.Add([self](engine::PanRecognizer& pad) {
            if (GameGuildSceneControl* guild = self.Get()) guild->OnTouchPad(pad.Location());
        });
        m_TouchPadRecognizer->completed.Add([self](engine::PanRecognizer&) {
            if (GameGuildSceneControl* guild = self.Get()) guild->OnTouchPadEnd();
        });
        kit->Add(m_TouchPadRecognizer);
    }
}

void GameGuildSceneControl::ReleaseGestures() {
    engine::GestureKit* kit = scene_taps::Kit();
    auto drop = [kit](auto& recognizer) {
        if (!recognizer) return;
        // Taken out of the kit while the pointer is still held, then dropped. The reset matters as
        // much as the removal: InitGestures skips a recognizer that is still set, so the next
        // enable would add none.
        if (kit && kit->Contains(*recognizer)) kit->Remove(recognizer);
        recognizer.reset();
    };
    drop(m_TapRecognizer);
    drop(m_TouchPadRecognizer);
}

// Works only while the tap recognizer exists, so a call before OnEnable is dropped silently. The
// exclusion list belongs to GestureKit as a class, not to this scene, and the test keeps a name
// from being added twice.
void GameGuildSceneControl::AddExcludeOnUGUIModuleList(const std::string& name) {
    if (m_TapRecognizer && !engine::GestureKit::IsExcludedFromUi(name))
        engine::GestureKit::ExcludeFromUi(name);
}

void GameGuildSceneControl::SetJoyStickUIPenetrateArea(float widthRate, float heightRate) {
    m_JoyStickAreaWidthRate = widthRate;
    m_JoyStickAreaHeightRate = heightRate;
}

void GameGuildSceneControl::OnTap(const engine::Vector3& screen, bool overUi, bool blockedByUi,
                                  float screenWidth, float screenHeight) {
    if (DelayLuaFun::IsInCountDown()) return;
    // Stamped before the UI and camera checks, so a tap that is rejected further down counts as
    // well.
    DelayLuaFun::SetNow();
    if (overUi) {
        // A tap that began over the UI may still reach the scene in the joystick corner. With the
        // default rates 0.4 and 0.8 on a 1000 by 600 screen, x must be below 400 and y below 480:
        // (300, 400) passes and (450, 100) does not. A blocking element stops the tap even inside
        // the corner.
        const bool inJoystickArea = screen.x < m_JoyStickAreaWidthRate * screenWidth &&
                                    screen.y < m_JoyStickAreaHeightRate * screenHeight;
        if (!inJoystickArea || blockedByUi) return;
    }
    engine::Camera* camera = scene_taps::ClickCamera(m_ClickCamera);
    if (!camera) return;
    const std::vector<engine::RaycastHit> hits = scene_taps::TapHits(*camera, screen);
    if (!hits.empty()) OnClickObjFunc(hits);
}

void GameGuildSceneControl::OnClickObjFunc(const std::vector<engine::RaycastHit>& hits) {
    // Each hit overwrites the name: the last, for a tap's sorted hits the farthest, is reported.
    for (const engine::RaycastHit& hit : hits)
        if (engine::Collider* c = hit.GetCollider()) ClickObjParam = c->Owner().GetName();
    // ClickObjParam is written before the call, so the script can read the name from there as well
    // as from the argument.
    if (GetClickObjFun && GetClickObjFun->IsAlive()) GetClickObjFun->Call({ClickObjParam});
}

void GameGuildSceneControl::OnTouchPad(const engine::Vector2& location) {
    if (DelayLuaFun::IsInCountDown()) return;
    // The first report of a drag only fixes the start; its distance is 0, so it cannot pass a
    // positive threshold.
    if (!m_IsDragStarted) {
        m_IsDragStarted = true;
        m_DragStartPos = location;
    }
    // The callback gets the start, not the current place, and runs for every report beyond the
    // threshold. With the default 1 and a start of (100, 100), a report at (100, 101) is not
    // enough, while (103, 104) lies 5 away and passes (100, 100).
    if (engine::Vector2::Distance(m_DragStartPos, location) > m_DragCheckValue && m_PanLeftFunc)
        m_PanLeftFunc(m_DragStartPos);
}

// Clearing the flag is what lets the next report count as a new start.
void GameGuildSceneControl::OnTouchPadEnd() {
    m_IsDragStarted = false;
    m_DragStartPos = engine::Vector2::zero;
}

void GameGuildSceneControl::CreateOtherPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                                              const std::string& nickName, const engine::Vector3& position,
                                              bool isWander, int32_t hpOffsetY, bool isOwn) {
    // A repeated id replaces the player: the old doll is removed before the new one is made under
    // the same object name.
    if (m_PlayerCtrls.count(userId)) {
        RemoveOnePlayer(userId);
        if (m_PlayerCtrls.count(userId)) return;
    }
    static const DollControl::LoadedAction kNothing = [](DollControl*) {};
    DollControl* doll =
        CreateSceneDoll(model, scalePercent, "OtherPlayer_" + std::to_string(userId), m_OtherHeroRoot.Get(),
                        position, DollTypeEnum::OtherPlayer, true, false, true, kNothing);
    if (!doll) return;
    // The scale comes in percent: 150 gives 1.5 on all three axes.
    const float scale = static_cast<float>(scalePercent) / 100.0f;
    doll->GetTransform().SetLocalScale({scale, scale, scale});
    // The own player faces 0; the others get a random heading, so a crowd does not stand all one
    // way.
    doll->SetBornPos(position, isOwn ? 0.0f : static_cast<float>(engine::Random::Range(0, 360)));
    doll->HPOffsetY = hpOffsetY;
    auto* ctrl = doll->Owner().GetOrAdd<PlayerMoveController>();
    // GetOrAdd may return a controller that already has its doll, and Init is skipped then. A doll
    // still missing after Init is logged, and the set-up goes on.
    if (!ctrl->PlayerDoll()) ctrl->Init();
    if (!ctrl->PlayerDoll()) DebugLog::LogErrorFormat("PlayerDoll[{0}] is null", std::to_string(userId));
    ctrl->PlayerID = userId;
    if (isOwn) {
        ctrl->SetIsOwePlayer(true, false, false);
        ctrl->IsCanJoyStickUntilAutoGoto = IsCanJoyStickUntilAutoGoto;
        ctrl->IsJoyStickMode = true;
    }
    ctrl->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    // The own player never wanders, even if isWander is set.
    if (!isOwn && isWander) {
        engine::Handle<GameGuildSceneControl> self(this);
        engine::Handle<PlayerMoveController> handle(ctrl);
        // Delay and interval are drawn for each player, which keeps wanderers from setting off in
        // step.
        const float delay = engine::Random::Range(1.0f, 10.0f);
        SetCDTimeCallbackWithDelay(delay, engine::Random::Range(5.0f, 10.0f), [self, handle] {
            if (GameGuildSceneControl* guild = self.Get()) guild->OtherPlayerWander(handle);
        });
    }
    ctrl->SetPlayerName(nickName, true, 0, 0.1f);
    // Stored last, so lookups by this id find the controller only once it is set up.
    m_PlayerCtrls[userId].Reset(ctrl);
}

void GameGuildSceneControl::OtherPlayerWander(const engine::Handle<PlayerMoveController>& handle) {
    // The map cannot be indexed by position, so its keys are copied out first. With ids 4, 7 and 9
    // the index drawn is 0, 1 or 2; with no node registered the player stays put.
    std::vector<int32_t> ids;
    for (const auto& [id, node] : m_SceneObjById)
        ids.push_back(id);
    if (ids.empty()) return;
    const int32_t id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    PlayerMoveController* ctrl = handle.Get();
    if (!ctrl) return;
    engine::Vector3 at, point;
    GetSceneObjPos(id, at);
    RandomPoint(at, point);
    ctrl->GotoTarget(point, true);
}

// Shares the town scene's search, so a change there also moves where guild players wander.
bool GameGuildSceneControl::RandomPoint(const engine::Vector3& center, float range, engine::Vector3& result) {
    return GameTownSceneControl::RandomPoint(center, range, result);
}

void GameGuildSceneControl::RemoveOnePlayer(int32_t userId) {
    auto it = m_PlayerCtrls.find(userId);
    if (it == m_PlayerCtrls.end()) return;
    if (PlayerMoveController* ctrl = it->second.Get()) {
        // The name is read before Release, while the controller still has its doll, because
        // RemoveSceneDoll finds the doll by it.
        const std::string name = ctrl->PlayerDoll() ? ctrl->PlayerDoll()->Owner().GetName() : std::string();
        ctrl->Release(true);
        RemoveSceneDoll(name, false, true);
    }
    m_PlayerCtrls.erase(it);
}

void GameGuildSceneControl::RemoveAllPlayer() {
    // Loops over a copy, so the iteration stays valid if a release changes m_PlayerCtrls.
    auto players = m_PlayerCtrls;
    for (auto& [id, handle] : players)
        if (PlayerMoveController* ctrl = handle.Get()) {
            const std::string name =
                ctrl->PlayerDoll() ? ctrl->PlayerDoll()->Owner().GetName() : std::string();
            ctrl->Release(false);
            RemoveSceneDoll(name, false, true);
        }
    m_PlayerCtrls.clear();
}

// False means either that no such player is alive or that the controller refused the target.
bool GameGuildSceneControl::OnePlayerGoto(int32_t userId, const engine::Vector3& position) {
    PlayerMoveController* ctrl = PlayerCtrl(userId);
    return ctrl && ctrl->GotoTarget(position, true);
}

bool GameGuildSceneControl::OnePlayerGotoObj(int32_t userId, engine::SceneObject* target) {
    PlayerMoveController* ctrl = PlayerCtrl(userId);
    return ctrl && ctrl->GotoTargetObj(target, true);
}

void GameGuildSceneControl::ModifyPlayerNickName(int32_t userId, const std::string& name) {
    // Passes the same trailing values as CreateOtherPlayer, so a renamed plate keeps its settings.
    if (PlayerMoveController* ctrl = PlayerCtrl(userId)) ctrl->SetPlayerName(name, true, 0, 0.1f);
}

void GameGuildSceneControl::SetOnePlayerHeadWord(int32_t userId, const std::string& words, float showTime,
                                                 bool rotateWithCamera) {
    if (PlayerMoveController* ctrl = PlayerCtrl(userId))
        ctrl->SetPlayerHeadWord(words, showTime, rotateWithCamera, false, 0, 0.1f);
}

// The first registration of an id wins; later calls with the same id change nothing.
void GameGuildSceneControl::SetSceneObjPos(int32_t id, engine::Transform* node) {
    if (!m_SceneObjById.count(id)) m_SceneObjById[id].Reset(node);
}

// The output is written in both cases: an unknown id or a dead node gives the zero vector and
// false, so only the return value tells it from a node at the origin.
bool GameGuildSceneControl::GetSceneObjPos(int32_t id, engine::Vector3& pos) const {
    auto it = m_SceneObjById.find(id);
    if (it == m_SceneObjById.end() || !it->second) {
        pos = engine::Vector3::zero;
        return false;
    }
    pos = it->second->Position();
    return true;
}

void GameGuildSceneControl::Release() {
    ShadowProjectorModule::RemoveAllShadowCasterList();
    RemoveAllPlayer();
    // The bubble root is class-wide, so a hidden state would otherwise carry over into the next
    // scene.
    BubbleInfo::SetUICanvas3DObjShow(true);
    ReleaseAll();
}
