#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/ScriptValue.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace ClientFramework {

class GameManager;

// The scripts' way to the managers, scene controllers and services of the native side. Every
// operation is class-wide; the accessors answer none when the facade or the subsystem has none.
class LuaHelper {
  public:
    // Managers and controllers.
    static engine::Object* GetPanelManager();
    static engine::Object* GetResManager();
    static engine::Component* GetAudioManager();
    static engine::Component* GetLoginManager();
    static GameManager* GetGameManager();
    static engine::Component* GetLuaManager();
    static engine::Component* GetDownloadManager();
    static engine::Component* GetInputManager();
    static engine::Object* GetGameTownSceneControl();
    static engine::Object* GetGameTownShaderControl();
    static engine::Object* GetHomeSceneControl();
    static engine::Object* GetGuildSceneControl();
    static shell::ScriptValue GetFadeInOutControl();
    static shell::ScriptValue GetNetConnectingControl();
    static engine::Object* GetDialogueMgr();
    static engine::Object* GetShowCharacterModel();
    // A component type of the game's own classes by its full name (namespace, point, class) or
    // its plain name; none when there is no such type.
    static std::optional<std::string> GetType(std::string fullName);

    // Script callbacks.
    // Calls the function with the bytes when it is set; always logs "OnCallLuaFunc length:>>" and
    // the count as a warning.
    static void OnCallLuaFunc(std::string bytes, const std::function<void(std::string)>& func);
    static void OnJsonCallFunc(std::string text, const std::function<void(std::string)>& func);

    // Server and configuration texts; errors are logged and give "".
    static std::string GetServerNameByID(int32_t id);
    static std::string GetServerDebugFileContent();
    static std::string GetServerPackageConfigContent();

    // Server time: milliseconds (UTC plus the server's offset), whole seconds, and whole seconds
    // of the server's local time.
    static uint64_t GetTickCount();
    static uint64_t GetCurTime();
    static uint64_t GetCurLocalTime();

    // Timer points: the module's logic frame plus frames (a 32-bit sum), added to the module
    // "NormalScriptTimer" (or "ScalableScriptTimer"); engine::Error when the module is missing or
    // of another kind.
    static int32_t RegisterNormalTimePoint(int32_t frames);
    static int32_t RegisterScalableTimePoint(int32_t frames);
    static void RegesiterTimerCallBack(std::function<void(double, bool)> callback);

    // The waiting panel's reconnect silent modes.
    static void SetReconnectSilentModel(bool flag);
    static void SetReconnectForceSilentModel(bool flag);

    // Words and names (the sensitive-word filter, UTF-16 code units).
    static bool HasFilterWord(std::string text);
    static std::string FilterWord(std::string text, const std::string& mask);
    // False while no word filter is loaded and when a unit lies outside every allowed range;
    // otherwise true exactly when the text holds no forbidden word.
    static bool IsValidName(std::string text);

    // Platform, payment and events.
    static void PayItem(std::string item, std::shared_ptr<shell::ScriptFunction> callback);
    static void OnBuyPrivilege();
    static int32_t GetPlatform();  // the SDK channel + 360000
    static int32_t GetPlatformFlag() { return 2; }
    static int32_t GetChannelID();
    static bool IsSupporThirdPay() { return false; }
    static bool IsSupportWebActivity() { return false; }
    static bool IsReviewMode();
    static std::string GetSystemLanguageName();
    // Shows the login notice on the player's request, with the given button text.
    static void OpenNoticeInGame(std::string buttonText);
    static void SetGameData(std::string, int32_t, std::string) {}
    static void SetEconomy(std::string, int32_t, float) {}
    static void SetAutoDefineEvent(std::string, std::string) {}
    static void OpenOppoCommunity() {}

    // Native only: writes the script call stack to the error log (or as a warning) through the Lua
    // manager; a failure to do so is logged, never thrown.
    static void LogScriptTraceback(bool asError = true);
};

}  // namespace ClientFramework
