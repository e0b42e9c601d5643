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
constexpr auto kGetPlatform = +[]() { return Application::Get().platform; };
constexpr auto kGetReachability = +[]() { return Application::Get().reachability; };
constexpr auto kGetLanguage = +[]() { return Application::Get().device.language; };

template <class E, size_t N>
void EnumWrap(Registrar& r, const char* name, const char* const (&values)[N]) {
    r.BeginEnum<E>(name);
    for (size_t i = 0; i < N; ++i)
        r.EnumValue(values[i], static_cast<double>(i));
    r.EndEnum();
}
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
    r.Variable("platform", Getter<kGetPlatform>, nullptr);
    r.Variable("internetReachability", Getter<kGetReachability>, nullptr);
    r.Variable("systemLanguage", Getter<kGetLanguage>, nullptr);
    r.EndStaticLib();
}

// The application's enumerations, numbered as the engine declares them.
void RuntimePlatformWrap(Registrar& r) {
    EnumWrap<RuntimePlatform>(r, "RuntimePlatform",
                              {"Android", "IPhonePlayer", "WindowsPlayer", "OSXPlayer", "WebGLPlayer",
                               "LinuxPlayer", "WindowsEditor", "OSXEditor", "LinuxEditor"});
}

void NetworkReachabilityWrap(Registrar& r) {
    EnumWrap<NetworkReachability>(
        r, "NetworkReachability",
        {"NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"});
}

void SystemLanguageWrap(Registrar& r) {
    EnumWrap<SystemLanguage>(r, "SystemLanguage",
                             {"Chinese", "ChineseSimplified", "ChineseTraditional", "English", "Thai",
                              "Vietnamese", "Japanese", "Korean", "Unknown"});
}

}  // namespace engine::lua
