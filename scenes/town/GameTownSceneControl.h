/*
 * Holds the state and entry points of a scene controller that scripts drive from one side and
 * gesture handlers from the other. Commands and input come in through the public methods, and news
 * goes back out through stored std::function members, which scripts set once and the town calls
 * later. Players are addressed by user id, pets by their owner's user id and NPCs by an id of
 * their own, each through its own map of handles. The tuning fields are public because the script
 * binding and the component registration both take member pointers to them.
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
// Forward declarations are enough here because this header uses these types only through pointers,
// handles or shared pointers. Vector2 and Vector3 are stored by value, so their headers have to be
// included.
class Animator;
class AnimatorController;
class Camera;
class Collider;
class Material;
class PanRecognizer;
class SceneObject;
class TapRecognizer;
class Transform;
}  // namespace engine
namespace GameBase {
class PoolCtrl;
}
class AreaEffectConfig;
class AreaEffectConfigObj;
class BubbleInfo;
class HeadLookCamera;
class HeadLookCameraConfigObj;
class PlayerMoveController;
struct HeadLookCameraConfig;

// What a click in the town hit.
enum class TownClickType : int32_t {
    // The numbers are written out on a fixed int32_t base, so a new case belongs at the end with
    // the next free number. Inserting one and renumbering would change the meaning of values
    // already held as plain integers.
    SceneObj = 0,
    Ground = 1,
    TargetObj = 2,
    AreaObj = 3,
    UnparsedDoll = 4,
    OwnPet = 5,
    OtherPlayer = 6,
    OtherPet = 7,
};

// The kinds of doll whose model-loaded callback the town reports.
enum class TownDollKind : int32_t { None = 0, OwnPlayer = 1, OtherPlayer = 2, Pet = 3, Npc = 4 };

// The town, the largest walkable social scene: the named scene objects of its table, the own
// player, other players, pets and NPCs as walking dolls, taps reported to the scripts, the
// head-look camera's targets and the areas' camera configurations and effects, the scene sounds,
// and the entry and home-door sequences.
class GameTownSceneControl : public SceneDollBase {
  public:
    // The scripts' callbacks; the scripts' own table comes with each of them.
    using ClickObjAction = std::function<void(int32_t, engine::Vector3, engine::SceneObject*, int32_t)>;
    using ClickActionFunc = std::function<void(int32_t, engine::SceneObject*, int32_t)>;
    using ObjectFunc = std::function<void(engine::SceneObject*)>;
    using PositionFunc = std::function<void(engine::Vector3)>;
    using AreaFunc = std::function<void(engine::Collider*)>;

    static constexpr const char* kTable = "normal/TownSceneObjEnum";
    static constexpr float kClickDistance = 1000.0f;
    // Neither const nor per town: one value for the whole process. A change affects every later
    // call of the two-argument RandomPoint, but not calls that pass their own range.
    static inline float s_RandomPointRange = 3;

    // This handle and the two below are bound by name as Ref entries in the component
    // registration, so they are empty until something fills them.
    engine::Handle<engine::Transform> m_OwnHeroRoot;
    engine::Handle<engine::Transform> m_OtherHeroRoot;
    engine::Handle<engine::Transform> m_SceneObjsRoot;
    // This default holds until component data or a script overwrites it, as the member is both a
    // registered component field and a script variable. Scripts write it directly, with no setter
    // in between, so code that reads it has to cope with a value that changes between two reads.
    float PlayerMoveSpeed = 8;
    bool MoveIsUseTimeDelta = true;
    float MoveDisPerFrame = 0.02f;
    float PlayerMoveAcceleration = 8;
    float PlayerMoveAniSpeed = 1;
    engine::Handle<engine::Animator> m_CameraMoveAnimator;
    // The two offsets are component fields only. They have no script variable, so scripts cannot
    // read or write them by name.
    float OffsetOfDesAndMaster = 1;
    float OffsetOfPetAndMaster = 3;
    // A list of handles, registered through RefList rather than Ref because it holds several
    // references.
    std::vector<engine::Handle<engine::SceneObject>> m_CabHideSceneRoot;
    std::shared_ptr<engine::AnimatorController> m_RuntimeAnimatorController;
    float m_fSyncPosTime = 3;
    bool IsCanJoyStickUntilAutoGoto = true;
    std::shared_ptr<engine::Material> hologramMat;
    float CheckCameraCanViewLength = 0;
    float CheckCameraCanViewBound = 0.1f;
    // A script variable that is not among the registered component fields, so it starts at 0
    // whatever the component data holds.
    int32_t Now_ClickId = 0;
    float OwnPlayerLeaveHomeDoorOpenTime = 1;
    float OwnPlayerLeaveHomeAniTime = 2.5f;
    // The tap limits here and m_DragCheckValue below are component fields without a script
    // variable.
    float m_TapMaxDuration = 0.5f;
    float m_TapMaxMove = 5;
    // Scripts can write this flag as a variable or through SetOwnPlayerCanClick. Both only store
    // the value, so nothing else happens at the moment of the change.
    bool CanClick = true;
    float m_DragCheckValue = 1;
    float m_JoyStickAreaWidthRate = 0.4f;
    float m_JoyStickAreaHeightRate = 0.8f;
    // Script-visible storage only: the town never calls them.
    std::shared_ptr<shell::ScriptFunction> ClickObjFunc;
    // Not the same slot as m_PanLeftFunc, which SetPanLeftCallbackFunc fills. Assigning this one
    // leaves that function as it was.
    std::shared_ptr<shell::ScriptFunction> PanLeftCallback;

    // The current town controller (the last one woken or enabled); none once it is gone.
    static GameTownSceneControl* GetInst();

    // --- scene objects and callbacks ---
    void SetClickObjCallbackLuaFunc(ClickObjAction onClickObj, std::function<void()> onClickEnd,
                                    ObjectFunc onArriveObj, PositionFunc onSyncPos,
                                    ClickActionFunc onClickAction, AreaFunc onEnterArea, AreaFunc onExitArea,
                                    AreaFunc onStayArea);
    // There is one slot, so a second call replaces the first function, and an empty function
    // clears it. The same holds for SetPanLeftCallbackFunc.
    void SetLoadModelOkFunc(std::function<void(int32_t, int32_t)> fn) { m_LoadModelOkFunc = std::move(fn); }
    void SetPanLeftCallbackFunc(std::function<void(engine::Vector2)> fn) { m_PanLeftFunc = std::move(fn); }
    // The scene-object table as its rows give it (tests and the loader).
    void SetSceneObjTable(const std::map<std::string, int32_t>& idByName);
    // The two overloads go in opposite directions, id to name and name to id. Because the name is
    // overloaded, taking its address needs a cast to pick one.
    std::string SceneObjEnum(int32_t id) const;
    int32_t SceneObjEnum(const std::string& name) const;
    // The result says whether the object was found and the reference carries it. Callers should
    // test the flag before they use the out value; the same pattern runs through the other getters
    // with an out parameter.
    bool GetSceneObj(int32_t id, engine::SceneObject*& obj) const;
    bool GetSceneObjPos(int32_t id, engine::Vector3& pos) const;
    bool GetSceneBubbleInfo(int32_t id, BubbleInfo*& bubble) const;
    void LoadSceneObjConfig();
    void BuildSceneObjTable();
    // The release that callers and scripts can ask for by name. OnRelease below is a separate
    // override and is protected.
    void Release();

    // --- characters ---
    void CreateOwnPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                         const std::string& nickName, const engine::Vector3& position, bool isReCreate,
                         bool needShadow, int32_t hpOffsetY);
    void ReCreateOwnPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                           const std::string& nickName, bool hide, bool needShadow, int32_t hpOffsetY);
    void CreateOtherPlayer(const std::string& model, int32_t scalePercent, int32_t userId,
                           const std::string& nickName, const engine::Vector3& position, bool isReCreate,
                           bool isWander, int32_t hpOffsetY);
    // A pet has no id of its own. The owner's user id is its key in m_PetCtrls, so that map can
    // hold one pet per user, and RemoveOnePet, GetPetPos and PetCtrl take the same id.
    void CreatePet(const std::string& model, int32_t scalePercent, int32_t ownerUserId,
                   const engine::Vector3& position, bool needShadow);
    void ReCreatePet(const std::string& model, int32_t scalePercent, int32_t ownerUserId, bool needShadow);
    void CreateNPC(const std::string& model, int32_t scalePercent, int32_t npcId, const std::string& nickName,
                   int32_t hpOffsetY);
    // The pet lives in a separate map from its owner, which is why the caller has to say whether
    // it goes as well.
    void RemoveOnePlayer(int32_t userId, bool removePet);
    void RemoveOnePet(int32_t ownerUserId);
    void RemoveAllPlayer();
    void RemoveOneNpc(int32_t npcId);
    void RemoveAllNpc();
    bool GetOnePlayerPos(int32_t userId, engine::Vector3& pos) const;
    // Looks the own player up by id like anyone else, so it depends on m_OwnUserId being set
    // first. Until then the lookup runs with id 0.
    bool GetOwnPlayerPos(engine::Vector3& pos) const { return GetOnePlayerPos(m_OwnUserId, pos); }
    bool GetPetPos(int32_t ownerUserId, engine::Vector3& pos) const;
    // Passes the own user id as the owner's id, since that is how pets are keyed.
    bool GetOwnPetPos(engine::Vector3& pos) const { return GetPetPos(m_OwnUserId, pos); }
    engine::SceneObject* GetPetObj(int32_t ownerUserId) const;
    engine::SceneObject* OwnPlayerObj() const;
    engine::SceneObject* OwnPetObj() const { return OwnPlayerObj(); }
    engine::SceneObject* GetOwnPlayerObj() const;
    static bool RandomPoint(const engine::Vector3& center, float range, engine::Vector3& result);
    // Reads the shared range at the time of the call. With the default, RandomPoint(center,
    // result) is the same as RandomPoint(center, 3, result).
    static bool RandomPoint(const engine::Vector3& center, engine::Vector3& result) {
        return RandomPoint(center, s_RandomPointRange, result);
    }
    void SyncOwnPlayerPos(const engine::Vector3& position);
    void SetPetFollow(int32_t userId, bool stop);
    void PetGotoSceneObj(int32_t userId, int32_t sceneObjId);

    // --- commands ---
    bool OwnPlayerGoto(const engine::Vector3& position);
    bool OnePlayerGoto(int32_t userId, const engine::Vector3& position);
    bool OwnPlayerGotoObj(engine::SceneObject* target);
    bool OnePlayerGotoObj(int32_t userId, engine::SceneObject* target);
    void SetOwnPlayerTargetObj(engine::SceneObject* target);
    void StopOwnPlayerWalk();
    void SetOwnPlayerCanRunState(bool canRun);
    void SetCanUseJoyStick(bool use);
    void SetOwnPlayerCanClick(bool canClick) { CanClick = canClick; }
    void ModifyPlayerNickName(int32_t userId, const std::string& name);
    void SetOwnHeadWord(const std::string& words, float showTime, bool rotateWithCamera);
    void SetOnePlayerHeadWord(int32_t userId, const std::string& words, float showTime,
                              bool rotateWithCamera);
    void SetOneNPCHeadWord(int32_t npcId, const std::string& words, float showTime, bool rotateWithCamera);
    void SetAllDollShowState(bool show);
    void SetNpcShowState(int32_t npcId, bool show);
    void SetCanHideObjShowState(bool show, bool keepSceneObjs, bool canClick);
    void SetOwnPlayerShow(bool show);
    void LetNPCPlayAni(int32_t npcId, int32_t kind);
    void ResetModelShadowCaster();
    void AddHologramMaterial(engine::SceneObject* object);
    void RemoveHologramMaterial(engine::SceneObject* object);

    // --- touch input ---
    void SetJoyStickUIPenetrateArea(float widthRate, float heightRate);
    void SetPanCheckMoveValue(float dragThreshold, float panMinDistance);
    // Adds the name to the touch service's list of UI elements that never block a gesture.
    void AddExcludeOnUGUIModuleList(const std::string& name);
    // The recognisers of taps, pans and touch-pad drags, registered while the town is enabled.
    void InitGestures();
    // The counterpart of InitGestures; the two belong in pairs around the time the town is
    // enabled.
    void ReleaseGestures();
    // A recognised tap at the screen location (pixels, origin bottom left); whether it began over
    // a UI element and whether an element blocks it.
    void OnTap(const engine::Vector3& screen, bool overUi, bool blockedByUi, float screenWidth,
               float screenHeight);
    // The hits of a tap, nearest first.
    void OnClickObjects(const std::vector<engine::RaycastHit>& hits);
    // A pan move: its latest point, its last movement and whether it began over UI.
    void OnPan(const engine::Vector2& point, const engine::Vector2& delta, bool overUi, float screenWidth);
    // Clears only the flag that IsDragging reports. m_IsDragStarted and m_DragStartPos keep their
    // values here.
    void OnPanEnd() { m_IsDragging = false; }
    void OnTouchPad(const engine::Vector2& location);
    void OnTouchPadEnd();
    void CreateGroundEffect(const engine::Vector3& position);
    void DeleteGroundEffect();
    engine::Camera* GetClickCamera();
    bool IsDragging() const { return m_IsDragging; }

    // --- camera, areas and sounds ---
    void ResetCameraTarget();
    // Stores the permission and moves nothing. It starts as false, so distance changes have to be
    // allowed explicitly.
    void SetCanChangeCameraDistance(bool can) { m_CanChangeCameraDistance = can; }
    void ChangeCameraDistanceByOffset(float offset);
    float GetHeadLookCameraYawAngle() const;
    void CameraAniState(bool on);
    engine::Vector3 WorldToScreenPoint(const engine::Vector3& position) const;
    void SetCameraTarget(engine::Transform* node, std::shared_ptr<HeadLookCameraConfig> config);
    void OnOwnStartMove(PlayerMoveController* ctrl, const engine::Vector3& pos, engine::SceneObject* target);
    void OnOwnStopMove(PlayerMoveController* ctrl, const engine::Vector3& pos, engine::SceneObject* target);
    void OnOwnEnterArea(engine::Collider* volume);
    void OnOwnExitArea(engine::Collider* volume);
    void OnOwnStayArea(engine::Collider* volume, bool front);
    void PlaySceneSounds();
    void StopSceneSounds();
    // Returns a reference to the live list, not a copy. Adding or removing a configuration can
    // invalidate iterators into it, so copy the list before a loop that may change it.
    const std::vector<std::shared_ptr<HeadLookCameraConfig>>& AreaCameraConfigs() const {
        return m_AreaCameraConfigs;
    }

    // --- entry and home-door sequences ---
    void EnterTownWithNoAni();
    void EnterTownWithLeaveHomeAni(std::function<void()> onComplete);
    void EnterTownWithFirstEnterTownAni(std::function<void()> onComplete);
    void TryPlayLeaveHome();
    void TryPlayGoHome(float seconds, std::function<void()> onComplete);
    void SetHomeDoorObstacleState(bool) {}
    bool IsLeavingHome() const { return m_IsLeavingHome; }
    bool IsGoingHome() const { return m_IsGoingHome; }

    // What tests read.
    int32_t OwnUserId() const { return m_OwnUserId; }
    PlayerMoveController* OwnPlayerCtrl() const;
    PlayerMoveController* PlayerCtrl(int32_t userId) const;
    PlayerMoveController* PetCtrl(int32_t ownerUserId) const;
    PlayerMoveController* NpcCtrl(int32_t npcId) const;
    HeadLookCamera* HeadLook() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnFrame() override;
    void OnRelease() override;

  private:
    // The function set by SetLoadModelOkFunc takes two int32_t values, and an enum class does not
    // convert by itself. The kind needs a cast on its way out, which turns Pet into 3, for
    // example.
    void OnLoadModelOk(int32_t id, TownDollKind kind);
    void SyncOwnDestination();
    void OtherPlayerWander(const engine::Handle<PlayerMoveController>& ctrl);
    void RandomPetPoint(const engine::Vector3& ownerPos, const engine::Vector3& ownerForward,
                        engine::Vector3& spot) const;
    void SetOwnPlayerAniSpeed(float speed);
    void AddAreaCameraConfig(const std::shared_ptr<HeadLookCameraConfig>& config);
    void RemoveAreaCameraConfig(const std::shared_ptr<HeadLookCameraConfig>& config);
    void StartAreaEffects(AreaEffectConfigObj& effects);
    void StopAreaEffects(AreaEffectConfigObj& effects);
    void PlaceOwnPlayerAndWalk(const std::string& from, float yaw, const std::string& to);
    void StartCameraMoveAni();
    void StopCameraMoveAni();
    void CheckCameraAnimation();
    void CheckLeaveHomeArrive();
    void ShowModel(PlayerMoveController* ctrl, bool show) const;
    void FindHeadLookCamera();
    engine::SceneObject* SceneObjByName(const std::string& name) const;

    // This map and the next are the two directions of one table and must change together. They are
    // not fully symmetric: if two names share id 5, both stay here, but the reverse map can keep
    // only one name for 5.
    std::map<std::string, int32_t> m_SceneObjIdByName;
    std::map<int32_t, std::string> m_SceneObjNameById;
    // Keyed by name, not id. Going from an id to a node therefore takes two steps, id to name in
    // m_SceneObjNameById and then name to transform here, and either step can miss.
    std::map<std::string, engine::Handle<engine::Transform>> m_SceneObjByName;
    // Look ids up with find in this map and the two below. Operator [] would add an empty handle
    // for an unknown id, and later loops would then meet it.
    std::map<int32_t, engine::Handle<PlayerMoveController>> m_PlayerCtrls;
    std::map<int32_t, engine::Handle<PlayerMoveController>> m_PetCtrls;
    std::map<int32_t, engine::Handle<PlayerMoveController>> m_NpcCtrls;
    engine::Handle<HeadLookCamera> m_HeadLookCamera;
    int32_t m_OwnUserId = 0;
    // A direct handle beside the map entry. GetOwnPlayerPos goes by m_OwnUserId instead, so
    // handle, id and map entry have to be updated together when the own player is replaced.
    engine::Handle<PlayerMoveController> m_OwnPlayerCtrl;
    std::vector<engine::Handle<HeadLookCameraConfigObj>> m_SoundConfigObjs;
    engine::Vector3 m_LastSyncDestination;
    bool m_IsDollShow = true;
    // This and the callbacks below start empty, and the script binding also passes an empty
    // function where a script gave none. Calling an empty std::function throws
    // std::bad_function_call, so each needs a test before use.
    ClickObjAction m_OnClickObjFunc;
    std::function<void()> m_OnClickEndFunc;
    ObjectFunc m_OnArriveObjFunc;
    PositionFunc m_OnSyncPosFunc;
    ClickActionFunc m_OnClickActionFunc;
    AreaFunc m_OnEnterAreaFunc;
    AreaFunc m_OnExitAreaFunc;
    AreaFunc m_OnStayAreaFunc;
    engine::Handle<engine::Component> m_GroundEffect;
    bool m_IsOwnPlayerShadow = false;
    bool m_IsOwnPetShadow = false;
    std::vector<std::shared_ptr<HeadLookCameraConfig>> m_AreaCameraConfigs;
    // Plain pointers that own nothing, unlike the shared configurations above. An entry has to
    // leave this list before the object it points to is destroyed.
    std::vector<AreaEffectConfig*> m_ActiveAreaEffects;
    bool m_IsCameraAniPlaying = false;
    bool m_IsCameraAniHolding = false;
    // A single slot for a completion callback, so storing a second one drops the first without
    // calling it.
    std::function<void()> m_EnterTownCallback;
    bool m_IsLeavingHome = false;
    bool m_IsGoingHome = false;
    engine::Handle<engine::Camera> m_ClickCamera;
    bool m_IsDragging = false;
    bool m_IsDragStarted = false;
    engine::Vector2 m_DragStartPos;
    bool m_CanChangeCameraDistance = false;
    std::function<void(engine::Vector2)> m_PanLeftFunc;
    std::function<void(int32_t, int32_t)> m_LoadModelOkFunc;
    // Shared ownership: resetting one of these pointers destroys the recogniser only if nobody
    // else still holds it, so dropping the pointer does not by itself undo a registration.
    std::shared_ptr<engine::TapRecognizer> m_TapRecognizer;
    std::shared_ptr<engine::PanRecognizer> m_PanRecognizer;
    std::shared_ptr<engine::PanRecognizer> m_TouchPadRecognizer;
};
