#include "engine/app/AppWraps.h"
#include "engine/app/Application.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

// ZarvoEngine.Application: the platform identity, folders and application actions.
namespace {
constexpr auto kOpenURL = +[](std::string url) { Application::Get().OpenURL(url); };
constexpr auto kQuit = +[]() { Application::Get().Quit(); };
constexpr auto kGetIsEditor = +[]() { return Application::Get().IsEditor(); };
constexpr auto kGetIsMobilePlatform = +[]() { return Application::Get().IsMobile(); };
constexpr auto kGetDataPath = +[]() { return Application::Get().dataPath; };
constexpr auto kGetPersistentDataPath = +[]() { return Application::Get().persistentDataPath; };
constexpr auto kGetStreamingAssetsPath = +[]() { return Application::Get().streamingAssetsPath; };
constexpr auto kGetTemporaryCachePath = +[]() { return Application::Get().temporaryCachePath; };
}  // namespace

void ApplicationWrap(Registrar& r) {
    r.BeginStaticLib("Application");
    r.Function("OpenURL", Function<kOpenURL>);
    r.Function("Quit", Function<kQuit>);
    r.Variable("isEditor", Getter<kGetIsEditor>, nullptr);
    r.Variable("isMobilePlatform", Getter<kGetIsMobilePlatform>, nullptr);
    r.Variable("dataPath", Getter<kGetDataPath>, nullptr);
    r.Variable("persistentDataPath", Getter<kGetPersistentDataPath>, nullptr);
    r.Variable("streamingAssetsPath", Getter<kGetStreamingAssetsPath>, nullptr);
    r.Variable("temporaryCachePath", Getter<kGetTemporaryCachePath>, nullptr);
    r.EndStaticLib();
}

}  // namespace engine::lua
