/*
 * Builds or adopts the UI root and keeps class-wide handles to its parts. GetInst is the entry: it
 * returns the held component, or looks for "UICanvas" and goes on to FindRoot or BuildRoot, then
 * makes sure an event system exists. The handles and screen scales live in one RootState, outside
 * the component, because they are needed before a component exists. OnStart later works out the
 * scales from the canvas's scaler. Reset drops the component and camera handles, so that GetInst
 * searches again, and then restores the camera's size.
 */
#include "ui/root/UIManager.h"

#include <cmath>

#include "config/tables/ConfigSource.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "shell/DebugLog.h"
#include "shell/ManagerNames.h"
#include "shell/Port.h"
#include "shell/framework/ILuaManager.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/framework/MyComponentCtrl.h"
#include "ui/UiPorts.h"

using engine::Camera;
using engine::Handle;
using engine::SceneObject;

namespace {

// The camera's culling mask has to include this layer: 1 << 5 is the 0x20 set in BuildRoot.
constexpr int kUiLayer = 5;
// The direction of the light the characters' shaders read (_GlobalCharLight), as Euler angles.
constexpr float kCharacterLightPitch = -147.02f;
constexpr float kCharacterLightYaw = 13.7f;

// Both scales stay 0 until ComputeScreenScale has found a scaler with a usable reference
// resolution.
struct RootState {
    Handle<UIManager> instance;
    Handle<SceneObject> canvasObj;
    Handle<engine::Canvas> canvas;
    Handle<engine::CanvasScaler> scaler;
    Handle<Camera> camera;
    float widthScale = 0.0f;
    float heightScale = 0.0f;
    Handle<engine::EventSystem> eventSystem;
    Handle<SceneObject> guiRoot;
};

RootState& State() {
    static RootState state;
    return state;
}

// The script call stack that led to a failed lookup follows its error as a warning.
void LogScriptStack() {
    // The cast gives null when the manager is absent or of another type; the stack is then left
    // out and the lookup's own error still stands.
    auto* lua =
        dynamic_cast<shell::ILuaManager*>(GameFacade::Instance().LookupManager(ManagerNames::LuaManager));
    if (lua) lua->DoString("Debug.LogWarning(debug.traceback())");
}

UIManager* AttachTo(SceneObject& guiRoot) {
    return MyComponentCtrl::Attach<UIManager>("_UIManager", false, &guiRoot, true, false);
}

// The scaler handle is set by BuildRoot and ComputeScreenScale but not by FindRoot, so a root
// taken from a scene uses the fallback until OnStart has run. The fallback equals the value
// BuildRoot sets.
float ReferencePixelsPerUnit() {
    engine::CanvasScaler* scaler = State().scaler.Get();
    return scaler ? scaler->referencePixelsPerUnit : 100.0f;
}

}  // namespace

UIManager::UIManager() {
    // The hook keeps the asset tables free of any dependence on Lua. The tables belong to this
    // component, not to RootState, so a new component has to load its own.
    assetConfig_.SetFailureHook(LogScriptStack);
}

void UIManager::ResetClassState() {
    // Replaces the whole state at once, so a field added to RootState is reset too, to its
    // initialiser.
    State() = RootState{};
}

engine::Camera* UIManager::UICamera() const {
    return State().camera.Get();
}
SceneObject* UIManager::UICanvasObj() {
    return State().canvasObj.Get();
}
engine::EventSystem* UIManager::UIEventSystem() {
    return State().eventSystem.Get();
}
float UIManager::ScreenWidthScale() {
    return State().widthScale;
}
float UIManager::ScreenHeightScale() {
    return State().heightScale;
}

UIManager* UIManager::GetInst() {
    RootState& s = State();
    // Everything below runs only while no component is held. If a scene's canvas lacks "GUIRoot",
    // the next call therefore searches again.
    if (UIManager* existing = s.instance.Get()) return existing;
    shell::Port<BubbleCanvasPort>::Get().SetUICanvas3DObjShow(true);
    engine::Runtime& rt = engine::Runtime::Current();
    s.canvasObj.Reset(rt.FindActive("UICanvas"));
    if (SceneObject* canvasObj = s.canvasObj.Get())
        FindRoot(*canvasObj);
    else
        BuildRoot();
    // Read again, because BuildRoot has stored a canvas that did not exist at the search above.
    SceneObject* canvasObj = s.canvasObj.Get();
    // An event system that already exists is left alone and not stored, so UIEventSystem hands out
    // only one created here.
    if (!rt.FindFirst<engine::EventSystem>()) {
        SceneObject* es = SceneObject::Create("EventSystem");
        es->GetTransform().SetParent(&canvasObj->GetTransform(), false);
        engine::EventSystem* system = es->Add<engine::EventSystem>();
        // Whole dots per inch only, as the drag threshold has always been worked out.
        const int dpi = static_cast<int>(engine::Application::Get().device.dpi);
        // Integer arithmetic, so the multiplication has to come first: 5 / 210 alone would be 0.
        // At 420 dpi the threshold is 10 pixels, at 326 it is 1630 / 210 = 7, and below 42 it is
        // 0.
        system->pixelDragThreshold = dpi * 5 / 210;
        es->Add<engine::InputModule>();
        s.eventSystem.Reset(system);
    }
    rt.KeepAcrossScenes(*canvasObj);
    // Null when FindRoot met no "GUIRoot", so callers have to check the result.
    return s.instance.Get();
}

