/*
 * Runs a scene of dolls that scripts create, walk along paths and animate, and turns taps and
 * drags into script events and camera movement. One live instance is kept in class state, and most
 * of the static Lua_ functions reach it through Live, which throws when there is none. Walks are
 * coroutines kept by doll id, so a new move for a doll replaces its old one. Drags are limited in
 * the camera's own axes, against a bound that Lua_InitSceneBound must have computed in the same
 * axes.
 */
#include "scenes/map/RuvuDeRadirevaSceneControl.h"

#include <cmath>
#include <exception>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/PooledActorCtrl.h"
#include "scenes/SceneScriptCalls.h"
#include "scenes/ScenesPorts.h"
#include "scenes/map/MapSceneCamera.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "shell/Port.h"
#include "ui/root/UIManager.h"

namespace {

constexpr int32_t kWalk = 3;
constexpr int32_t kDeath = 21;
// Played when a walk has reached its last node.
constexpr int32_t kIdleLoop = 51;

// State of the class rather than of an instance, since the static functions need it without an
// object at hand.
struct ClassState {
    engine::Handle<RuvuDeRadirevaSceneControl> instance;
    // The script handlers attached last, by the key they were added under.
    std::optional<engine::ListenerKey> tap, pan, panComplete;
};
// A local static is built at first use, so it is ready even if another file's static initialiser
// asks for it early.
ClassState& State() {
    static ClassState state;
    return state;
}
// Initialised only for its effect: it registers a reset that drops the instance and the listener
// keys together.
const bool kRegistered =
    engine::StaticState::Register("RuvuDeRadirevaSceneControl", [] { State() = ClassState{}; });

RuvuDeRadirevaSceneControl& Live() {
    RuvuDeRadirevaSceneControl* controller = State().instance.Get();
    if (!controller) throw engine::Error("RuvuDeRadirevaSceneControl.Instance is nil");
    return *controller;
}

void CallScript(const std::shared_ptr<shell::ScriptFunction>& f, const shell::ScriptValues& args,
                const char* what) {
    CallSceneScript(f, args, "RuvuDeRadirevaSceneControl", what);
}

SceneActorPort& Actors() {
    return shell::Port<SceneActorPort>::Get();
}

}  // namespace

RuvuDeRadirevaSceneControl::RuvuDeRadirevaSceneControl()
    : m_TapRecognizer(std::make_shared<engine::TapRecognizer>(0.5f, 1.0f)),
      m_PanRecognizer(std::make_shared<engine::PanRecognizer>(0.5f, 1, 2)) {}

RuvuDeRadirevaSceneControl::~RuvuDeRadirevaSceneControl() = default;

RuvuDeRadirevaSceneControl* RuvuDeRadirevaSceneControl::Instance() {
    return State().instance.Get();
}
void RuvuDeRadirevaSceneControl::SetInstance(RuvuDeRadirevaSceneControl* controller) {
    State().instance.Reset(controller);
}

// The listeners are added once here, while OnEnable and OnDisable only move the recognisers in and
// out of the gesture kit; enabling again therefore does not double the reports.
void RuvuDeRadirevaSceneControl::OnCreate() {
    SetInstance(this);
    m_SavedDistancePect = HeadLookCamera::Patch_DistancePect();
    HeadLookCamera::SetPatch_DistancePect(0);
    m_TapRecognizer->recognized.Add(
        [this](engine::TapRecognizer& tap) { OnGestureTap(tap.Location(), tap.BeganOverUi()); });
    m_PanRecognizer->completed.Add(
        [this](engine::PanRecognizer& pan) { OnGesturePanComplete(pan.Location(), pan.BeganOverUi()); });
    m_PanRecognizer->recognized.Add(
        [this](engine::PanRecognizer& pan) { OnGesturePan(pan.DeltaTranslation(), pan.BeganOverUi()); });
    // Remembered so that CameraFollowTarget can undo later drags.
    if (auto config = HeadLook()) m_DefaultLookOffset = config->m_CameraLookOffset;
}

