/*
 * Binds the static functions and settings of RTCameraCtrl to Lua under one class name. Adapters
 * cover the optional bloom argument, the constant name and the 32-bit culling mask; everything
 * else is bound directly.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaWrap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/preview/RTCameraCtrl.h"

using namespace engine::lua;

namespace rt_camera_ctrl_wrap {

// A function pointer carries no default arguments, so the short form needs this adapter, which
// takes bloom = true from the declaration.
constexpr auto kAdd1 = +[](int32_t key) { RTCameraCtrl::AddRTCamrea(key); };
constexpr auto kAdd2 = +[](int32_t key, bool bloom) { RTCameraCtrl::AddRTCamrea(key, bloom); };
constexpr auto kName = +[]() { return std::string(RTCameraCtrl::Name); };
// The culling mask as the script's number's 32 bits (-1 is every layer).
constexpr auto kSetTexture = +[](int32_t key, std::shared_ptr<engine::Texture> texture, Mask32 mask) {
    RTCameraCtrl::SetRTCameraTexture(key, std::move(texture), mask.bits);
};

void RTCameraCtrlWrap(Registrar& r) {
    using namespace ui_wraps;
    using R = RTCameraCtrl;
    r.BeginClass<R>("RTCameraCtrl");
    r.Function("HideRTCameraObj", Function<&R::HideRTCameraObj>);
    r.Function("DeleteRTCameraObj", Function<&R::DeleteRTCameraObj>);
    r.Function("AddRTCamrea", Overloads<kAdd1, kAdd2>);
    r.Function("GetRTCamreaObj", Function<&R::GetRTCamreaObj>);
    r.Function("GetRTCamrea", Function<&R::GetRTCamrea>);
    r.Function("SetRTCameraTexture", Function<kSetTexture>);
    // All members are static, so an object made here has no state of its own and sees the same
    // pool.
    r.Function("New", Function<&Make<R>>);
    // These settings are class-wide: a script's write counts for every later reader.
    Var<&R::OneOffset>(r, "OneOffset");
    Var<&R::antiAliasing>(r, "antiAliasing");
    Var<&R::texture_depth>(r, "texture_depth");
    // Name is a compile-time constant, so it gets no setter.
    r.Variable("Name", Getter<kName>, nullptr);
    Var<&R::rt_texture_format>(r, "rt_texture_format");
    r.EndClass();
}

// A class of statics, no component.
const shell::ClassOffer kRTCameraCtrlOffer{"ui", "RTCameraCtrl", RTCameraCtrlWrap, nullptr};

}  // namespace rt_camera_ctrl_wrap
