#include "engine/app/Application.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

// ZarvoEngine.Application: the platform identity, folders and application actions.
namespace {
constexpr auto kApplication0 = +[](std::string url) { Application::Get().OpenURL(url); };
constexpr auto kApplication1 = +[]() { Application::Get().Quit(); };
constexpr auto kApplication2 = +[]() { return Application::Get().IsEditor(); };
constexpr auto kApplication3 = +[]() { return Application::Get().IsMobile(); };
constexpr auto kApplication4 = +[]() { return Application::Get().dataPath; };
constexpr auto kApplication5 = +[]() { return Application::Get().persistentDataPath; };
constexpr auto kApplication6 = +[]() { return Application::Get().streamingAssetsPath; };
constexpr auto kApplication7 = +[]() { return Application::Get().temporaryCachePath; };
}  // namespace

void ApplicationWrap(Registrar& r) {
    r.BeginStaticLib("Application");
    r.Function("OpenURL", Function<kApplication0>);
    r.Function("Quit", Function<kApplication1>);
    r.Variable("isEditor", Getter<kApplication2>, nullptr);
    r.Variable("isMobilePlatform", Getter<kApplication3>, nullptr);
    r.Variable("dataPath", Getter<kApplication4>, nullptr);
    r.Variable("persistentDataPath", Getter<kApplication5>, nullptr);
    r.Variable("streamingAssetsPath", Getter<kApplication6>, nullptr);
    r.Variable("temporaryCachePath", Getter<kApplication7>, nullptr);
    r.EndStaticLib();
}

}  // namespace engine::lua