void RuvuDeRadirevaSceneControl::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) {
        input->Gestures().Add(m_TapRecognizer);
        input->Gestures().Add(m_PanRecognizer);
    }
}

void RuvuDeRadirevaSceneControl::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) {
        input->Gestures().Remove(m_TapRecognizer);
        input->Gestures().Remove(m_PanRecognizer);
    }
}

void RuvuDeRadirevaSceneControl::OnFrame() {
    SceneCharCtrl::OnFrame();
    CallScript(UpdateFun, {}, "UpdateFun");
}

// The instance is cleared before the base class releases, so from here on Live throws instead of
// returning a scene that is being taken down.
void RuvuDeRadirevaSceneControl::OnRelease() {
    State().instance.Reset(nullptr);
    SceneCharCtrl::OnRelease();
    HeadLookCamera::SetPatch_DistancePect(m_SavedDistancePect);
    m_BoundPoints.reset();
}

// --- Cameras ------------------------------------------------------------------------------------

engine::Camera* RuvuDeRadirevaSceneControl::CurCamera() {
    // The handle is empty once its camera is gone, and the search then runs again.
    if (engine::Camera* camera = m_CurCamera.Get()) return camera;
    engine::Camera* camera = FindMapSceneCamera();
    m_CurCamera.Reset(camera);
    return camera;
}

engine::Camera* RuvuDeRadirevaSceneControl::UiCamera() {
    if (engine::Camera* camera = m_UiCamera.Get()) return camera;
    UIManager* ui = UIManager::GetInst();
    m_UiCamera.Reset(ui ? ui->UICamera() : nullptr);
    return m_UiCamera.Get();
}

// Unlike the map controller's HeadLook this may return null, so callers test the result. The
// holder is looked for on this component's own object and its configuration is kept once found.
std::shared_ptr<HeadLookCameraConfig> RuvuDeRadirevaSceneControl::HeadLook() {
    if (m_HeadLookConfig) return m_HeadLookConfig;
    if (auto* holder = Owner().Get<HeadLookCameraConfigObj>()) m_HeadLookConfig = holder->m_Config;
    return m_HeadLookConfig;
}

// --- Dolls --------------------------------------------------------------------------------------

void RuvuDeRadirevaSceneControl::CreatePlayer(const std::string& dollId, const std::string& modelName,
                                              float scale, Callback onLoaded) {
    // The scale is passed as whole hundredths, cut off after the point: 1.5 becomes 150 and 0.125
    // becomes 12. The callback then sets the exact scale on the doll's transform.
    CreateSceneDoll(
        modelName, static_cast<int32_t>(scale * 100), dollId, m_dollRoot.Get(), engine::Vector3(0, 0, 0),
        DollTypeEnum::Player, false, false, false, [scale, onLoaded](DollControl* doll) {
            // Without a doll the script is not told: its callback is neither called nor disposed
            // of.
            if (!doll) return;
            doll->GetTransform().SetLocalScale({scale, scale, scale});
            PooledActorCtrl* actor = doll->ActorCtrl();
            if (actor) actor->GetTransform().SetLocalRotation(engine::Quaternion::identity);
            if (onLoaded && onLoaded->IsAlive()) {
                // The object can be null here, when the doll came without an actor.
                CallScript(onLoaded, {engine::Handle<engine::Object>(actor ? &actor->Owner() : nullptr)},
                           "the loaded callback of CreatePlayer");
                // The callback serves one load, so it is given up right after its call.
                onLoaded->Dispose();
            }
            doll->SetCustomCtrlModel(false, true);
            // Set directly, as PathMove and StopMove do when a walk ends.
            doll->IsCustomCtrlModel = true;
        });
}

// An entry alone proves nothing: a walk that ends because its doll was released leaves its entry
// behind, so the routine is asked too.
bool RuvuDeRadirevaSceneControl::IsMoving(const std::string& dollId) const {
    auto it = m_MoveRoutines.find(dollId);
    return it != m_MoveRoutines.end() && it->second.Running();
}

