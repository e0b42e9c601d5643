/*
 * Runs short Lua bodies in a booted script state and compares the text of their results, which
 * covers the shell classes that scripts can reach: utilities, constants, managers, modules and
 * package settings. The first test walks through a table of cases sharing one state, so what a
 * case sets is there for the ones after it. The second follows a failing download by stepping
 * frames, from the script's request to its callback. Ports are set before the script call that
 * relies on them.
 */
#include "boot/ClientBoot.h"
#include "engine/world/Runtime.h"
#include "shell/ManagerNames.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"
#include "support/BootedScriptFixture.h"
#include "support/ShellState.h"

namespace {

using ShellScriptApiTest = BootedScriptFixture;

// A body is the inside of a Lua function and has to return what it wants checked. The expected
// text covers the first returned value: a failing pcall returns false and a message, and such a
// case expects just "false". Nil and booleans are compared as words.
struct Case {
    const char* body;
    const char* expected;
};

}  // namespace

TEST_F(ShellScriptApiTest, ClassesAnswerUnderTheirNames) {
    // Several cases join results into one text. Int(2.5), Int('7') and Int(true) give 2, 7 and 1,
    // hence 271. 90061 seconds are one day (86400), one hour (3600) and 61 seconds, and the short
    // form drops the rest after the hours: 01D01H. Uid keeps the part after the last underscore
    // and GetFileExtName the part after the last dot, hence cz. EncryptBuff applied twice with the
    // same key gives the input back. Brackets around a value make an empty string visible; a nil
    // there would raise an error instead.
    const Case cases[] = {
        // Util: static functions with their forms; read-only variables.
        {"return ClientFramework.Util.md5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"local m, s = ClientFramework.Util.md5file('/no/such/file') return '[' .. m .. ']' .. s", "[]0"},
        {"return ClientFramework.Util.VersionCompare('1.2.3', '1.2', 3)", "1"},
        {"return ClientFramework.Util.ConvertSecondToString(90061, false)", "01D01H"},
        {"return ClientFramework.Util.Int(2.5) .. ClientFramework.Util.Int('7') .. "
         "ClientFramework.Util.Int(true)",
         "271"},
        {"return select(2, pcall(ClientFramework.Util.Int, {}))",
         "invalid arguments to method: ClientFramework.Util.Int"},
        {"return ClientFramework.Util.Uid('a_b_c') .. ClientFramework.Util.GetFileExtName('x.y.z')", "cz"},
        {"return ClientFramework.Util.EncryptBuff(ClientFramework.Util.EncryptBuff('ab', 7), 7)", "ab"},
        {"return ClientFramework.Util.DataPath:sub(-9)", "kelvoprj/"},
        {"return pcall(function() ClientFramework.Util.DataPath = 'x' end)", "false"},
        {"return ClientFramework.Util.NetAvailable", "true"},
        {"return tostring(ClientFramework.Util.New())", "ClientFramework.Util"},
        {"Game = {Add = function(a, b) return a + b, 'x' end}\n"
         "local r = ClientFramework.Util.CallMethod('Game', 'Add', 2, 3) return r[1] .. r[2]",
         "5x"},
        {"return ClientFramework.Util.CallMethod('Nobody', 'Home')", "nil"},
        {"local go = ZarvoEngine.SceneObject.New('P') local c = ZarvoEngine.SceneObject.New('C')\n"
         "c.transform:SetParent(go.transform, false)\n"
         "return ClientFramework.Util.Child(go, 'C') == c and ClientFramework.Util.Child(go.transform, 'C') "
         "== c",
         "true"},
        {"return ClientFramework.Util.GetNorrelNodePath(ClientFramework.Util.GetOrCreateObjByPath('R/S'))",
         "R/S"},
        {"return ClientFramework.Util.TouchObjectbyName(Vector2.New(1, 1), 'R')", "false"},
        // AppConst: constants read-only, settings read-write.
        {"return pcall(function() ClientFramework.AppConst.AppName = 'x' end)", "false"},
        {"return ClientFramework.AppConst.LuaBundleMode", "0"},
        // LuaHelper and the managers it reaches.
        {"return tostring(ClientFramework.LuaHelper.GetGameManager())",
         "GameManager (ClientFramework.GameManager)"},
        {"return ClientFramework.LuaHelper.GetGameManager() == ClientFramework.LuaHelper.GetGameManager()",
         "true"},
        {"return ClientFramework.LuaHelper.GetLuaManager():CallFunction('tostring', 5)", "5"},
        {"return ClientFramework.LuaHelper.GetMe().Id", "0"},
        {"return ClientFramework.LuaHelper.GetPlatform() .. ClientFramework.LuaHelper.GetPlatformFlag()",
         "3600002"},
        {"return ClientFramework.LuaHelper.FilterWord('abc') .. "
         "tostring(ClientFramework.LuaHelper.IsValidName('a'))",
         "abcfalse"},  // no word filter is loaded before the game scripts start: no name is valid
        {"return tostring(ClientFramework.LuaHelper.GetType('ClientFramework.DownloadManager'))",
         "DownloadManager"},
        {"return ClientFramework.LuaHelper.New", "nil"},
        // GameManager: its modules, clocks and class-wide variables.
        {"local gm = ClientFramework.LuaHelper.GetGameManager() return "
         "tostring(gm:GetGameModule('PoolModule'))",
         "GameModule"},
        {"local gm = ClientFramework.LuaHelper.GetGameManager() return pcall(gm.GetGameModule, gm, 'Nope')",
         "false"},
        {"local gm = ClientFramework.LuaHelper.GetGameManager() gm:SetTimeScale(0.5) return "
         "gm:GetTimeScale()",
         "0.5"},
        // A scale the clock refuses is not kept either.
        {"local gm = ClientFramework.LuaHelper.GetGameManager() gm:SetTimeScale(math.huge) return "
         "gm:GetTimeScale() .. ' ' .. ZarvoEngine.Time.timeScale",
         "0.5 0.5"},
        {"ClientFramework.GameManager.LoicFrameTime = 0.25 return ClientFramework.GameManager.LoicFrameTime",
         "0.25"},
        {"return ClientFramework.LuaHelper.GetGameManager():GetLogicFrame()", "0"},
        // Bases, modules, cool-down, enumerations.
        {"local m = GameModule.New() m:OnUpdate() m:OnScaledFixedUpdate(3) return tostring(m)", "GameModule"},
        {"DelayLuaFun.SetNow() return tostring(DelayLuaFun.IsInCountDown()) .. tostring(DelayLuaFun.New())",
         "trueDelayLuaFun"},
        {"return FloatType.NORMALWAITTING .. tostring(FloatType.IntToEnum(0) == FloatType.NETCONNECTING)",
         "1true"},
        {"local v = ZarvoEngine.SceneObject.New('V'):AddComponent('View') v:OnMessage(nil) return "
         "tostring(v)",
         "V (View)"},
        {"local h = ZarvoEngine.SceneObject.New('H'):AddComponent('HighLightHelper')\n"
         "local t = ZarvoEngine.SceneObject.New('T') h.highlight_obj = t return h.highlight_obj == t",
         "true"},
        // The package customisation: read-only names, the tips text read-write.
        {"local p = PackageCustomSystem.PackageCustomCfgMgr.GetInst() return '[' .. p.SplashCopyRight .. ']'",
         "[]"},
        {"local p = PackageCustomSystem.PackageCustomCfgMgr.GetInst()\n"
         "return pcall(function() p.SplashCopyRight = 'x' end)",
         "false"},
        {"local p = PackageCustomSystem.PackageCustomCfgMgr.GetInst() p.ageTipsInfo = 'tips' return "
         "p.ageTipsInfo",
         "tips"},
        {"return PackageCustomSystem.PackageCustomCfgMgr.GetInst():CheckIsReadLoadServerJson()", "false"},
    };
    // EXPECT does not end the test, so a failing case prints its Lua body and the remaining cases
    // still run.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
    // The native class variable must agree with what the scripts read, so the refused scale left
    // no trace on this side either. 0.5 is exact in binary, which makes a plain float comparison
    // correct.
    EXPECT_EQ(ClientFramework::GameManager::timeScale, 0.5f);
}

TEST_F(ShellScriptApiTest, DownloadsReportToTheScript) {
    // No web service runs here: the downloader's five requests fail (their pauses take 15 seconds
    // of real time), no box can ask (the message box service refuses), and the script learns it.
    struct NoBoxes : shell::MessageBoxPort {
        // False tells the caller that no box was shown, so no answer from a player will come.
        bool ShowMessageBox(const shell::MessageBoxRequest&) override { return false; }
    };
    // Set before the download starts, so the refusing service is in place when the requests have
    // failed.
    shell::Port<shell::MessageBoxPort>::Set(std::make_shared<NoBoxes>());
    // The global is set to 'waiting' ahead of the request in the same body, so the callback's
    // later write cannot be overwritten. The call itself returns 1 at once and the outcome arrives
    // through the callback.
    EXPECT_EQ(Run("got = 'waiting' return ClientFramework.LuaHelper.GetDownloadManager():HttpDownload("
                  "'http://files/', 'a.txt', function(text) got = tostring(text) end, 3)"),
              "1");
    // Ten frames of one second stay short of the 15 seconds of pauses, so the script must not have
    // heard anything yet.
    runtime.Frames(10, 1.0f);
    EXPECT_EQ(Eval("got"), "waiting");
    // Twenty seconds have now passed in total, which is beyond the pauses.
    runtime.Frames(10, 1.0f);
    // The callback received nil and stored its text. As the global held 'waiting' before, this
    // value can come only from the callback having run.
    EXPECT_EQ(Eval("got"), "nil");
}
