#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "scenes/town/SceneDollBase.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// What a click in the town hit.
enum class TownClickType : int32_t {
    SceneObj = 0,
    Ground = 1,
    TargetObj = 2,
    AreaObj = 3,
    UnparsedDoll = 4,
    OwnPet = 5,
    OtherPlayer = 6,
    OtherPet = 7,
};

// The town's scene controller: here its taps, which cast a ray into the scene and report every
// object hit, nearest first and classified, to the scripts' click callbacks.
class GameTownSceneControl : public SceneDollBase {
  public:
    using ClickObjFunc = std::function<void(TownClickType, const engine::Vector3&, engine::SceneObject*, int32_t)>;
    using ClickActionFunc = std::function<void(TownClickType, engine::SceneObject*, int32_t)>;

    static constexpr float kClickDistance = 1000.0f;

    // The current town controller; none once it is gone.
    static GameTownSceneControl* GetInst();

    bool CanClick = true;
    int32_t Now_ClickId = 0;
    int32_t m_OwnUserId = 0;
    bool m_IsDragging = false;
    bool m_IsCameraAniHolding = false;
    float m_JoyStickAreaWidthRate = 0.4f;
    float m_JoyStickAreaHeightRate = 0.8f;
    ClickObjFunc m_OnClickObjFunc;
    std::function<void()> m_OnClickEndFunc;
    ClickActionFunc m_OnClickActionFunc;

    void SetJoyStickUIPenetrateArea(float widthRate, float heightRate);
    void SetOwnPlayerCanClick(bool canClick) { CanClick = canClick; }
    // The scene-object names and ids of the town's table.
    void SetSceneObjTable(const std::map<std::string, int32_t>& idByName);
    // The id of a scene-object name; 0 (logged) for a name the table lacks.
    int32_t SceneObjEnum(const std::string& name) const;

    // A recognised tap at the screen location (pixels, origin bottom left); whether it began over
    // a UI element and whether an element blocks it.
    void OnTap(const engine::Vector3& screen, bool overUi, bool blockedByUi, float screenWidth, float screenHeight);
    // The hits of a tap, nearest first.
    void OnClickObjects(const std::vector<engine::RaycastHit>& hits);
    engine::Camera* GetClickCamera();

    void OnCreate() override;

  private:
    engine::Handle<engine::Camera> m_ClickCamera;
    std::map<std::string, int32_t> m_SceneObjIdByName;
};