void RuvuDeRadirevaSceneControl::MovePlayer(const std::string& dollId, const std::vector<float>& path,
                                            Callback onFinish) {
    // The old walk goes first, so that two routines never move one doll. This happens even if the
    // component is inactive and no new walk starts.
    StopMove(dollId);
    if (!IsActiveAndEnabled()) return;
    engine::RoutineHandle handle = StartRoutine(PathMove(dollId, path, std::move(onFinish)));
    // A path that ends at once has already left.
    if (handle.Running()) m_MoveRoutines[dollId] = handle;
}

// The id and the path are taken by value because the coroutine goes on after MovePlayer has
// returned, when references to the caller's data could dangle.
engine::Routine RuvuDeRadirevaSceneControl::PathMove(std::string dollId, std::vector<float> path,
                                                     Callback onFinish) {
    DollControl* found = GetCharDoll(dollId);
    if (!found) {
        CallScript(onFinish, {}, "the finish callback of MovePlayer");
        engine::Log::Error("【zuv】找不到PlayerDoll：" + dollId);
        co_return;
    }
    // The doll may be destroyed while the routine waits, so only the handles are used after the
    // first wait, not the raw pointer.
    engine::Handle<DollControl> doll(found);
    engine::Handle<PooledActorCtrl> actor(found->ActorCtrl());
    // A doll whose model has not arrived has nothing to animate: the move ends without a word.
    if (!actor) co_return;
    std::vector<engine::Vector3> allPathNodes;
    // Three values make a node and an incomplete rest is ignored: seven values give two nodes.
    for (size_t k = 0; k + 2 < path.size(); k += 3)
        allPathNodes.emplace_back(path[k], path[k + 1], path[k + 2]);
    Actors().PlayAnim(*actor, kWalk, kCrossFade);
    found->SetCustomCtrlModel(false, true);
    for (size_t i = 0; i < allPathNodes.size(); ++i) {
        // Shared by the tween's callback and the wait, so the flag still exists if the tween
        // finishes after the routine has gone.
        auto done = std::make_shared<bool>(false);
        engine::Transform& root = doll->GetTransform();
        const engine::Vector3 delta = allPathNodes[i] - root.Position();
        // The time follows from the distance, which keeps the speed even: 6 units at a WalkSpeed
        // of 3 take 2 seconds.
        const float duration = delta.magnitude() / WalkSpeed;
        engine::TweenRunner& tweens = engine::TweenRunner::Current();
        if (auto move = tweens.ToProperty<engine::Vector3>(root, "position", allPathNodes[i], duration)) {
            // Linear easing keeps that speed within the leg, without slowing down at each node.
            move->SetEase(engine::Ease::Linear);
            move->OnComplete([done](engine::Tween&) { *done = true; });
        } else {
            *done = true;
        }
        // A leg shorter than the turn keeps the old facing, as its turn would still be running
        // when the next leg starts.
        if (duration >= kTurnTime)
            tweens.ToProperty<engine::Quaternion>(root, "rotation", engine::Quaternion::LookRotation(delta),
                                                  kTurnTime);
        engine::WaitUntil arrived([done] { return *done; });
        co_await arrived;
        // Released meanwhile (Clear): the move ends without its callback.
        if (!doll || !actor) co_return;
    }
    doll->IsCustomCtrlModel = true;
    Actors().PlayAnim(*actor, kIdleLoop, kCrossFade);
    // The entry goes before the callback runs: a script may start the doll's next move there, and
    // erasing afterwards would remove the new walk's entry.
    m_MoveRoutines.erase(dollId);
    CallScript(onFinish, {}, "the finish callback of MovePlayer");
}

// The stopped walk does not reach its finish callback, so the flag it would have set at its end is
// set here.
void RuvuDeRadirevaSceneControl::StopMove(const std::string& dollId) {
    auto it = m_MoveRoutines.find(dollId);
    if (it == m_MoveRoutines.end()) return;
    StopRoutine(it->second);
    m_MoveRoutines.erase(it);
    if (DollControl* doll = GetCharDoll(dollId)) doll->IsCustomCtrlModel = true;
}

