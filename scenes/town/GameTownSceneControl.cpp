#include "scenes/town/GameTownSceneControl.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "camera/module/CameraModule.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/RayHitDistanceComparer.h"
#include "shell/timers/DelayLuaFun.h"
#include "ui/preview/DollControl.h"

namespace {

engine::Handle<GameTownSceneControl>& Current() {
    static engine::Handle<GameTownSceneControl> instance;
    return instance;
}

const bool kTownRegistered = engine::StaticState::Register("GameTownSceneControl", [] { Current().Reset(); });

std::vector<std::string> Split(const std::string& s, char c) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = s.find(c, from)) != std::string::npos; from = at + 1) parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
}

bool ParseInt(const std::string& s, int32_t& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

GameTownSceneControl* GameTownSceneControl::GetInst() { return Current().Get(); }

void GameTownSceneControl::OnCreate() {
    Current().Reset(this);
    // The own player walks up close to the fishing spot after a click on it.
    engine::Handle<GameTownSceneControl> self(this);
    PlayerMoveController::ArriveCloseCheck = [self] {
        GameTownSceneControl* town = self.Get();
        if (!town || town->Now_ClickId == 0) return false;
        auto it = town->m_SceneObjIdByName.find("PF_Fish");
        return it != town->m_SceneObjIdByName.end() && it->second == town->Now_ClickId;
    };
}

void GameTownSceneControl::SetJoyStickUIPenetrateArea(float widthRate, float heightRate) {
    m_JoyStickAreaWidthRate = widthRate;
    m_JoyStickAreaHeightRate = heightRate;
}

void GameTownSceneControl::SetSceneObjTable(const std::map<std::string, int32_t>& idByName) {
    m_SceneObjIdByName = idByName;
}

int32_t GameTownSceneControl::SceneObjEnum(const std::string& name) const {
    auto it = m_SceneObjIdByName.find(name);
    if (it != m_SceneObjIdByName.end()) return it->second;
    engine::Log::Error("GetSceneObjEnum_s Error:Can't find key [" + name + "]");
    return 0;
}

engine::Camera* GameTownSceneControl::GetClickCamera() {
    if (engine::Camera* camera = m_ClickCamera.Get()) return camera;
    engine::Camera* camera = nullptr;
    try {
        if (auto module = CameraModule::Find()) camera = module->GetCamera();
    } catch (const std::exception&) {
        camera = nullptr;
    }
    if (!camera) camera = engine::Camera::Main();
    m_ClickCamera.Reset(camera);
    return camera;
}

void GameTownSceneControl::OnTap(const engine::Vector3& screen, bool overUi, bool blockedByUi, float screenWidth,
                                 float screenHeight) {
    if (DelayLuaFun::IsInCountDown()) return;
    DelayLuaFun::SetNow();
    if (!CanClick) return;
    if (overUi) {
        const bool inJoystickArea =
            screen.x < m_JoyStickAreaWidthRate * screenWidth && screen.y < m_JoyStickAreaHeightRate * screenHeight;
        if (!inJoystickArea || blockedByUi) return;
    }
    if (m_IsDragging) return;
    engine::Camera* camera = GetClickCamera();
    if (!camera) return;
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(camera->ScreenPointToRay(screen), kClickDistance, engine::Physics::kAllLayers);
    if (hits.empty()) return;
    RayHitDistanceComparer::Sort(hits);
    OnClickObjects(hits);
}

void GameTownSceneControl::OnClickObjects(const std::vector<engine::RaycastHit>& hits) {
    if (m_IsCameraAniHolding || hits.empty()) return;
    const int character = engine::Layers::IndexOf("Character");
    for (const engine::RaycastHit& hit : hits) {
        engine::Collider* collider = hit.GetCollider();
        if (!collider) continue;
        engine::SceneObject* target = &collider->Owner();
        if (Lower(target->Tag()).find("block") != std::string::npos) continue;
        int32_t id = -1;
        TownClickType type = TownClickType::SceneObj;
        if (auto* config = target->Get<HeadLookCameraConfigObj>(); config && config->m_Config) {
            const HeadLookCameraConfig& c = *config->m_Config;
            const auto kind = c.m_HeadLookCameraType;
            if (kind == HeadLookCameraType::TargetObj || kind == HeadLookCameraType::AreaObj)
                type = static_cast<TownClickType>(kind);
            const int32_t sceneId = SceneObjEnum(target->GetName());
            if (sceneId > 0) {
                id = sceneId;
                Now_ClickId = sceneId;
            }
            if (c.m_ActionTimeDelay >= 0) {
                engine::Handle<GameTownSceneControl> self(this);
                engine::Handle<engine::SceneObject> obj(target);
                SetDelayTimeCallback(c.m_ActionTimeDelay == 0 ? 0.001f : c.m_ActionTimeDelay, [self, obj, type, id] {
                    if (GameTownSceneControl* town = self.Get(); town && town->m_OnClickActionFunc)
                        town->m_OnClickActionFunc(type, obj.Get(), id);
                });
            }
        } else if (target->Get<DollControl>()) {
            const std::vector<std::string> parts = Split(target->GetName(), '_');
            int32_t parsed = 0;
            if (parts.size() != 3 || !ParseInt(parts[1], parsed)) {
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
        if (target->Layer() == character && type == TownClickType::Ground) continue;
        if (m_OnClickObjFunc) m_OnClickObjFunc(type, hit.point, target, id);
    }
    if (m_OnClickEndFunc) m_OnClickEndFunc();
}
