/*
 * Publishes Camera and its clear flags to Lua. The accessors are built from member pointers at
 * compile time: plain fields are read and written directly, while computed values such as aspect
 * and pixelRect go through Camera's methods. Entries registered with a null setter offer scripts
 * no way to assign them.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWraps.h"

namespace engine::lua {

// ZarvoEngine.Camera: fields, conversions and the look-ups.
namespace {
// Looked up on each read by visiting the listed cameras, so the answer follows enabling and tag
// changes; nil-like results must be expected when no camera is tagged.
constexpr auto kGetMain = +[]() { return Camera::Main(); };
// Each read builds and sorts a new vector, so changing the result does not alter the render
// system's list.
constexpr auto kGetAll = +[]() { return Camera::AllByDepth(); };
}  // namespace

void CameraWrap(Registrar& r) {
    r.BeginClass<Camera, Component>("Camera");
    r.Function("WorldToScreenPoint", Function<&Camera::WorldToScreenPoint>);
    r.Function("WorldToViewportPoint", Function<&Camera::WorldToViewportPoint>);
    r.Function("ScreenToWorldPoint", Function<&Camera::ScreenToWorldPoint>);
    r.Function("ViewportToWorldPoint", Function<&Camera::ViewportToWorldPoint>);
    r.Function("ScreenToViewportPoint", Function<&Camera::ScreenToViewportPoint>);
    r.Function("ViewportToScreenPoint", Function<&Camera::ViewportToScreenPoint>);
    r.Function("ScreenPointToRay", Function<&Camera::ScreenPointToRay>);
    r.Function("ViewportPointToRay", Function<&Camera::ViewportPointToRay>);
    r.Function("ResetAspect", Function<&Camera::ResetAspect>);
    r.Variable("main", Getter<kGetMain>, nullptr);
    r.Variable("allCameras", Getter<kGetAll>, nullptr);
    r.Variable("orthographic", Getter<&Camera::orthographic>, Setter<&Camera::orthographic>);
    r.Variable("orthographicSize", Getter<&Camera::orthographicSize>, Setter<&Camera::orthographicSize>);
    r.Variable("fieldOfView", Getter<&Camera::fieldOfView>, Setter<&Camera::fieldOfView>);
    // Reads the pixel rect's ratio until a script assigns a value, which then holds through target
    // resizes until ResetAspect.
    r.Variable("aspect", Getter<&Camera::Aspect>, Setter<&Camera::SetAspect>);
    r.Variable("nearClipPlane", Getter<&Camera::nearClipPlane>, Setter<&Camera::nearClipPlane>);
    r.Variable("farClipPlane", Getter<&Camera::farClipPlane>, Setter<&Camera::farClipPlane>);
    r.Variable("depth", Getter<&Camera::depth>, Setter<&Camera::depth>);
    r.Variable("cullingMask", Getter<&Camera::cullingMask>, MaskSetter<&Camera::cullingMask>);
    r.Variable("clearFlags", Getter<&Camera::clearFlags>, Setter<&Camera::clearFlags>);
    r.Variable("backgroundColor", Getter<&Camera::backgroundColor>, Setter<&Camera::backgroundColor>);
    r.Variable("rect", Getter<&Camera::rect>, Setter<&Camera::rect>);
    r.Variable("pixelRect", Getter<&Camera::PixelRect>, nullptr);
    r.Variable("pixelWidth", Getter<&Camera::PixelWidth>, nullptr);
    r.Variable("pixelHeight", Getter<&Camera::PixelHeight>, nullptr);
    r.EndClass();
}

void CameraClearFlagsWrap(Registrar& r) {
    // The numbers are written out by hand and must match the enum in Camera.h, where counting
    // starts at 1.
    r.BeginEnum<CameraClearFlags>("CameraClearFlags");
    r.EnumValue("Skybox", 1);
    r.EnumValue("SolidColor", 2);
    r.EnumValue("Depth", 3);
    r.EnumValue("Nothing", 4);
    r.EndEnum();
}

}  // namespace engine::lua