// Dolls are kept under text ids, so 42 is looked up as "42". An unknown id is only logged, but a
// doll whose model has not arrived raises an error.
void RuvuDeRadirevaSceneControl::PlayPlayerAnime(int64_t id, int32_t anim, bool revive) {
    DollControl* doll = GetCharDoll(std::to_string(id));
    if (!doll) {
        engine::Log::Warning("Can't find player Doll for id=" + std::to_string(id));
        return;
    }
    PooledActorCtrl* actor = doll->ActorCtrl();
    if (!actor)
        throw engine::Error("RuvuDeRadirevaSceneControl.PlayPlayerAnime: the doll's model has not loaded");
    // The death animation is stopped before the new one starts, so that the stop cannot touch the
    // new one.
    if (revive) Actors().StopAnim(*actor, kDeath);
    Actors().PlayAnim(*actor, anim, std::nullopt);
}

float RuvuDeRadirevaSceneControl::Lua_GetRandomHeight() {
    const std::vector<float>& list = Live().RandomHeightList;
    if (list.empty()) return 0;
    // The index relies on the integer Range leaving out its upper end: three heights give 0, 1 or
    // 2.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The handles are dropped without stopping the routines; a walk still waiting ends by itself when
// it finds its doll gone.
void RuvuDeRadirevaSceneControl::Clear() {
    SceneCharCtrl::Clear();
    m_MoveRoutines.clear();
}

// --- Camera and touch ---------------------------------------------------------------------------

bool RuvuDeRadirevaSceneControl::IsInFrustum(engine::Transform* target) {
    if (!target) throw engine::Error("RuvuDeRadirevaSceneControl.IsInFrustum: the target is nil");
    engine::Camera* camera = CurCamera();
    if (!camera) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(target->Position());
    // The edges of the picture count as inside.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

// A point behind the camera would be mirrored when projected to the viewport, so it is first moved
// onto the camera's plane. The plane is set at each call because the camera moves; if the
// projection fails, the point itself is returned.
engine::Vector3 RuvuDeRadirevaSceneControl::GetPointerWorldPos(engine::Transform& target) {
    const engine::Vector3 p = target.Position();
    engine::Camera* camera = CurCamera();
    if (!camera) return p;
    m_CameraPlane.SetCamera(*camera);
    if (m_CameraPlane.InFront(p)) return p;
    engine::Vector3 projected;
    return m_CameraPlane.ProjectOnPlane(p, projected) ? projected : p;
}

// Places the pointer where the line from the target's screen position to the view centre meets a
// 2D collider, then turns it towards the target. Both ends go through viewport coordinates, which
// the scene camera and the UI camera have in common.
void RuvuDeRadirevaSceneControl::SetPointerRot(engine::Transform* target, engine::Transform* pointer) {
    if (!target || !pointer) throw engine::Error("RuvuDeRadirevaSceneControl.SetPointerRot: nil argument");
    engine::Camera* scene = CurCamera();
    engine::Camera* ui = UiCamera();
    if (!scene || !ui) return;
    const engine::Vector3 p = GetPointerWorldPos(*target);
    const engine::Vector3 c = ui->ViewportToWorldPoint({m_ViewportCenter.x, m_ViewportCenter.y, 0});
    const engine::Vector3 v3 = scene->WorldToViewportPoint(p);
    const engine::Vector2 v(v3.x, v3.y);
    const engine::Vector3 s = ui->ViewportToWorldPoint({v.x, v.y, 0});
    engine::Vector2 h(0, 0);
    // Only colliders on layer 5 are met; without a hit the pointer goes to the origin.
    if (auto hit = engine::Physics2D::Linecast({s.x, s.y}, {c.x, c.y}, 1u << 5)) h = hit->point;
    pointer->SetPosition({h.x, h.y, 0});
    const engine::Vector2 d = (v - m_ViewportCenter).normalized();
    // Angle has no sign, so the side is taken from d.x. With the centre at (0.5, 0.5), a target at
    // (1, 0.5) gives 90 and one at (0, 0.5) gives -90, which turns a downward arrow to the right
    // or to the left.
    float a = engine::Vector2::Angle({0, -1}, d);
    if (d.x < 0) a = -a;
    // Just the first child is turned; the pointer's own rotation stays.
    if (pointer->ChildCount() > 0)
        pointer->Child(0)->SetRotation(engine::Quaternion::AngleAxis(a, engine::Vector3(0, 0, 1)));
}

void RuvuDeRadirevaSceneControl::Lua_InitSceneBound(const std::vector<float>& points) {
    // Tested before the instance is touched, so a bad list leaves the old bound in force.
    if (points.size() % 2 != 0)
        throw engine::Error(
            "RuvuDeRadirevaSceneControl.Lua_InitSceneBound: index out of range (an unpaired value)");
    RuvuDeRadirevaSceneControl& controller = Live();
    controller.CalcSceneBound(points);
    controller.m_BoundPoints = points;
}

void RuvuDeRadirevaSceneControl::CalcSceneBound(const std::vector<float>& points) {
    engine::Camera* camera = CurCamera();
    const engine::Matrix4x4 r =
        camera ? camera->GetTransform().WorldToLocalMatrix() : engine::Matrix4x4::identity;
    float minX = 3.4028235e38f, minZ = 3.4028235e38f;
    float maxX = -3.4028235e38f, maxZ = -3.4028235e38f;
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        // MultiplyVector leaves out the camera's position, so the points are only brought into its
        // axes. OnGesturePan treats the look point the same way, and the two must stay alike.
        const engine::Vector3 q = r.MultiplyVector({points[i], 0, points[i + 1]});
        if (q.x < minX) minX = q.x;
        if (q.x > maxX) maxX = q.x;
        if (q.z < minZ) minZ = q.z;
        if (q.z > maxZ) maxZ = q.z;
    }
    // The top left holds the smallest x and the largest z: with the camera's axes equal to the
    // world's, (1, 2) and (5, 8) give (1, 0, 8) and (5, 0, 2).
    m_BoundTopLeft = {minX, 0, maxZ};
    m_BoundBottomRight = {maxX, 0, minZ};
}

// A point at a fixed distance along the view, not a hit on the ground; a drag tests it against the
// bound.
engine::Vector3 RuvuDeRadirevaSceneControl::GetCameraLookPoint() {
    engine::Camera* camera = CurCamera();
    if (!camera) return {};
    const engine::Transform& t = camera->GetTransform();
    return t.Position() + t.Forward() * kLookDistance;
}

void RuvuDeRadirevaSceneControl::OnGestureTap(engine::Vector2 location, bool overUi) {
    if (overUi) return;
    engine::SceneObject* tapped = nullptr;
    if (engine::Camera* camera = CurCamera()) {
        const engine::Ray ray = camera->ScreenPointToRay({location.x, location.y, 0});
        // The parent of the hit object is reported, so the collider is expected on a child; a hit
        // on an object without a parent counts as no hit.
        if (auto hit = engine::Physics::Raycast(ray, 1000, 1u << 0))
            if (engine::Transform* t = hit->GetTransform(); t && t->Parent()) tapped = &t->Parent()->Owner();
    }
    // Raised with null as well when nothing was hit or there is no camera.
    OnGestureTapCallback.Invoke(tapped);
}

// The step is worked out in the camera's axes, corrected to the bound, capped, and only then
// turned into world space for the look offset and the listeners.
void RuvuDeRadirevaSceneControl::OnGesturePan(engine::Vector2 delta, bool overUi) {
    if (overUi) return;
    engine::Camera* camera = CurCamera();
    if (!camera) return;
    const engine::Transform& t = camera->GetTransform();
    m_PanStep = engine::Vector3(-delta.x, 0, -delta.y) * DragSpeed;
    const engine::Vector3 q = m_PanStep + t.WorldToLocalMatrix().MultiplyVector(GetCameraLookPoint());
    // A look point that would pass the edge is brought back onto it: with the right edge at 10,
    // the point at 9.9 and a step of 0.5, q.x is 10.4 and the step shrinks to 0.1.
    if (q.x < m_BoundTopLeft.x)
        m_PanStep.x += m_BoundTopLeft.x - q.x;
    else if (q.x > m_BoundBottomRight.x)
        m_PanStep.x += m_BoundBottomRight.x - q.x;
    if (q.z < m_BoundBottomRight.z)
        m_PanStep.z += m_BoundBottomRight.z - q.z;
    else if (q.z > m_BoundTopLeft.z)
        m_PanStep.z += m_BoundTopLeft.z - q.z;
    const engine::Vector3 e = m_BoundBottomRight - m_BoundTopLeft;
    // One step covers at most a tenth of the bound's size, so a look point far outside returns
    // over several drags instead of in one jump.
    m_PanStep.x = engine::Mathf::Clamp(m_PanStep.x, -0.1f * e.x, 0.1f * e.x);
    // The signs are swapped because e.z runs from the largest z to the smallest and is negative: a
    // depth of 10 gives limits of -1 and 1.
    m_PanStep.z = engine::Mathf::Clamp(m_PanStep.z, 0.1f * e.z, -0.1f * e.z);
    m_PanStep = t.LocalToWorldMatrix().MultiplyVector(m_PanStep);
    // The camera is tilted, so the turned step may have a height; dropping it keeps the look point
    // level.
    m_PanStep.y = 0;
    if (auto config = HeadLook()) config->m_CameraLookOffset = config->m_CameraLookOffset + m_PanStep;
    OnGesturePanCallback.Invoke(m_PanStep.x, m_PanStep.z);
}

void RuvuDeRadirevaSceneControl::OnGesturePanComplete(engine::Vector2 location, bool overUi) {
    if (overUi) return;
    OnGesturePanCompleteCallback.Invoke(location.x, location.y);
}

// Empty or dead functions are skipped. One key of each kind is kept, so handlers must be cleared
// before others are registered, or the earlier ones can no longer be removed by key.
void RuvuDeRadirevaSceneControl::Lua_RegisterGestureEventHandlers(Callback tap, Callback pan,
                                                                  Callback panComplete) {
    ClassState& s = State();
    auto live = [](const Callback& f) { return f && f->IsAlive(); };
    if (live(tap))
        s.tap = Live().OnGestureTapCallback.Add([tap](engine::SceneObject* o) {
            // A tap on nothing reaches the script as an empty value instead of a handle.
            CallScript(tap,
                       {o ? shell::ScriptValue(engine::Handle<engine::Object>(o)) : shell::ScriptValue()},
                       "the tap handler");
        });
    if (live(pan))
        s.pan = Live().OnGesturePanCallback.Add([pan](float x, float z) {
            CallScript(pan, {double(x), double(z)}, "the drag handler");
        });
    if (live(panComplete))
        s.panComplete = Live().OnGesturePanCompleteCallback.Add([panComplete](float x, float y) {
            CallScript(panComplete, {double(x), double(y)}, "the drag-end handler");
        });
}

// The instance is asked for only if a key is held, so clearing twice does no harm. With keys held
// it must run before the scene is released, because Live throws afterwards.
void RuvuDeRadirevaSceneControl::Lua_ClearGestureEventHandlers() {
    ClassState& s = State();
    if (s.tap) Live().OnGestureTapCallback.Remove(*s.tap), s.tap.reset();
    if (s.pan) Live().OnGesturePanCallback.Remove(*s.pan), s.pan.reset();
    if (s.panComplete) Live().OnGesturePanCompleteCallback.Remove(*s.panComplete), s.panComplete.reset();
}

void RuvuDeRadirevaSceneControl::Lua_CameraFollowTarget(engine::Transform* target) {
    Live().CameraFollowTarget(target);
}

void RuvuDeRadirevaSceneControl::CameraFollowTarget(engine::Transform* target) {
    // Without a head-look camera on this object the look offset is still reset below.
    if (HeadLookCamera* camera = Owner().Get<HeadLookCamera>()) {
        camera->SetTarget(target, nullptr, false);
        camera->ResetDistancePect();
        // Taken over and handed back in this order, as in MapCameraCtrl.
        camera->CameraAniState(true, false);
        camera->CameraAniState(false, false);
    }
    if (auto config = HeadLook()) config->m_CameraLookOffset = m_DefaultLookOffset;
}
