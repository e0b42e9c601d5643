/*
 * Runs the input and object lookup of a town scene. A name-to-id table is read from config or
 * handed in, and BuildSceneObjTable then resolves those names to transforms under the scene root.
 * While the object is enabled, three gesture recognizers feed it: the touch pad one decides
 * whether a finger is dragging, and that flag blocks taps and lets pans change the camera
 * distance. A tap that passes its checks becomes a list of raycast hits, and OnClickObjects sorts
 * each hit into a type and id for the registered callbacks. The recognizers and the arrival check
 * hold handles to the town, not raw pointers, so they do nothing once it is gone.
 */
#include "scenes/town/GameTownSceneControl.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <memory>

#include "camera/CameraPorts.h"
#include "config/tables/ConfigRow.h"
#include "config/tables/ConfigRowSequence.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/input/GestureKit.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolCtrl.h"
#include "scenes/ScenesPorts.h"
#include "scenes/effects/ShadowProjectorModule.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/SceneTaps.h"
#include "shell/Port.h"
#include "shell/timers/DelayLuaFun.h"
#include "ui/preview/DollControl.h"

namespace game_town_scene_control {

// The handle is a function-local static, so it is constructed on first use and is ready even if
// something asks for it during static initialisation.
engine::Handle<GameTownSceneControl>& Current() {
    static engine::Handle<GameTownSceneControl> instance;
    return instance;
}

const bool kTownRegistered = engine::StaticState::Register("GameTownSceneControl", [] {
    Current().Reset();
    GameTownSceneControl::s_RandomPointRange = 3;
});

// Keeps empty pieces and returns at least one part, so callers can rely on the count: "Pet_42_1"
// split at '_' gives three parts, "a__b" gives "a", an empty part and "b".
std::vector<std::string> Split(const std::string& s, char c) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = s.find(c, from)) != std::string::npos; from = at + 1)
        parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
}

