#include "engine/EngineWraps.h"

#include "engine/anim/AnimWraps.h"
#include "engine/app/AppWraps.h"
#include "engine/assets/AssetWraps.h"
#include "engine/base/BaseWraps.h"
#include "engine/base/Log.h"
#include "engine/fx/FxWraps.h"
#include "engine/input/InputWraps.h"
#include "engine/lua/BindingWraps.h"
#include "engine/lua/DelegateOffer.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/nav/NavWraps.h"
#include "engine/physics/PhysicsWraps.h"
#include "engine/prefs/PrefsWraps.h"
#include "engine/render/RenderWraps.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneWraps.h"
#include "engine/tween/TweenRunnerWraps.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayerWraps.h"
#include "engine/world/Scene.h"
#include "engine/world/Transform.h"
#include "engine/world/WorldWraps.h"

void AddEngineWraps(engine::lua::ScriptTypeTable& types) {
    using namespace engine::lua;
    types.Add("LuaProfiler", LuaProfilerWrap);
    types.Add("ZarvoEngine.Object", ObjectWrap);
    types.Add("ZarvoEngine.SceneObject", SceneObjectWrap);
    types.Add("ZarvoEngine.Component", ComponentWrap);
    types.Add("ZarvoEngine.Transform", TransformWrap);
    types.Add("ZarvoEngine.Time", ClockWrap);
    types.Add("ZarvoEngine.AsyncOperation", AsyncOpWrap);
    types.Add("ZarvoEngine.Application", ApplicationWrap);
    types.Add("ZarvoEngine.Prefs", PrefsWrap);
    types.Add("ZarvoEngine.Debug", LogWrap);
    types.Add("ZarvoEngine.Screen", ScreenWrap);
    types.Add("ZarvoEngine.Camera", CameraWrap);
    types.Add("ZarvoEngine.Collider", ColliderWrap);
    types.Add("ZarvoEngine.BoxCollider", BoxColliderWrap);
    types.Add("ZarvoEngine.SphereCollider", SphereColliderWrap);
    types.Add("ZarvoEngine.RaycastHit", RaycastHitWrap);
    types.Add("ZarvoEngine.Physics", PhysicsWrap);
    types.Add("ZarvoEngine.Input", InputWrap);
    types.Add("ZarvoEngine.Touch", TouchWrap);
    types.Add("ZarvoEngine.TouchPhase", TouchPhaseWrap);
    types.Add("ZarvoEngine.VirtualInput", VirtualInputWrap);
    // Physics beyond the first ray queries, effects, and the rendering record's classes.
    for (auto [name, wrap] : std::initializer_list<std::pair<const char*, void (*)(Registrar&)>>{
             {"CapsuleCollider", CapsuleColliderWrap},
             {"Collider2D", Collider2DWrap},
             {"BoxCollider2D", BoxCollider2DWrap},
             {"CircleCollider2D", CircleCollider2DWrap},
             {"RaycastHit2D", RaycastHit2DWrap},
             {"Physics2D", Physics2DWrap},
             {"RigidBody", RigidBodyWrap},
             {"ForceMode", ForceModeWrap},
             {"BodyConstraints", BodyConstraintsWrap},
             {"ObstacleAvoidanceType", ObstacleAvoidanceWrap},
             {"ParticleSystem", ParticleSystemWrap},
             {"ParticleSystemStopBehavior", ParticleStopBehaviorWrap},
             {"Material", MaterialWrap},
             {"Renderer", RendererWrap},
             {"MeshRenderer", MeshRendererWrap},
             {"SkinnedMeshRenderer", SkinnedMeshRendererWrap},
             {"ParticleSystemRenderer", ParticleSystemRendererWrap},
             {"TrailRenderer", TrailRendererWrap},
             {"Mesh", MeshWrap},
             {"MeshFilter", MeshFilterWrap},
             {"Light", LightWrap},
             {"LightType", LightTypeWrap},
             {"Projector", ProjectorWrap},
             {"RenderSettings", RenderSettingsWrap},
             {"FogMode", FogModeWrap},
             {"QualitySettings", QualitySettingsWrap},
             {"DebugDraw", DebugDrawWrap},
             {"CameraEffect", CameraEffectWrap},
             {"Bloom", BloomWrap},
             {"PostProcessLayer", PostProcessLayerWrap},
             {"LensFlare", LensFlareWrap},
             {"Skybox", SkyboxWrap},
             {"AnimationCurve", AnimationCurveWrap},
             {"AudioClip", AudioClipWrap},
             {"Canvas", CanvasWrap},
             {"RectTransform", RectTransformWrap},
             {"RuntimePlatform", RuntimePlatformWrap},
             {"NetworkReachability", NetworkReachabilityWrap},
             {"SystemLanguage", SystemLanguageWrap},
             {"RenderMode", RenderModeWrap},
             {"CameraClearFlags", CameraClearFlagsWrap},
             {"TextAnchor", TextAnchorWrap},
             {"SceneManagement.Scene", SceneWrap},
             {"SceneManagement.SceneManager", SceneManagerWrap},
         })
        types.Add(std::string("ZarvoEngine.") + name, wrap);
    types.Add("ZarvoEngine.AI.NavAgent", NavAgentWrap);
    // The constructors of engine classes' callback types, in those classes' tables: an
    // advertising identifier (identifier, tracking on, error), a low-memory warning, a log message
    // (text, stack trace, level); a streamed clip's reader (the sample buffer) and seek (the sample
    // position); the canvases' coming update; a layout driver asked to set its element again.
    OfferDelegateCtor<void(std::string, bool, std::string)>(types, "ZarvoEngine.Application",
                                                            "AdvertisingIdentifierCallback");
    OfferDelegateCtor<void()>(types, "ZarvoEngine.Application", "LowMemoryCallback");
    OfferDelegateCtor<void(std::string, std::string, engine::LogLevel)>(types, "ZarvoEngine.Application",
                                                                        "LogCallback");
    OfferDelegateCtor<void(std::vector<float>)>(types, "ZarvoEngine.AudioClip", "PCMReaderCallback");
    OfferDelegateCtor<void(int)>(types, "ZarvoEngine.AudioClip", "PCMSetPositionCallback");
    OfferDelegateCtor<void()>(types, "ZarvoEngine.Canvas", "WillRenderCanvases");
    OfferDelegateCtor<void(engine::RectTransform*)>(types, "ZarvoEngine.RectTransform",
                                                    "ReapplyDrivenProperties");
    types.Add("ZarvoEngine.Camera.CameraCallback", CameraCallbackWrap);
    types.Add("System.Action_ZarvoEngine_RaycastHits", RaycastHitsActionWrap);
    types.Add("ZarvoEngine.EventSystem", EventSystemWrap);
    types.Add("ZarvoEngine.PointerEventData", PointerEventDataWrap);
    types.Add("ZarvoEngine.DataAsset", DataAssetWrap);

    // The UI classes, the controls' nested events and the text field's validation callback.
    for (auto [name, wrap] : std::initializer_list<std::pair<const char*, void (*)(Registrar&)>>{
             {"Graphic", GraphicWrap},
             {"MaskableGraphic", MaskableGraphicWrap},
             {"Image", ImageWrap},
             {"RawImage", RawImageWrap},
             {"Text", TextWrap},
             {"Selectable", SelectableWrap},
             {"Button", ButtonWrap},
             {"Toggle", ToggleWrap},
             {"ToggleGroup", ToggleGroupWrap},
             {"Slider", SliderWrap},
             {"Scrollbar", ScrollbarWrap},
             {"ScrollRect", ScrollRectWrap},
             {"InputField", InputFieldWrap},
             {"Dropdown", DropdownWrap},
             {"GraphicRaycaster", GraphicRaycasterWrap},
             {"CanvasScaler", CanvasScalerWrap},
             {"LayoutElement", LayoutElementWrap},
             {"GridLayout", GridLayoutWrap},
             {"HorizontalLayout", HorizontalLayoutWrap},
             {"VerticalLayout", VerticalLayoutWrap},
             {"SizeFitter", SizeFitterWrap},
             {"RectMask", RectMaskWrap},
             {"Button.ButtonClickedEvent", ButtonClickedEventWrap},
             {"Toggle.ToggleEvent", ToggleEventWrap},
             {"Slider.SliderEvent", SliderEventWrap},
         })
        types.Add(std::string("ZarvoEngine.UI.") + name, wrap);
    OfferDelegateCtor<int(std::string, int, int)>(types, "ZarvoEngine.UI.InputField", "OnValidateInput");

    // The events and the constructors of their listeners.
    types.Add("ZarvoEngine.Events.EventBase", EventBaseWrap);
    types.Add("ZarvoEngine.Events.Event", EventWrap);
    types.Add("ZarvoEngine.Events.Event_bool", EventBoolWrap);
    types.Add("ZarvoEngine.Events.Event_float", EventFloatWrap);
    OfferDelegateCtor<void()>(types, "ZarvoEngine.Events", "EventAction");
    using engine::Scene;
    using engine::SceneLoadMode;
    OfferDelegateCtor<void(Scene*, SceneLoadMode)>(
        types, "ZarvoEngine.Events",
        "EventAction_ZarvoEngine_SceneManagement_Scene_ZarvoEngine_SceneManagement_LoadSceneMode");
    OfferDelegateCtor<void(Scene*)>(types, "ZarvoEngine.Events",
                                    "EventAction_ZarvoEngine_SceneManagement_Scene");
    OfferDelegateCtor<void(Scene*, Scene*)>(
        types, "ZarvoEngine.Events",
        "EventAction_ZarvoEngine_SceneManagement_Scene_ZarvoEngine_SceneManagement_Scene");
    OfferDelegateCtor<void(bool)>(types, "ZarvoEngine.Events", "EventAction_bool");
    OfferDelegateCtor<void(float)>(types, "ZarvoEngine.Events", "EventAction_float");
    types.Add("ZarvoEngine.EventSystems.UIBehaviour", UiBehaviourWrap);

    // The tween runner (the tweening package's module).
    types.Add("Motion.Tweening.Tween", TweenWrap);
    types.Add("Motion.Tweening.Tweens", TweensWrap);
    types.Add("Motion.Tweening.TweenShortcuts", TweenShortcutsWrap);
    types.Add("Motion.Tweening.Ease", EaseWrap);
    types.Add("Motion.Tweening.LoopType", LoopTypeWrap);
    AddTweenTypeWraps(types, "Motion.Tweening");
}
