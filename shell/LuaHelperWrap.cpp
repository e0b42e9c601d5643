/*
 * Builds the script table "LuaHelper" from the static members of the native LuaHelper.
 * LuaHelperWrap fills a Registrar between BeginStaticLib and EndStaticLib, and kLuaHelperOffer
 * carries that function under the shell's library name. Most entries wrap a native member directly
 * with Function; small adapters handle results that are ScriptValues, accessors that are installed
 * at run time, and calls whose arguments need converting or defaulting.
 */
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/Component.h"
#include "shell/ClassOffer.h"
#include "shell/LuaHelper.h"
#include "shell/LuaHelperWraps.h"
#include "shell/ScriptValueWraps.h"
#include "shell/game/GameManager.h"

using namespace engine::lua;
using ClientFramework::LuaHelper;

namespace lua_helper_wrap {

// A service the shell hands over as a script value (a plain object of a higher library, or nil).
template <const char* Result>
std::string ServiceText() {
    // With kFadeResult the text becomes ".() => UI_FadeInOut_Manager or nil": no parameters, then
    // the result.
    return std::string(".() => ") + Result;
}
// These are named arrays because a string literal cannot be a template argument, while an array
// with static storage can.
constexpr char kFadeResult[] = "UI_FadeInOut_Manager or nil";
constexpr char kWaitingResult[] = "UI_Waiting_Panel_Manager or nil";

// Get and Result are template arguments, so each getter yields its own plain lua_CFunction and
// needs no upvalue to find its target. The mention of Described ties the signature text to this
// exact instantiation.
template <shell::ScriptValue (*Get)(), const char* Result>
int ScriptValueOf(lua_State* L) {
    (void)Described<&ScriptValueOf<Get, Result>, &ServiceText<Result>>::recorded;
    return Guard(L, [&] {
        // The getter takes no arguments, so a surplus one is refused rather than ignored. A colon
        // call, LuaHelper:GetFadeInOutControl(), passes the table itself, makes the top 1 and is
        // refused as well.
        if (lua_gettop(L) != 0) ThrowNoOverload(L);
        // An empty ScriptValue is pushed as nil, so one result is on the stack in either case and
        // the count of 1 holds.
        PushScriptValue(L, Get());
        return 1;
    });
}

// Takes the address of the slot, not the function in it. The slot is read at each call, so a
// function installed after registration takes effect without registering again.
template <lua_CFunction* Installed>
int Accessor(lua_State* L) {
    // The installed function runs on the same stack and its result count is passed on unchanged,
    // so it must push exactly as many values as it returns.
    if (lua_CFunction f = *Installed) return f(L);
    lua_pushnil(L);
    return 1;
}

// The unary plus turns the captureless lambda into a function pointer, which can serve as a
// template argument. The callback is wrapped so that LuaHelper sees a shell::ScriptFunction; one
// that is no longer alive is passed as null.
constexpr auto kPayItem = +[](std::string item, LuaFunction callback) {
    LuaHelper::PayItem(item, MakeScriptFunction(std::move(callback)));
};

// Supplies the mask when a script gives only the text, so FilterWord("abc") acts as
// FilterWord("abc", "*").
constexpr auto kFilterWord = +[](std::string text) { return LuaHelper::FilterWord(text, "*"); };
constexpr auto kFilterWordMasked =
    +[](std::string text, std::string mask) { return LuaHelper::FilterWord(text, mask); };

void LuaHelperWrap(Registrar& r) {
    using namespace lua_helper_wrap;
    // The quoted names are what scripts call. They are independent of the C++ names, so renaming a
    // native member must leave its text here alone.
    r.BeginStaticLib("LuaHelper");
    r.Function("GetType", Function<&LuaHelper::GetType>);
    r.Function("GetPanelManager", Function<&LuaHelper::GetPanelManager>);
    r.Function("GetResManager", Function<&LuaHelper::GetResManager>);
    r.Function("GetAudioManager", Function<&LuaHelper::GetAudioManager>);
    r.Function("GetLoginManager", Function<&LuaHelper::GetLoginManager>);
    r.Function("GetGameManager", Function<&LuaHelper::GetGameManager>);
    r.Function("GetLuaManager", Function<&LuaHelper::GetLuaManager>);
    r.Function("GetDownloadManager", Function<&LuaHelper::GetDownloadManager>);
    // The slot may still be null at this point, since only its address is used.
    r.Function("GetMe", Accessor<&LuaHelperScriptAccessors::GetMe>);
    r.Function("GetMyGuild", Accessor<&LuaHelperScriptAccessors::GetMyGuild>);
    r.Function("OnCallLuaFunc", Function<&LuaHelper::OnCallLuaFunc>);
    r.Function("OnJsonCallFunc", Function<&LuaHelper::OnJsonCallFunc>);
    r.Function("GetInputManager", Function<&LuaHelper::GetInputManager>);
    r.Function("GetGameTownSceneControl", Function<&LuaHelper::GetGameTownSceneControl>);
    r.Function("GetGameTownShaderControl", Function<&LuaHelper::GetGameTownShaderControl>);
    r.Function("GetHomeSceneControl", Function<&LuaHelper::GetHomeSceneControl>);
    r.Function("GetGuildSceneControl", Function<&LuaHelper::GetGuildSceneControl>);
    r.Function("GetFadeInOutControl", ScriptValueOf<&LuaHelper::GetFadeInOutControl, kFadeResult>);
    r.Function("GetNetConnectingControl", ScriptValueOf<&LuaHelper::GetNetConnectingControl, kWaitingResult>);
    r.Function("GetDialogueMgr", Function<&LuaHelper::GetDialogueMgr>);
    r.Function("GetShowCharacterModel", Function<&LuaHelper::GetShowCharacterModel>);
    r.Function("GetServerNameByID", Function<&LuaHelper::GetServerNameByID>);
    r.Function("GetServerDebugFileContent", Function<&LuaHelper::GetServerDebugFileContent>);
    r.Function("GetServerPackageConfigContent", Function<&LuaHelper::GetServerPackageConfigContent>);
    r.Function("GetTickCount", Function<&LuaHelper::GetTickCount>);
    r.Function("GetCurTime", Function<&LuaHelper::GetCurTime>);
    r.Function("GetCurLocalTime", Function<&LuaHelper::GetCurLocalTime>);
    r.Function("RegisterNormalTimePoint", Function<&LuaHelper::RegisterNormalTimePoint>);
    r.Function("RegisterScalableTimePoint", Function<&LuaHelper::RegisterScalableTimePoint>);
    r.Function("RegesiterTimerCallBack", Function<&LuaHelper::RegesiterTimerCallBack>);
    r.Function("SetReconnectSilentModel", Function<&LuaHelper::SetReconnectSilentModel>);
    r.Function("SetReconnectForceSilentModel", Function<&LuaHelper::SetReconnectForceSilentModel>);
    r.Function("SetGameData", Function<&LuaHelper::SetGameData>);
    r.Function("SetEconomy", Function<&LuaHelper::SetEconomy>);
    r.Function("PayItem", Function<kPayItem>);
    r.Function("GetPlatformFlag", Function<&LuaHelper::GetPlatformFlag>);
    r.Function("GetPlatform", Function<&LuaHelper::GetPlatform>);
    r.Function("SetAutoDefineEvent", Function<&LuaHelper::SetAutoDefineEvent>);
    r.Function("HasFilterWord", Function<&LuaHelper::HasFilterWord>);
    // Both forms share one script name, so they are registered together as a single entry: text
    // alone, or text and mask.
    r.Function("FilterWord", Overloads<kFilterWord, kFilterWordMasked>);
    r.Function("IsValidName", Function<&LuaHelper::IsValidName>);
    r.Function("GetSystemLanguageName", Function<&LuaHelper::GetSystemLanguageName>);
    r.Function("IsSupporThirdPay", Function<&LuaHelper::IsSupporThirdPay>);
    r.Function("IsSupportWebActivity", Function<&LuaHelper::IsSupportWebActivity>);
    r.Function("GetChannelID", Function<&LuaHelper::GetChannelID>);
    r.Function("OpenOppoCommunity", Function<&LuaHelper::OpenOppoCommunity>);
    r.Function("IsReviewMode", Function<&LuaHelper::IsReviewMode>);
    r.Function("OpenNoticeInGame", Function<&LuaHelper::OpenNoticeInGame>);
    r.Function("OnBuyPrivilege", Function<&LuaHelper::OnBuyPrivilege>);
    r.EndStaticLib();
}

// The library name must match the one RegisterShellComponents asks for. The class is offered under
// its qualified name, while the script table is plain "LuaHelper".
const shell::ClassOffer kLuaHelperOffer{"shell", "ClientFramework.LuaHelper", LuaHelperWrap, nullptr};

}  // namespace lua_helper_wrap
