#include "engine/app/AppWraps.h"
#include "engine/app/Application.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

// ZarvoEngine.Screen: the screen's size in pixels and its density.
namespace {
constexpr auto kWidth = +[]() { return Application::Get().device.screenWidth; };
constexpr auto kHeight = +[]() { return Application::Get().device.screenHeight; };
constexpr auto kDpi = +[]() { return Application::Get().device.dpi; };
}  // namespace

void ScreenWrap(Registrar& r) {
    r.BeginStaticLib("Screen");
    r.Variable("width", Getter<kWidth>, nullptr);
    r.Variable("height", Getter<kHeight>, nullptr);
    r.Variable("dpi", Getter<kDpi>, nullptr);
    r.EndStaticLib();
}

}  // namespace engine::lua