// The whole string must be a number that fits int32_t: "42" and "-7" pass, "42x" and " 42" fail.
// On failure out may already have been written, as "42x" leaves 42 in it, so use it only after a
// true result.
bool ParseInt(const std::string& s, int32_t& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so each character goes through
    // unsigned char first.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace game_town_scene_control

// The result can be null, so test it before use.
GameTownSceneControl* GameTownSceneControl::GetInst() {
    return game_town_scene_control::Current().Get();
}

PlayerMoveController* GameTownSceneControl::OwnPlayerCtrl() const {
    return m_OwnPlayerCtrl.Get();
}

HeadLookCamera* GameTownSceneControl::HeadLook() const {
    return m_HeadLookCamera.Get();
}

void GameTownSceneControl::OnCreate() {
    game_town_scene_control::Current().Reset(this);
    // The own player walks up close to the fishing spot after a click on it.
    engine::Handle<GameTownSceneControl> self(this);
    // This slot is static and can outlive the town, hence the handle. The id of PF_Fish is looked
    // up on each call, so a table replaced later through SetSceneObjTable is respected, and find
    // is used so that a missing name gives false without an error in the log. A click id of 0
    // stands for no clicked object.
    PlayerMoveController::ArriveCloseCheck = [self] {
        GameTownSceneControl* town = self.Get();
        if (!town || town->Now_ClickId == 0) return false;
        auto it = town->m_SceneObjIdByName.find("PF_Fish");
        return it != town->m_SceneObjIdByName.end() && it->second == town->Now_ClickId;
    };
    LoadSceneObjConfig();
}

void GameTownSceneControl::OnEnable() {
    game_town_scene_control::Current().Reset(this);
    // Needs the name and id maps to be filled already, by LoadSceneObjConfig or SetSceneObjTable.
    BuildSceneObjTable();
    InitGestures();
}

void GameTownSceneControl::OnDisable() {
    ReleaseGestures();
}

void GameTownSceneControl::OnFrame() {
    SceneDollBase::OnFrame();
    CheckCameraAnimation();
    CheckLeaveHomeArrive();
}

void GameTownSceneControl::OnRelease() {
    SceneDollBase::OnRelease();
    Release();
}

// Replaces all eight callbacks at once, so an argument left empty clears the earlier one.
// OnClickObjects tests those it uses before calling them.
void GameTownSceneControl::SetClickObjCallbackLuaFunc(ClickObjAction onClickObj,
                                                      std::function<void()> onClickEnd,
                                                      ObjectFunc onArriveObj, PositionFunc onSyncPos,
                                                      ClickActionFunc onClickAction, AreaFunc onEnterArea,
                                                      AreaFunc onExitArea, AreaFunc onStayArea) {
    m_OnClickObjFunc = std::move(onClickObj);
    m_OnClickEndFunc = std::move(onClickEnd);
    m_OnArriveObjFunc = std::move(onArriveObj);
    m_OnSyncPosFunc = std::move(onSyncPos);
    m_OnClickActionFunc = std::move(onClickAction);
    m_OnEnterAreaFunc = std::move(onEnterArea);
    m_OnExitAreaFunc = std::move(onExitArea);
    m_OnStayAreaFunc = std::move(onStayArea);
}

// Swaps in a complete table, dropping the loaded one. Unlike LoadSceneObjConfig it accepts two
// names with one id: both names then resolve to the id, while the id resolves to the name that
// comes last in map order. The transforms are not looked up again here; BuildSceneObjTable does
// that.
void GameTownSceneControl::SetSceneObjTable(const std::map<std::string, int32_t>& idByName) {
    m_SceneObjIdByName.clear();
    m_SceneObjNameById.clear();
    for (const auto& [name, id] : idByName) {
        m_SceneObjIdByName[name] = id;
        m_SceneObjNameById[id] = name;
    }
}

void GameTownSceneControl::LoadSceneObjConfig() {
    m_SceneObjIdByName.clear();
    m_SceneObjNameById.clear();
    std::optional<std::string> bytes;
    // A load that throws is treated like a missing file, so both end in the same error line and
    // leave the tables empty.
    try {
        bytes = ClientFramework::ResourceManager::LoadMultiVersionConfigBytes(kTable);
    } catch (const std::exception&) {
        bytes.reset();
    }
    if (!bytes || bytes->empty()) {
        engine::Log::Error(std::string("Config Files[") + kTable + "] Not Found :");
        return;
    }
    ConfigRowSequence rows = ConfigTableLoader::ReadRows(std::move(*bytes));
    std::string lastId;
    try {
        for (const ConfigRow& row : rows) {
            // The id cell's text, for the error line of a bad row: read as it stands, since
            // reading a number as text would itself log a failed cast for every row.
            const std::optional<ConfigCell> idCell = row.GetValue("id");
            // Stored before the row is converted or checked, so that the catch block can name the
            // row that failed.
            lastId = idCell ? idCell->ToText() : std::string();
            const std::string name = row.Get<std::string>("name").value_or(std::string());
            const int32_t id = row.GetInt("id");
            // Names and ids must both be unique, since each is a key in one of the two maps. A
            // repeat ends the loading: rows read before it stay in the tables, the rest are not
            // read.
            if (m_SceneObjIdByName.count(name) || m_SceneObjNameById.count(id))
                throw std::runtime_error("the key " + name + " is there already");
            m_SceneObjIdByName[name] = id;
            m_SceneObjNameById[id] = name;
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        engine::Log::Error(std::string("[ReadTextAsset]") + kTable + " format error,id:" + lastId);
    }
}

std::string GameTownSceneControl::SceneObjEnum(int32_t id) const {
    auto it = m_SceneObjNameById.find(id);
    if (it != m_SceneObjNameById.end()) return it->second;
    engine::Log::Error("GetSceneObjEnum_i Error:Can't find key [" + std::to_string(id) + "]");
    return {};
}

// Returns 0 for an unknown name, which callers can tell apart only as long as real ids start at 1;
// OnClickObjects accepts just ids above 0.
int32_t GameTownSceneControl::SceneObjEnum(const std::string& name) const {
    auto it = m_SceneObjIdByName.find(name);
    if (it != m_SceneObjIdByName.end()) return it->second;
    engine::Log::Error("GetSceneObjEnum_s Error:Can't find key [" + name + "]");
    return 0;
}

// Walks ids from 1 to the table size, so ids must be contiguous. With ids 1, 2 and 5 the count is
// 3: id 3 would log an error and 5 would not be reached.
void GameTownSceneControl::BuildSceneObjTable() {
    m_SceneObjByName.clear();
    engine::Transform* root = m_SceneObjsRoot.Get();
    const int32_t count = static_cast<int32_t>(m_SceneObjIdByName.size());
    for (int32_t id = 1; id <= count; ++id) {
        const char* folder = "Other_root";
        // The folder follows from id ranges whose borders are the ids of three named entries, so
        // the table must keep its groups in this order. If AF_Arena were 10, Npc_1 20 and
        // Other_Door 30, id 15 would fail the first test, pass the second and be sought in
        // AF_root, while 30 and above stay in Other_root.
        if (id < SceneObjEnum(std::string("AF_Arena")))
            folder = "PF_root";
        else if (id < SceneObjEnum(std::string("Npc_1")))
            folder = "AF_root";
        else if (id < SceneObjEnum(std::string("Other_Door")))
            folder = "Npc_root";
        const std::string name = SceneObjEnum(id);
        if (!root) continue;
        engine::Transform* node = root->FindChildPath(std::string(folder) + "/" + name);
        // An entry without a node in this scene is skipped, so the lookups by name later report it
        // as absent.
        if (!node) continue;
        m_SceneObjByName[name].Reset(node);
        // Only objects with a config and an audio id of 0 or more join the sound list; a negative
        // id means no sound.
        if (auto* config = node->Owner().Get<HeadLookCameraConfigObj>();
            config && config->m_Config && config->m_Config->m_AudioID >= 0)
            m_SoundConfigObjs.emplace_back(config);
    }
    BubbleInfo::PreLoadPrefab();
}

engine::SceneObject* GameTownSceneControl::SceneObjByName(const std::string& name) const {
    auto it = m_SceneObjByName.find(name);
    // The handle is tested as well as the entry, because a node can be destroyed after the table
    // was built.
    if (it == m_SceneObjByName.end() || !it->second) return nullptr;
    return &it->second->Owner();
}

bool GameTownSceneControl::GetSceneObj(int32_t id, engine::SceneObject*& obj) const {
    obj = SceneObjByName(SceneObjEnum(id));
    return obj != nullptr;
}

// A missing object yields the zero vector, which is also a valid position, so callers must check
// the returned flag.
bool GameTownSceneControl::GetSceneObjPos(int32_t id, engine::Vector3& pos) const {
    engine::SceneObject* obj = SceneObjByName(SceneObjEnum(id));
    pos = obj ? obj->GetTransform().Position() : engine::Vector3::zero;
    return obj != nullptr;
}

bool GameTownSceneControl::GetSceneBubbleInfo(int32_t id, BubbleInfo*& bubble) const {
    engine::SceneObject* obj = SceneObjByName(SceneObjEnum(id));
    bubble = obj ? obj->Get<BubbleInfo>() : nullptr;
    return bubble != nullptr;
}

// Undoes what the town changed outside itself as well as its own contents: the audio listener and
// the bubble canvas are reached through shared access points, so their state would otherwise carry
// over into whatever follows.
void GameTownSceneControl::Release() {
    ShadowProjectorModule::RemoveAllShadowCasterList();
    SetOwnPlayerShow(true);
    RemoveAllPlayer();
    DeleteGroundEffect();
    auto& listener = shell::Port<AudioListenerPort>::Get();
    listener.SetAudioListenerPos(engine::Vector3::zero);
    listener.SetCameraModuleMode(true);
    StopSceneSounds();
    RemoveAllNpc();
    CanClick = true;
    if (HeadLookCamera* camera = m_HeadLookCamera.Get()) camera->CameraAniState(false, false);
    BubbleInfo::SetUICanvas3DObjShow(true);
    ReleaseAll();
}

// ---- touch input ----

void GameTownSceneControl::SetJoyStickUIPenetrateArea(float widthRate, float heightRate) {
    m_JoyStickAreaWidthRate = widthRate;
    m_JoyStickAreaHeightRate = heightRate;
}

// The drag threshold is stored for OnTouchPad in any case, but the pan distance reaches only an
// existing recognizer. InitGestures gives each new one 0.5, so a different distance has to be set
// after it has run.
void GameTownSceneControl::SetPanCheckMoveValue(float dragThreshold, float panMinDistance) {
    m_DragCheckValue = dragThreshold;
    if (m_PanRecognizer) m_PanRecognizer->minPanDistanceCm = panMinDistance;
}

void GameTownSceneControl::AddExcludeOnUGUIModuleList(const std::string& name) {
    if (m_TapRecognizer && !engine::GestureKit::IsExcludedFromUi(name))
        engine::GestureKit::ExcludeFromUi(name);
}

using scene_taps::Kit;
using scene_taps::ScreenHeight;
using scene_taps::ScreenWidth;

// Each recognizer is created only if absent, so repeated calls do not register it twice. Without a
// gesture kit nothing is created, and a later call can try again.
void GameTownSceneControl::InitGestures() {
    engine::GestureKit* kit = Kit();
    if (!kit) return;
    engine::Handle<GameTownSceneControl> self(this);
    if (!m_TapRecognizer) {
        m_TapRecognizer = std::make_shared<engine::TapRecognizer>(m_TapMaxDuration, m_TapMaxMove);
        m_TapRecognizer->recognized.Add([self](engine::TapRecognizer& tap) {
            if (GameTownSceneControl* town = self.Get())
                town->OnTap({tap.Location().x, tap.Location().y, 0}, tap.BeganOverUi(),
                            tap.BlockingElement() != nullptr, ScreenWidth(), ScreenHeight());
        });
        kit->Add(m_TapRecognizer);
    }
    if (!m_PanRecognizer) {
        m_PanRecognizer = std::make_shared<engine::PanRecognizer>(0.5f, 1, 2);
        m_PanRecognizer->minPanDistanceCm = 0.5f;
        m_PanRecognizer->recognized.Add([self](engine::PanRecognizer& pan) {
            if (GameTownSceneControl* town = self.Get())
                town->OnPan(pan.Location(), pan.DeltaTranslation(), pan.BeganOverUi(), ScreenWidth());
        });
        m_PanRecognizer->completed.Add([self](engine::PanRecognizer&) {
            if (GameTownSceneControl* town = self.Get()) town->OnPanEnd();
        });
        kit->Add(m_PanRecognizer);
    }
    if (!m_TouchPadRecognizer) {
        // Every move of a finger anywhere on the screen.
        m_TouchPadRecognizer = std::make_shared<engine::PanRecognizer>(0.0f, 1, 2);
        m_TouchPadRecognizer->recognized.Add([self](engine::PanRecognizer& pad) {
            if (GameTownSceneControl* town = self.Get()) town->OnTouchPad(pad.Location());
        });
        m_TouchPadRecognizer->completed.Add([self](engine::PanRecognizer&) {
            if (GameTownSceneControl* town = self.Get()) town->OnTouchPadEnd();
        });
        kit->Add(m_TouchPadRecognizer);
    }
}

// Every pointer is cleared even when the kit is gone or no longer holds the recognizer, so that
// the next InitGestures builds new ones. Removal comes before the reset because the kit needs the
// live recognizer to find it.
void GameTownSceneControl::ReleaseGestures() {
    engine::GestureKit* kit = Kit();
    auto drop = [kit](auto& recognizer) {
        if (!recognizer) return;
        if (kit && kit->Contains(*recognizer)) kit->Remove(recognizer);
        recognizer.reset();
    };
    drop(m_TapRecognizer);
    drop(m_PanRecognizer);
    drop(m_TouchPadRecognizer);
}

engine::Camera* GameTownSceneControl::GetClickCamera() {
    return scene_taps::ClickCamera(m_ClickCamera);
}

void GameTownSceneControl::OnTap(const engine::Vector3& screen, bool overUi, bool blockedByUi,
                                 float screenWidth, float screenHeight) {
    if (DelayLuaFun::IsInCountDown()) return;
    // Called ahead of the remaining checks, so a tap that is rejected further down still counts
    // here.
    DelayLuaFun::SetNow();
    if (!CanClick) return;
    // A tap that began over UI may pass through only inside the joystick area and only if no
    // element blocks it. With a width rate of 0.5 and a height rate of 0.4 on a 1000 by 500
    // screen, x must be below 500 and y below 200.
    if (overUi) {
        const bool inJoystickArea = screen.x < m_JoyStickAreaWidthRate * screenWidth &&
                                    screen.y < m_JoyStickAreaHeightRate * screenHeight;
        if (!inJoystickArea || blockedByUi) return;
    }
    // The finger that moved past the drag threshold must not also count as a click.
    if (m_IsDragging) return;
    engine::Camera* camera = GetClickCamera();
    if (!camera) return;
    const std::vector<engine::RaycastHit> hits = scene_taps::TapHits(*camera, screen);
    if (!hits.empty()) OnClickObjects(hits);
}

// Reports each usable hit in the order given, then signals the end once, even if every hit was
// skipped. While the camera animation holds, or with no hits, it returns before touching the
// ground effect and sends no end signal.
void GameTownSceneControl::OnClickObjects(const std::vector<engine::RaycastHit>& hits) {
    if (m_IsCameraAniHolding || hits.empty()) return;
    DeleteGroundEffect();
    const int character = engine::Layers::IndexOf("Character");
    for (const engine::RaycastHit& hit : hits) {
        engine::Collider* collider = hit.GetCollider();
        if (!collider) continue;
        engine::SceneObject* target = &collider->Owner();
        // Any tag containing "block", in upper or lower case, makes the hit ignored, but hits
        // after it are still handled.
        if (game_town_scene_control::Lower(target->Tag()).find("block") != std::string::npos) continue;
        int32_t id = -1;
        TownClickType type = TownClickType::SceneObj;
        if (auto* config = target->Get<HeadLookCameraConfigObj>(); config && config->m_Config) {
            const HeadLookCameraConfig& c = *config->m_Config;
            const bool action = c.m_ActionTimeDelay >= 0;
            // A negative delay means no action callback. Zero means one almost at once, and is
            // raised to 0.001 so that it still goes through the timer; 2.5 stays 2.5.
            const float delay = c.m_ActionTimeDelay == 0 ? 0.001f : c.m_ActionTimeDelay;
            const auto kind = c.m_HeadLookCameraType;
            // Only these two kinds are carried over, the rest stay SceneObj. The cast depends on
            // both enums using the same numbers for them.
            if (kind == HeadLookCameraType::TargetObj || kind == HeadLookCameraType::AreaObj)
                type = static_cast<TownClickType>(kind);
            const int32_t sceneId = SceneObjEnum(target->GetName());
            // An object whose name is not in the table keeps id -1 and leaves Now_ClickId at the
            // previous click.
            if (sceneId > 0) {
                id = sceneId;
                Now_ClickId = sceneId;
            }
            if (action) {
                engine::Handle<GameTownSceneControl> self(this);
                engine::Handle<engine::SceneObject> obj(target);
                // The town and the target may be gone when the delay ends. Without the town
                // nothing is called; without the target the callback still runs and gets a null
                // object, so it must accept that.
                SetDelayTimeCallback(delay, [self, obj, type, id] {
                    if (GameTownSceneControl* town = self.Get(); town && town->m_OnClickActionFunc)
                        town->m_OnClickActionFunc(static_cast<int32_t>(type), obj.Get(), id);
                });
            }
        } else if (target->Get<DollControl>()) {
            const std::vector<std::string> parts = game_town_scene_control::Split(target->GetName(), '_');
            int32_t parsed = 0;
            // Doll names carry their id as the second of exactly three parts. "OtherPlayer_42_1"
            // gives type OtherPlayer with id 42, and "Pet_42_1" is OwnPet if m_OwnUserId is 42,
            // otherwise OtherPet. Another prefix keeps type SceneObj with the parsed id.
            if (parts.size() != 3 || !game_town_scene_control::ParseInt(parts[1], parsed)) {
                type = TownClickType::UnparsedDoll;
                id = -2;
            } else {
                id = parsed;
                if (parts[0] == "OtherPlayer")
                    type = TownClickType::OtherPlayer;
                else if (parts[0] == "Pet")
                    type = parsed == m_OwnUserId ? TownClickType::OwnPet : TownClickType::OtherPet;
            }
        } else {
            type = TownClickType::Ground;
            id = -3;
        }
        // A collider on the Character layer with neither a config nor a doll was classed as ground
        // above, and must not be reported as a spot to walk to.
        if (target->Layer() == character && type == TownClickType::Ground) continue;
        if (m_OnClickObjFunc) m_OnClickObjFunc(static_cast<int32_t>(type), hit.point, target, id);
    }
    if (m_OnClickEndFunc) m_OnClickEndFunc();
}

void GameTownSceneControl::OnPan(const engine::Vector2& point, const engine::Vector2& delta, bool overUi,
                                 float screenWidth) {
    // m_IsDragging is set by OnTouchPad, so a pan has no effect until that recognizer has seen the
    // finger cross the drag threshold.
    if (DelayLuaFun::IsInCountDown() || !CanClick || overUi || !m_IsDragging) return;
    // Left of this limit the finger belongs to the joystick, so only pans to its right change the
    // distance. The sign is flipped: a delta.y of 10 gives an offset of -10.
    if (point.x > m_JoyStickAreaWidthRate * screenWidth) ChangeCameraDistanceByOffset(-delta.y);
}

void GameTownSceneControl::OnTouchPad(const engine::Vector2& location) {
    if (DelayLuaFun::IsInCountDown() || !CanClick) return;
    // The first accepted move fixes the start point, and later distances are measured from there
    // rather than from the previous move.
    if (!m_IsDragStarted) {
        m_IsDragStarted = true;
        m_DragStartPos = location;
    }
    // Once set, the flag stays until the touch ends, even if the finger returns to its start.
    // m_PanLeftFunc runs on every move beyond the threshold and receives the start point, not the
    // current one.
    if (engine::Vector2::Distance(m_DragStartPos, location) > m_DragCheckValue) {
        m_IsDragging = true;
        if (m_PanLeftFunc) m_PanLeftFunc(m_DragStartPos);
    }
}

// Has no CanClick or countdown check, unlike the move handler, so a drag is ended even if input
// was locked meanwhile; otherwise the flag would keep blocking taps.
void GameTownSceneControl::OnTouchPadEnd() {
    m_IsDragStarted = false;
    m_IsDragging = false;
    m_DragStartPos = engine::Vector2::zero;
}

void GameTownSceneControl::CreateGroundEffect(const engine::Vector3& position) {
    // The old effect goes first, since the handle tracks only one and overwriting it would leave
    // the earlier arrow in the scene.
    DeleteGroundEffect();
    m_GroundEffect.Reset(shell::Port<SceneBattlePort>::Get().CreateEffectAtPos("Ui_Arrow_02", position));
}

void GameTownSceneControl::DeleteGroundEffect() {
    // The cast gives null for an empty handle or an object that is not a PoolCtrl, so repeated
    // calls are harmless and then merely clear the handle.
    if (auto* effect = dynamic_cast<GameBase::PoolCtrl*>(m_GroundEffect.Get())) effect->Release();
    m_GroundEffect.Reset();
}
