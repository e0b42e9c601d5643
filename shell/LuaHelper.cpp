/*
 * Forwards script calls to the native managers, ports and modules, keeping no state of its own
 * apart from one fixed no-op callback. Managers are looked up by name in GameFacade, while scene
 * controls, server data, word filter, SDK and similar services are reached through Port. Both are
 * resolved again on each call, so a result reflects what is registered at that moment.
 * Configuration reads turn exceptions into fallback texts, whereas the timer registrations let
 * theirs reach the caller. The timer calls need a registered GameManager that holds the named
 * timer module.
 */
#include "shell/LuaHelper.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ManagerNames.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ILuaManager.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/notice/NoticeConfig.h"

namespace ClientFramework {

using shell::Port;

namespace {

// Gives the plain component type, so a caller that needs the manager's own interface must cast, as
// LogScriptTraceback does.
engine::Component* Registered(const char* name) {
    return GameFacade::Instance().LookupManager(name);
}

// A configuration text for scripts: a failure is written to the exception log and gives "".
template <class F>
std::string TextOrEmpty(F&& read) {
    try {
        // Whatever the reader returns is converted to std::string inside the try, and only
        // exceptions derived from std::exception are turned into "".
        return read();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return {};
    }
}

ITickTimerModule& TimerModule(const char* name) {
    GameManager* gm = LuaHelper::GetGameManager();
    if (!gm) throw engine::Error("LuaHelper: no GameManager is registered");
    // The pointer form of the cast gives null for a module of another kind, which lets the error
    // below name the module instead of raising std::bad_cast.
    auto* timer = dynamic_cast<ITickTimerModule*>(&gm->GetGameModule(name));
    if (!timer)
        throw engine::Error(std::string("LuaHelper: the module ") + name + " is no tick-timer module");
    return *timer;
}

int32_t AddTimePoint(const char* module, int32_t logicFrame, int32_t frames) {
    ITickTimerModule& timer = TimerModule(module);
    // Added as unsigned because signed overflow is undefined. Frame 100 plus 30 gives 130, and
    // 2147483647 plus 1 wraps to -2147483648.
    const auto tick = static_cast<int32_t>(static_cast<uint32_t>(logicFrame) + static_cast<uint32_t>(frames));
    timer.AddTick(tick);
    return tick;
}

}  // namespace

engine::Object* LuaHelper::GetPanelManager() {
    return Port<shell::PanelManagerPort>::Get().GetInst();
}
engine::Object* LuaHelper::GetResManager() {
    return Port<shell::ResourceManagerPort>::Get().GetInst();
}
engine::Component* LuaHelper::GetAudioManager() {
    return Registered(ManagerNames::AudioMgr);
}
engine::Component* LuaHelper::GetLoginManager() {
    return Registered(ManagerNames::LoginManager);
}
GameManager* LuaHelper::GetGameManager() {
    // The typed lookup spares callers the cast, since the logic frames and game modules are read
    // from GameManager itself.
    return GameFacade::Instance().LookupManager<GameManager>(ManagerNames::GameManager);
}
engine::Component* LuaHelper::GetLuaManager() {
    return Registered(ManagerNames::LuaManager);
}
engine::Component* LuaHelper::GetDownloadManager() {
    return Registered(ManagerNames::DownloadManager);
}
engine::Component* LuaHelper::GetInputManager() {
    return Registered(ManagerNames::UserInput);
}
engine::Object* LuaHelper::GetGameTownSceneControl() {
    return Port<shell::SceneControlsPort>::Get().GetGameTownSceneControl();
}
engine::Object* LuaHelper::GetGameTownShaderControl() {
    return Port<shell::SceneControlsPort>::Get().GetGameTownShaderControl();
}
engine::Object* LuaHelper::GetHomeSceneControl() {
    return Port<shell::SceneControlsPort>::Get().GetHomeSceneControl();
}
engine::Object* LuaHelper::GetGuildSceneControl() {
    return Port<shell::SceneControlsPort>::Get().GetGuildSceneControl();
}
shell::ScriptValue LuaHelper::GetFadeInOutControl() {
    return Port<shell::FadePort>::Get().GetInst();
}
shell::ScriptValue LuaHelper::GetNetConnectingControl() {
    return Port<shell::WaitingPanelPort>::Get().GetInstance();
}
engine::Object* LuaHelper::GetDialogueMgr() {
    return Port<shell::DialoguePort>::Get().GetDialogueMgr();
}
engine::Object* LuaHelper::GetShowCharacterModel() {
    return Port<shell::CharacterModelPort>::Get().GetShowCharacterModel();
}

// The full name is tried first, then the part after the last point: "Game.DebugLog" finds
// "DebugLog" if only the plain name is registered. The answer is the registry's name, which can
// thus differ from the argument.
std::optional<std::string> LuaHelper::GetType(std::string fullName) {
    auto& registry = engine::ComponentRegistry::Get();
    if (const auto* type = registry.Find(fullName)) return type->name;
    const size_t point = fullName.rfind('.');
    if (point == std::string::npos) return std::nullopt;
    if (const auto* type = registry.Find(std::string_view(fullName).substr(point + 1))) return type->name;
    return std::nullopt;
}

void LuaHelper::OnCallLuaFunc(std::string bytes, const std::function<void(std::string)>& func) {
    // An empty std::function would throw std::bad_function_call, hence the test. The warning comes
    // after the call, so it is not logged if the function throws.
    if (func) func(bytes);
    engine::Log::Warning("OnCallLuaFunc length:>>" + std::to_string(bytes.size()));
}

void LuaHelper::OnJsonCallFunc(std::string text, const std::function<void(std::string)>& func) {
    if (func) func(text);
}

// An unknown id and a failed read both give the text "Error", not ""; only the failed read is
// logged.
std::string LuaHelper::GetServerNameByID(int32_t id) {
    try {
        return Port<shell::ServerConfigPort>::Get().ServerName(id).value_or("Error");
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return "Error";
    }
}

std::string LuaHelper::GetServerDebugFileContent() {
    return TextOrEmpty([] { return Port<shell::ServerConfigPort>::Get().DebugFileContent(); });
}

std::string LuaHelper::GetServerPackageConfigContent() {
    return TextOrEmpty([] { return Port<shell::ServerConfigPort>::Get().PackageConfigContent(); });
}

uint64_t LuaHelper::GetTickCount() {
    return Port<shell::ServerClockPort>::Get().ServerUtcMs();
}

uint64_t LuaHelper::GetCurTime() {
    // Integer division drops the remainder, so 1999 ms gives 1 second.
    return GetTickCount() / 1000;
}

uint64_t LuaHelper::GetCurLocalTime() {
    return Port<shell::ServerClockPort>::Get().ServerLocalMs() / 1000;
}

int32_t LuaHelper::RegisterNormalTimePoint(int32_t frames) {
    GameManager* gm = GetGameManager();
    // The 0 used without a GameManager is never registered, because TimerModule looks the manager
    // up again and throws.
    return AddTimePoint("NormalScriptTimer", gm ? gm->GetLogicFrame() : 0, frames);
}

// Counts from the battle logic frame, so the returned tick belongs to that counter and must not be
// compared with one from RegisterNormalTimePoint.
int32_t LuaHelper::RegisterScalableTimePoint(int32_t frames) {
    GameManager* gm = GetGameManager();
    return AddTimePoint("ScalableScriptTimer", gm ? gm->GetBattleLogicFrame() : 0, frames);
}

// There is one class-wide slot on ITickTimerModule, so a new callback replaces the previous one
// and an empty one clears it.
void LuaHelper::RegesiterTimerCallBack(std::function<void(double, bool)> callback) {
    ITickTimerModule::TimerCallBack() = std::move(callback);
}

void LuaHelper::SetReconnectSilentModel(bool flag) {
    // The mode is switched before the line is logged, so the log entry is written only once the
    // port call has returned.
    Port<shell::WaitingPanelPort>::Get().SetReconnectSilentMode(flag);
    engine::Log::Info(engine::Format("设置重连静默模式{0}", {flag}));
}

void LuaHelper::SetReconnectForceSilentModel(bool flag) {
    Port<shell::WaitingPanelPort>::Get().SetForceSilentMode(flag);
}

bool LuaHelper::HasFilterWord(std::string text) {
    return Port<shell::WordFilterPort>::Get().HasBadWord(engine::Utf8ToUtf16(text));
}

std::string LuaHelper::FilterWord(std::string text, const std::string& mask) {
    std::u16string units = engine::Utf8ToUtf16(mask);
    // Only the first UTF-16 unit of the mask is used: "##" masks with "#", and an empty mask falls
    // back to "*".
    char16_t m = units.empty() ? u'*' : units.front();
    return engine::Utf16ToUtf8(Port<shell::WordFilterPort>::Get().Replace(engine::Utf8ToUtf16(text), m));
}

bool LuaHelper::IsValidName(std::string text) {
    auto& filter = Port<shell::WordFilterPort>::Get();
    std::u16string units = engine::Utf8ToUtf16(text);
    // Each code unit is checked by itself, so a character outside the basic plane needs both of
    // its surrogates allowed. An empty text passes the loop and is decided by the word check
    // alone.
    for (char16_t u : units)
        if (!filter.IsAllowed(u)) return false;
    return !filter.HasBadWord(units);
}

void LuaHelper::PayItem(std::string item, std::shared_ptr<shell::ScriptFunction> callback) {
    // The callback is moved, so this function gives up its share of the script function and keeps
    // no reference after the purchase starts.
    Port<shell::SdkPort>::Get().PayItem(item, std::move(callback));
}

void LuaHelper::OnBuyPrivilege() {
    Port<shell::SdkPort>::Get().OnBuyPrivilege();
}

int32_t LuaHelper::GetPlatform() {
    // Channel 12, for example, gives 360012; GetChannelID is a separate value without this offset.
    return Port<shell::SdkPort>::Get().GetSDKChannel() + 360000;
}

int32_t LuaHelper::GetChannelID() {
    return Port<shell::SdkPort>::Get().ChannelID();
}

bool LuaHelper::IsReviewMode() {
    return Port<shell::ResourceUpdatePort>::Get().ReviewMode();
}

std::string LuaHelper::GetSystemLanguageName() {
    return engine::SystemLanguageName(engine::Application::Get().device.language);
}

void LuaHelper::OpenNoticeInGame(std::string buttonText) {
    // Static, so the callback outlives this call even if the notice keeps a reference to it; it
    // does nothing because scripts are given no panel here.
    static const GameNoticeInfo::NoticeConfig::PanelCallback nothing = [](engine::SceneObject*) {};
    GameNoticeInfo::NoticeConfig::Instance().ShowNoticeUI(NoticeInfoType::LoginNotice, nothing, buttonText,
                                                          "", true);
}

void LuaHelper::LogScriptTraceback(bool asError) {
    // Casting a null pointer gives null, so a missing Lua manager and one without this interface
    // both end in the silent return below.
    auto* lua = dynamic_cast<shell::ILuaManager*>(GetLuaManager());
    if (!lua) return;
    try {
        // The traceback is taken inside Lua, the only place where the script stack is visible, and
        // the chunk relies on the global Debug table being there.
        lua->DoString(asError ? "Debug.LogError(debug.traceback())" : "Debug.LogWarning(debug.traceback())");
    } catch (const std::exception& e) {
        // Reported through the engine's logger and not through Lua, which has just failed.
        engine::Log::Error(std::string("[LuaHelper]the script call stack could not be logged: ") + e.what());
    }
}

}  // namespace ClientFramework
