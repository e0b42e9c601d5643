/*
 * Makes UITools callable from Lua and registers it as a component. Captureless lambdas each fix
 * one parameter list; UIToolsWrap then puts them under script names, and Overloads joins several
 * lambdas where one name takes different arguments. A script call runs from the registered name
 * through the lambda that fits its arguments into UITools, which does the work. The lambdas keep
 * no state: values shared with scripts, such as HookAtlas, live in UITools. The offer at the end
 * carries both registration functions.
 */
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptError.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "ui/atlas/UIRuntimeAtlas.h"
#include "ui/tools/UITools.h"

using namespace engine::lua;

// UITools: one CaptureScreen name for the class-wide capture (a rectangle) and the instance's
// capture through a camera.
namespace ui_tools_wrap {
// The unary plus turns the captureless lambda into a plain function pointer, a constant that
// Function and Overloads can take as a template argument.
constexpr auto kCaptureScreen = +[](engine::Rect rect) { return UITools::CaptureScreen(rect); };
constexpr auto kCaptureCamera = +[](UITools* self, engine::Camera* camera, engine::Rect rect) {
    // Checked first because the member call below needs an instance; the script gets an error that
    // names CaptureScreen.
    if (!self) throw ScriptError(NilIndexMessage("CaptureScreen"));
    return self->CaptureScreen(camera, rect);
};
constexpr auto kOutputUsedSprites = +[]() { UITools::OutputUsedSprites(); };
constexpr auto kSetImageSprite3 =
    +[](engine::Image* image, int32_t type, int32_t id) { UITools::SetImageSprite(image, type, id); };
// The fourth number has no effect.
constexpr auto kSetImageSprite4 = +[](engine::Image* image, int32_t type, int32_t id, int32_t) {
    UITools::SetImageSprite(image, type, id);
};
// Here the fourth argument is handed on to UITools, whereas kSetImageSprite4 drops its own.
constexpr auto kSetImageSpriteGo =
    +[](engine::SceneObject* go, int32_t type, int32_t id, int32_t ignored, std::string path) {
        UITools::SetImageSpriteGo(go, type, id, ignored, path);
    };
// The callback is taken by value and moved on, so the wrapper keeps no copy of it after the call.
constexpr auto kSetImageSpriteWithCallback =
    +[](engine::Image* image, int32_t type, int32_t id, std::function<void()> callback) {
        UITools::SetImageSpriteWithCallback(image, type, id, std::move(callback));
    };
// A function pointer carries no default arguments, so the call without the unload flag needs its
// own wrapper.
constexpr auto kLoadSpriteAsync3 = +[](int32_t type, int32_t id, UITools::SpriteCallback callback) {
    UITools::LoadSpriteAsync(type, id, std::move(callback));
};
constexpr auto kLoadSpriteAsync4 =
    +[](int32_t type, int32_t id, UITools::SpriteCallback callback, bool unload) {
        UITools::LoadSpriteAsync(type, id, std::move(callback), unload);
    };
// Both SetGrayImageType forms hand the result back to the script, unlike kSetGrayImageGo, which
// returns nothing.
constexpr auto kSetGray2 =
    +[](engine::Image* image, bool gray) { return UITools::SetGrayImageType(image, gray); };
constexpr auto kSetGray3 = +[](engine::Image* image, bool gray, std::string path) {
    return UITools::SetGrayImageType(image, gray, path);
};
constexpr auto kUseOverlayMat = +[](engine::Image* image) { UITools::UseOverlayMat(image); };
constexpr auto kSetGrayImageGo =
    +[](engine::SceneObject* go, bool gray, std::string path) { UITools::SetGrayImageGo(go, gray, path); };
constexpr auto kSetGrayGraphic = +[](engine::SceneObject* go, bool gray, std::string path) {
    return UITools::SetGrayGraphic(go, gray, path);
};
constexpr auto kFromResources2 =
    +[](engine::Image* image, std::string path) { UITools::SetImageSpriteFromResources(image, path); };
constexpr auto kFromResources3 = +[](engine::Image* image, std::string path, int32_t index) {
    UITools::SetImageSpriteFromResources(image, path, index);
};
constexpr auto kHideAllUI = +[](bool hide) { UITools::HideAllUI(hide); };
constexpr auto kEnableUIEvent = +[](bool value) { UITools::EnableUIEvent(value); };
constexpr auto kEnableGestures = +[](bool value) { UITools::EnableTouchGestures(value); };
// Reads the handle at each access, so a script sees the atlas held at that moment, not one
// captured at registration.
constexpr auto kGetHook = +[]() { return UITools::HookAtlas.Get(); };
// A handle, so that the static setter reads as one (a pointer would read as an instance).
constexpr auto kSetHook = +[](engine::Handle<UIRuntimeAtlas> atlas) { UITools::HookAtlas = atlas; };
constexpr auto kSetButtonGray = +[](engine::SceneObject* go, bool gray) { UITools::SetButtonGray(go, gray); };
constexpr auto kSetButtonSpriteState = +[](engine::SceneObject* go, int32_t type, int32_t id, int32_t state) {
    UITools::SetButtonSpriteState(go, type, id, state);
};
// Both path wrappers take a single argument, so only its type, transform or scene object, tells
// the two overloads apart.
constexpr auto kPathOfTransform = +[](engine::Transform* t) { return UITools::GetTransPath(t); };
constexpr auto kPathOfObject = +[](engine::SceneObject* go) { return UITools::GetTransPath(go); };
constexpr auto kFindChild2 =
    +[](engine::Transform* t, std::string path) { return UITools::GetObjByFindChild(t, path); };
constexpr auto kFindChild3 = +[](engine::Transform* t, std::string path, bool active) {
    return UITools::GetObjByFindChild(t, path, active);
};
// The wanted component type arrives as a string, since a script has no C++ type to pass as a
// template argument.
constexpr auto kComponentByFindChild = +[](engine::Transform* t, std::string path, std::string type) {
    return UITools::GetComponentByFindChild(t, path, type);
};
// One GetComponentInChildren name for the class-wide lookup (a scene object first) and the lookup
// every component has (on a UITools instance, with the optional inactive flag).
constexpr auto kInChildrenOf =
    +[](engine::SceneObject* go, std::string type) { return UITools::GetComponentInChildren(go, type); };
// Starts from the object that owns the component, so it ends in the same static lookup as
// kInChildrenOf, only with a different root.
constexpr auto kInOwnChildren =
    +[](UITools* self, std::string type) { return UITools::GetComponentInChildren(&self->Owner(), type); };
constexpr auto kInOwnChildrenInactive = +[](UITools* self, std::string type, bool includeInactive) {
    if (!self) throw ScriptError(NilIndexMessage("GetComponentInChildren"));
    return UITools::GetComponentInChildren(&self->Owner(), type, includeInactive);
};
constexpr auto kSetRectSize =
    +[](engine::SceneObject* go, float w, float h) { UITools::SetRectSize(go, w, h); };
constexpr auto kSetImagesColor = +[](engine::SceneObject* go, float r, float g, float b, float a) {
    UITools::SetImagesColorInChildren(go, r, g, b, a);
};

// All names are added between BeginClass, which opens the class with engine::Component as its
// base, and EndClass, which closes it; a new binding belongs between the two.
void UIToolsWrap(Registrar& r) {
    r.BeginClass<UITools, engine::Component>("UITools");
    r.Function("SetButtonGray", Function<kSetButtonGray>);
    r.Function("SetButtonSpriteState", Function<kSetButtonSpriteState>);
    r.Function("SetGrayImageGo", Function<kSetGrayImageGo>);
    r.Function("SetGrayGraphic", Function<kSetGrayGraphic>);
    r.Function("SetGrayImageType", Overloads<kSetGray2, kSetGray3>);
    r.Function("UseOverlayMat", Function<kUseOverlayMat>);
    r.Function("SetImageSpriteGo", Function<kSetImageSpriteGo>);
    // SetImageSprite(image, 1, 20) and SetImageSprite(image, 1, 20, 5) end in the same UITools
    // call.
    r.Function("SetImageSprite", Overloads<kSetImageSprite3, kSetImageSprite4>);
    r.Function("SetImageSpriteWithCallback", Function<kSetImageSpriteWithCallback>);
    r.Function("LoadSpriteAsync", Overloads<kLoadSpriteAsync3, kLoadSpriteAsync4>);
    r.Function("SetImageSpriteFromResources", Overloads<kFromResources2, kFromResources3>);
    // A lone rectangle selects the class-wide capture. The colon call tools:CaptureScreen(camera,
    // rect) passes the instance first, so it arrives with three arguments and selects
    // kCaptureCamera.
    r.Function("CaptureScreen", Overloads<kCaptureScreen, kCaptureCamera>);
    r.Function("GetObjByFindChild", Overloads<kFindChild2, kFindChild3>);
    r.Function("GetComponentByFindChild", Function<kComponentByFindChild>);
    // Two arguments fit the first two candidates, told apart by whether a scene object or a
    // UITools instance comes first; a third, boolean argument fits only the last. So
    // tools:GetComponentInChildren("Image", true) reaches kInOwnChildrenInactive.
    r.Function("GetComponentInChildren", Overloads<kInChildrenOf, kInOwnChildren, kInOwnChildrenInactive>);
    r.Function("SetImagesColorInChildren", Function<kSetImagesColor>);
    r.Function("SetRectSize", Function<kSetRectSize>);
    r.Function("HideAllUI", Function<kHideAllUI>);
    r.Function("GetTransPath", Overloads<kPathOfTransform, kPathOfObject>);
    r.Function("OutputUsedSprites", Function<kOutputUsedSprites>);
    r.Variable("IsPassedEvent", Getter<&UITools::IsPassedEvent>, Setter<&UITools::IsPassedEvent>);
    r.Variable("HookAtlas", Getter<kGetHook>, Setter<kSetHook>);
    // There is no getter: scripts can only assign this name, and an assignment runs kEnableUIEvent
    // instead of storing a value here.
    r.Variable("EnableUIEvent", nullptr, Setter<kEnableUIEvent>);
    // Scripts must use the name exactly as spelled here; assigning to it calls
    // EnableTouchGestures.
    r.Variable("EnableGestrel", nullptr, Setter<kEnableGestures>);
    r.EndClass();
}

// Uses the same string as the Lua class and lists no data fields for the component.
void RegisterUIToolsComponents(engine::ComponentRegistry& registry) {
    registry.Register<UITools>("UITools");
}

// Ties the class name to its Lua binding and its component registration; neither function is
// called directly here.
const shell::ClassOffer kUIToolsOffer{"ui", "UITools", UIToolsWrap, RegisterUIToolsComponents};

}  // namespace ui_tools_wrap