void UIManager::FindRoot(SceneObject& canvasObj) {
    RootState& s = State();
    engine::Runtime& rt = engine::Runtime::Current();
    s.guiRoot.Reset(rt.FindWithTag("GUIRoot"));
    if (SceneObject* root = s.guiRoot.Get()) {
        s.instance.Reset(AttachTo(*root));
        root->GetTransform().SetLocalPosition(engine::Vector3::zero);
    } else {
        DebugLog::LogErrorFormat("Can't find GUIRoot!!!");
    }
    // A camera still held is kept; Reset clears the handle first to force this search.
    if (!s.camera) {
        SceneObject* cameraObj = rt.FindWithTag("GuiCamera");
        if (!cameraObj) cameraObj = rt.FindActive("UICamera");
        if (cameraObj) {
            // Tagging a camera found by name lets the next search find it by tag.
            cameraObj->SetTag("GuiCamera");
            s.camera.Reset(cameraObj->Get<Camera>());
        } else {
            DebugLog::LogErrorFormat("Can't find UICamera");
        }
    }
    if (!s.canvas) {
        s.canvas.Reset(canvasObj.Get<engine::Canvas>());
        if (!s.canvas) DebugLog::LogErrorFormat("UICanvas <Canvas> is not exist!!!");
    }
}

void UIManager::BuildRoot() {
    RootState& s = State();
    SceneObject* canvasObj = SceneObject::Create("UICanvas");
    canvasObj->SetLayer(kUiLayer);
    canvasObj->Add<engine::RectTransform>()->SetLocalPosition(engine::Vector3::zero);
    s.canvasObj.Reset(canvasObj);

    auto* canvas = canvasObj->Add<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 10.0f;
    s.canvas.Reset(canvas);

    auto* scaler = canvasObj->Add<engine::CanvasScaler>();
    scaler->referenceResolution = engine::Vector2(ManualWidth, ManualHeight);
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // A starting value; ComputeScreenScale chooses between 1 and 0 once the screen has been
    // measured.
    scaler->matchWidthOrHeight = 1.0f;
    scaler->referencePixelsPerUnit = 100.0f;
    s.scaler.Reset(scaler);
    canvasObj->Add<engine::GraphicRaycaster>();

    SceneObject* cameraObj = SceneObject::Create("UICamera");
    cameraObj->SetLayer(kUiLayer);
    cameraObj->GetTransform().SetParent(&canvasObj->GetTransform(), false);
    cameraObj->GetTransform().SetLocalPosition(engine::Vector3(0, 0, -1000));
    cameraObj->SetTag("GuiCamera");
    auto* camera = cameraObj->Add<Camera>();
    // Clearing depth alone keeps the picture that earlier cameras have drawn beneath the UI.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->backgroundColor = engine::Color(0, 0, 0, 0);
    camera->cullingMask = 0x20;
    // The mask is now 0x120, which is layers 5 and 8.
    camera->cullingMask |= 0x100;
    camera->orthographic = true;
    // 750 / 2 / 100 = 3.75. ResetUICameraOrthographicSize restores the size with the same formula,
    // so the two have to change together.
    camera->orthographicSize = ManualHeight / 2.0f / scaler->referencePixelsPerUnit;
    camera->depth = 10.0f;
    camera->allowHDR = false;
    camera->allowMSAA = false;
    s.camera.Reset(camera);
    // The canvas was set to ScreenSpaceCamera above and needs this camera to be drawn through.
    canvas->worldCamera.Reset(camera);

    SceneObject* safeObj = SceneObject::Create("SafeCamera");
    safeObj->GetTransform().SetParent(&canvasObj->GetTransform(), false);
    auto* safe = safeObj->Add<Camera>();
    // With an empty mask this camera draws no objects and only fills the screen with black, at a
    // depth far below the UI camera's 10.
    safe->cullingMask = 0;
    safe->clearFlags = engine::CameraClearFlags::SolidColor;
    safe->backgroundColor = engine::Color(0, 0, 0, 1);
    safe->depth = -50.0f;
    safe->allowHDR = false;
    safe->allowMSAA = false;

    SceneObject* root = SceneObject::Create("GUIRoot");
    s.guiRoot.Reset(root);
    root->GetTransform().SetParent(&canvasObj->GetTransform(), false);
    root->GetTransform().SetLocalPosition(engine::Vector3::zero);
    root->GetTransform().SetLocalScale(engine::Vector3::one);
    root->SetTag("GUIRoot");
    root->SetLayer(kUiLayer);
    auto* rect = root->Add<engine::RectTransform>();
    // Anchors at opposite corners together with zero offsets stretch the panel root over the whole
    // canvas, whatever its size.
    rect->SetAnchorMin(engine::Vector2(0, 0));
    rect->SetAnchorMax(engine::Vector2(1, 1));
    rect->SetAnchoredPosition3D(engine::Vector3::zero);
    rect->SetOffsetMin(engine::Vector2::zero);
    rect->SetOffsetMax(engine::Vector2::zero);
    s.instance.Reset(AttachTo(*root));
}

