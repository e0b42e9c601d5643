/*
 * Declares the guild hall control, which serves three kinds of caller: scripts that create, move
 * and name players, the gesture recognizers that feed OnTap and OnTouchPad, and the engine through
 * the overrides. Players and scene nodes are held as handles under separate integer ids, so a
 * lookup can meet an entry whose object has died. The public numbers are read when they are used,
 * so a change affects later gestures or players and does not reach back.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "scenes/town/SceneDollBase.h"
#include "shell/ScriptValue.h"

namespace engine {
class Camera;
class PanRecognizer;
class TapRecognizer;
class Transform;
}  // namespace engine
class PlayerMoveController;

// The guild hall: the own player and other players as walking dolls with name plates and head
// words, wandering between scene nodes the scripts register by id; a tap reports one object's name
// and a drag its start point.
class GameGuildSceneControl : public SceneDollBase {
  public:
    // Radius around a node within which wanderers pick their goal; shared by all instances and
    // restored by the static reset.
    static inline float s_RandomPointRange = 3;

    // Both tap limits are read when the recognizer is made, so a change while enabled waits for
    // the next enable.
    float m_TapMaxDuration = 0.5f;
    float m_TapMaxMove = 5;
    // Receives the clicked object's name.
    std::shared_ptr<shell::ScriptFunction> GetClickObjFun;
    // Holds the last name reported and keeps it between clicks.
    std::string ClickObjParam;
    // A drag has to exceed this distance, measured in the units of the gesture's location.
    float m_DragCheckValue = 1;
    // Parent for the dolls of CreateOtherPlayer, the own player's included.
    engine::Handle<engine::Transform> m_OtherHeroRoot;
    // Speed and acceleration are handed over when a player is created; players already there keep
    // theirs.
    float PlayerMoveSpeed = 8;
    float PlayerMoveAcceleration = 100;
    float PlayerMoveAniSpeed = 1;
    // Copied to the own player's controller at creation.
    bool IsCanJoyStickUntilAutoGoto = true;
    // Shares of the screen, from the corner where x and y are 0, in which a tap over the UI may
    // still reach the scene.
    float m_JoyStickAreaWidthRate = 0.4f;
    float m_JoyStickAreaHeightRate = 0.8f;

    static GameGuildSceneControl* GetInst();

    void CreateOtherPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                           const std::string& nickName, const engine::Vector3& position, bool isWander,
                           int32_t hpOffsetY, bool isOwn);
    void RemoveOnePlayer(int32_t userId);
    void RemoveAllPlayer();
    bool OnePlayerGoto(int32_t userId, const engine::Vector3& position);
    bool OnePlayerGotoObj(int32_t userId, engine::SceneObject* target);
    void ModifyPlayerNickName(int32_t userId, const std::string& name);
    void SetOnePlayerHeadWord(int32_t userId, const std::string& words, float showTime,
                              bool rotateWithCamera);
    void SetSceneObjPos(int32_t id, engine::Transform* node);
    bool GetSceneObjPos(int32_t id, engine::Vector3& pos) const;
    static bool RandomPoint(const engine::Vector3& center, float range, engine::Vector3& result);
    static bool RandomPoint(const engine::Vector3& center, engine::Vector3& result) {
        return RandomPoint(center, s_RandomPointRange, result);
    }
    void OnClickObjFunc(const std::vector<engine::RaycastHit>& hits);
    void AddExcludeOnUGUIModuleList(const std::string& name);
    void SetJoyStickUIPenetrateArea(float widthRate, float heightRate);
    void SetPanLeftCallbackFunc(std::function<void(engine::Vector2)> fn) { m_PanLeftFunc = std::move(fn); }
    void Release();

    // Takes plain values instead of the recognizer, so the tap rules can run without a live
    // gesture.
    void OnTap(const engine::Vector3& screen, bool overUi, bool blockedByUi, float screenWidth,
               float screenHeight);
    void OnTouchPad(const engine::Vector2& location);
    void OnTouchPadEnd();
    PlayerMoveController* PlayerCtrl(int32_t userId) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnRelease() override;

  private:
    void InitGestures();
    void ReleaseGestures();
    void OtherPlayerWander(const engine::Handle<PlayerMoveController>& ctrl);

    std::shared_ptr<engine::TapRecognizer> m_TapRecognizer;
    std::shared_ptr<engine::PanRecognizer> m_TouchPadRecognizer;
    engine::Handle<engine::Camera> m_ClickCamera;
    bool m_IsDragStarted = false;
    // Has a meaning only while m_IsDragStarted is true.
    engine::Vector2 m_DragStartPos;
    std::map<int32_t, engine::Handle<PlayerMoveController>> m_PlayerCtrls;
    // First node registered per id; wanderers choose among these keys.
    std::map<int32_t, engine::Handle<engine::Transform>> m_SceneObjById;
    std::function<void(engine::Vector2)> m_PanLeftFunc;
};
