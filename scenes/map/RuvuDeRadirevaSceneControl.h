#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/module/CameraPlaneHelper.h"
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Routine.h"
#include "scenes/map/SceneCharCtrl.h"
#include "shell/ScriptValue.h"

namespace engine {
class Camera;
class PanRecognizer;
class SceneObject;
class TapRecognizer;
class Transform;
}  // namespace engine
struct HeadLookCameraConfig;

// The isle map's scene controller: the players as dolls under the doll root, moved along paths
// of points with walk and idle animations; the drag rectangle, taps and drags reported to the
// scripts, the head-look camera following a target, the on-screen test and the pointer markers
// turned towards their targets. The controller's object carries the head-look camera and its
// configuration holder; the scene has one controller, published in Instance.
class RuvuDeRadirevaSceneControl : public SceneCharCtrl {
  public:
    using Callback = std::shared_ptr<shell::ScriptFunction>;
    static constexpr float kCrossFade = 0.12f;
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kLookDistance = 18;

    RuvuDeRadirevaSceneControl();
    ~RuvuDeRadirevaSceneControl() override;

    static RuvuDeRadirevaSceneControl* Instance();
    static void SetInstance(RuvuDeRadirevaSceneControl* controller);

    engine::Handle<engine::Transform> m_dollRoot;
    float WalkSpeed = 8;
    float DragSpeed = 0.008f;
    std::vector<float> RandomHeightList;
    engine::Vector3 m_PanStep;
    engine::Vector3 m_DefaultLookOffset{0, 1, 0};
    engine::Vector2 m_ViewportCenter{0.5f, 0.5f};
    Callback UpdateFun;
    // The handlers of accepted taps (the tapped object or none), drag steps (the world x and z the
    // look offset moved by) and drag ends (the screen point in pixels).
    engine::Event<engine::SceneObject*> OnGestureTapCallback;
    engine::Event<float, float> OnGesturePanCallback;
    engine::Event<float, float> OnGesturePanCompleteCallback;

    // --- Dolls ---------------------------------------------------------------------------------
    void CreatePlayer(const std::string& dollId, const std::string& modelName, float scale,
                      Callback onLoaded);
    // Along path (x, y, z per node); onFinish at the end. Stops any move of the doll first.
    void MovePlayer(const std::string& dollId, const std::vector<float>& path, Callback onFinish);
    void StopMove(const std::string& dollId);
    void PlayPlayerAnime(int64_t id, int32_t anim, bool revive = false);
    static float Lua_GetRandomHeight();
    void Clear() override;
    bool IsMoving(const std::string& dollId) const;

    // --- Camera and touch ----------------------------------------------------------------------
    bool IsInFrustum(engine::Transform* target);
    void SetPointerRot(engine::Transform* target, engine::Transform* pointer);
    static void Lua_InitSceneBound(const std::vector<float>& points);
    static void Lua_CameraFollowTarget(engine::Transform* target);
    static void Lua_RegisterGestureEventHandlers(Callback tap, Callback pan, Callback panComplete);
    static void Lua_ClearGestureEventHandlers();

    void CalcSceneBound(const std::vector<float>& points);
    engine::Vector3 GetCameraLookPoint();
    engine::Vector3 GetPointerWorldPos(engine::Transform& target);
    void CameraFollowTarget(engine::Transform* target);
    // The recognisers' reports: the touch position in pixels, whether the touch began over a UI
    // element, and for drags the movement since the last step.
    void OnGestureTap(engine::Vector2 location, bool overUi);
    void OnGesturePan(engine::Vector2 delta, bool overUi);
    void OnGesturePanComplete(engine::Vector2 location, bool overUi);

    engine::Camera* CurCamera();
    engine::Camera* UiCamera();
    std::shared_ptr<HeadLookCameraConfig> HeadLook();
    const engine::Vector3& BoundTopLeft() const { return m_BoundTopLeft; }
    const engine::Vector3& BoundBottomRight() const { return m_BoundBottomRight; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnFrame() override;
    void OnRelease() override;

  private:
    engine::Routine PathMove(std::string dollId, std::vector<float> path, Callback onFinish);

    std::map<std::string, engine::RoutineHandle> m_MoveRoutines;
    float m_SavedDistancePect = 0;
    std::shared_ptr<engine::TapRecognizer> m_TapRecognizer;
    std::shared_ptr<engine::PanRecognizer> m_PanRecognizer;
    engine::Handle<engine::Camera> m_CurCamera;
    std::shared_ptr<HeadLookCameraConfig> m_HeadLookConfig;
    engine::Vector3 m_BoundTopLeft;
    engine::Vector3 m_BoundBottomRight;
    std::optional<std::vector<float>> m_BoundPoints;
    engine::Handle<engine::Camera> m_UiCamera;
    CameraPlaneHelper m_CameraPlane;
};
