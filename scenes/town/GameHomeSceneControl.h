#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "scenes/town/SceneDollBase.h"
#include "shell/ScriptValue.h"

namespace engine {
class Camera;
class TapRecognizer;
class Transform;
}  // namespace engine
class PlayerMoveController;

// The player's home: one walking doll, the home player, sent to scene objects by the scripts and
// reporting its arrival; a tap reports the nearest object's name; the hide-able objects' colliders
// and the home player's model show and hide together; the model casts the projected shadow.
class GameHomeSceneControl : public SceneDollBase {
  public:
    engine::Handle<engine::Transform> m_OwnHeroRoot;
    engine::Handle<engine::Transform> m_SceneObjsRoot;
    std::shared_ptr<shell::ScriptFunction> GetClickObjFun;
    std::string ClickObjParam;
    float m_TapMaxDuration = 0.5f;
    float m_TapMaxMove = 5;

    static GameHomeSceneControl* GetInst();

    // The scripts' arrival callback, with their table bound.
    void SetClickObjCallbackLuaFunc(std::function<void(engine::SceneObject*)> onArriveObj) {
        m_OnArriveObjFunc = std::move(onArriveObj);
    }
    void CreateHomePlayer(const std::string& model, int32_t scalePercent, int32_t playerId,
                          const std::string& nickName, const engine::Vector3& position);
    void ReleaseObj();
    void PlayerGoto(engine::SceneObject* target);
    void SetStopDistance(float distance);
    void OnClickObjFunc(const std::vector<engine::RaycastHit>& hits);
    void SetCanHideObjShowState(bool show, bool includePlayer);
    void ResetModelShadowCaster();
    void AddExcludeOnUGUIModuleList(const std::string& name);
    void OnTap(const engine::Vector3& screen, bool overUi);
    PlayerMoveController* OwnPlayerCtrl() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnHomeModelLoaded(DollControl* doll);
    void OnHomePlayerStop(engine::SceneObject* target);

    engine::Handle<PlayerMoveController> m_OwnPlayerCtrl;
    std::function<void(engine::SceneObject*)> m_OnArriveObjFunc;
    engine::Handle<engine::Camera> m_ClickCamera;
    std::shared_ptr<engine::TapRecognizer> m_TapRecognizer;
};