void UIManager::OnStart() {
    ComputeScreenScale();
}

// Works from the parent of the component's object, which is "UICanvas" in the tree BuildRoot
// makes. Without a parent nothing is changed.
void UIManager::ComputeScreenScale() {
    engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    RootState& s = State();
    SceneObject& host = parent->Owner();
    s.canvas.Reset(host.FindInChildren<engine::Canvas>(false));
    engine::CanvasScaler* scaler = host.FindInChildren<engine::CanvasScaler>(false);
    s.scaler.Reset(scaler);
    // The negated comparisons also turn away NaN, and they keep the divisions below from a zero
    // divisor. The scales then keep their former values.
    if (!scaler || !(scaler->referenceResolution.x > 0) || !(scaler->referenceResolution.y > 0)) return;
    const auto& device = engine::Application::Get().device;
    s.widthScale = static_cast<float>(device.screenWidth) / scaler->referenceResolution.x;
    // A screen width of 0 is logged and replaced by 1, so that the scale read by others is not 0;
    // the height is treated alike.
    if (s.widthScale == 0.0f) {
        DebugLog::LogErrorFormat("m_ScreenWidthScale = 0!!");
        s.widthScale = 1.0f;
    }
    s.heightScale = static_cast<float>(device.screenHeight) / scaler->referenceResolution.y;
    if (s.heightScale == 0.0f) {
        DebugLog::LogErrorFormat("m_ScreenHeightScale = 0!!");
        s.heightScale = 1.0f;
    }
    // The smaller ratio decides. 2340 x 1080 gives 1.75 and 1.44, so the match is 1; 1024 x 768
    // gives 0.77 and 1.02, so it is 0.
    scaler->matchWidthOrHeight = s.widthScale >= s.heightScale ? 1.0f : 0.0f;
}

void UIManager::Reset() {
    RootState& s = State();
    // Both handles have to be cleared before GetInst: a held component would make it return at
    // once, and a held camera would make FindRoot skip its search. The canvas handle is kept.
    s.instance.Reset(nullptr);
    s.camera.Reset(nullptr);
    GetInst();
    ResetUICameraOrthographicSize();
}

void UIManager::ResetUICameraOrthographicSize() {
    UIManager* manager = GetInst();
    Camera* camera = manager ? manager->UICamera() : nullptr;
    if (!camera) return;
    // Read before the last line overwrites it, so a size set through SetUICameraOrthographicSize
    // still shapes the published projection. A size of 3.75 at a distance of 10 gives an angle of
    // about 41 degrees.
    const float size = camera->orthographicSize;
    const float z = camera->GetTransform().Position().z;
    // The full vertical angle that frames the orthographic height from the camera's distance.
    const float fov = 2.0f * std::atan2(size, std::fabs(z)) * engine::Mathf::Rad2Deg;
    // Drawn to the screen with the engine's clip convention, which needs no further conversion.
    engine::Shader::SetGlobalMatrix(
        "_PerspCamProj",
        engine::Matrix4x4::Perspective(fov, camera->Aspect(), camera->nearClipPlane, camera->farClipPlane));
    // Turns the forward axis by the light's angles; a rotation keeps the length, so the shaders
    // receive a unit vector.
    const engine::Vector3 light =
        engine::Quaternion::Euler(kCharacterLightPitch, kCharacterLightYaw, 0.0f) * engine::Vector3(0, 0, 1);
    engine::Shader::SetGlobalFloatArray("_GlobalCharLight", {light.x, light.y, light.z});
    camera->orthographicSize = ManualHeight / 2.0f / ReferencePixelsPerUnit();
}

// The size lasts until the next ResetUICameraOrthographicSize. Without a camera the call does
// nothing.
void UIManager::SetUICameraOrthographicSize(float size) {
    UIManager* manager = GetInst();
    if (Camera* camera = manager ? manager->UICamera() : nullptr) camera->orthographicSize = size;
}

bool UIManager::LoadUIConfig() {
    return assetConfig_.LoadUIConfig([](const std::string& name) -> std::optional<std::string> {
        // The source is looked up for each file. Without one, every table counts as missing: each
        // is logged and left empty, and the load still returns true.
        IConfigSource* source = GetConfigSource();
        return source ? source->LoadConfigBytes(name) : std::nullopt;
    });
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kUIManagerRegistered =
    engine::StaticState::Register("UIManager", [] { UIManager::ResetClassState(); });
}  // namespace
