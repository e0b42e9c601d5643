/*
 * Runs the script manager through its life: start, calls from both sides, the profiler, closing
 * and starting again. InitStart runs the boot text, then Main.lua, then the script's Main
 * function, and attaches the looper last, which passes frames on to the scripts. The tests write
 * Main.lua before InitStart, drive time with runtime.Frames and read script globals back as text
 * with Eval. With no state, some operations quietly do nothing and others throw, and the tests fix
 * which is which.
 */
#include "engine/bridge/LuaLooper.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/ScriptReader.h"
#include "engine/world/AsyncOp.h"
#include "shell/AppConst.h"
#include "shell/Util.h"
#include "support/ScriptFixture.h"

using engine::LogLevel;
using engine::lua::LuaValue;
using engine::lua::ScriptError;

namespace {

class LuaManagerTest : public ScriptFixture {};

TEST_F(LuaManagerTest, InitStartRunsBootTextMainAndAttachesTheLooper) {
    WriteMain(
        "seenGm = GM_GAMECLIENT\n"
        "seenVersion = VERSION_2_0_7_OR_NEWER\n"
        "function Main() mainRan = true end\n");
    // The two "seen" globals are set while the chunk itself runs, so they prove that the boot text
    // ran before Main.lua. mainRan proves that Main was called after it.
    manager->InitStart();
    EXPECT_EQ(Eval("mainRan"), "true");
    EXPECT_EQ(Eval("seenGm"), "false");
    EXPECT_EQ(Eval("seenVersion"), "true");
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Current Version: VERSION_2_0_6_OR_NEWER"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Register lua type cost time: "));
    ASSERT_NE(manager->Looper(), nullptr);
    EXPECT_EQ(manager->Looper(), app->Get<engine::lua::LuaLooper>());
    // The writable data root's "lua" folder is a search directory of the state.
    const auto& paths = engine::lua::ScriptReader::Instance().SearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), Util::DataPath() + "lua"), paths.end());
    // The binder's tree: the manager itself, the engine module and the base library's constructors.
    EXPECT_EQ(Eval("type(ClientFramework.LuaManager.DoFile)"), "function");
    EXPECT_EQ(Eval("type(ZarvoEngine.SceneObject)"), "table");
    EXPECT_EQ(Eval("ZarvoEngine.Vector3 == Vector3"), "true");
    EXPECT_EQ(Eval("type(System.Comparison_string)"), "function");
}

TEST_F(LuaManagerTest, AppConstSurface) {
    WriteMain("function Main() end");
    manager->InitStart();
    EXPECT_EQ(Eval("ClientFramework.AppConst.ExtName"), ".vbdl");
    EXPECT_EQ(Eval("ClientFramework.AppConst.LuaBundleMode"), "0");
    EXPECT_EQ(Eval("ClientFramework.AppConst.Offline"), "2");
    // Assigning this constant from a script raises an error, which pcall turns into false. The
    // next line confirms that the C++ value is what scripts still read.
    EXPECT_EQ(Eval("pcall(function() ClientFramework.AppConst.AppName = 'x' end)"), "false");
    EXPECT_EQ(Eval("ClientFramework.AppConst.AppName"), ClientFramework::AppConst::AppName);
    // The script's number is cut to an integer, not rounded: 8123.9 becomes 8123. The field is
    // static and outlives the test, so it is put back to 0 afterwards.
    manager->DoString("ClientFramework.AppConst.SocketPort = 8123.9");
    EXPECT_EQ(ClientFramework::AppConst::SocketPort, 8123);
    ClientFramework::AppConst::SocketPort = 0;
    EXPECT_EQ(Eval("ClientFramework.AppConst.New().ExtName"), ".vbdl");
    EXPECT_EQ(Eval("tostring(ClientFramework.AppConst.New())"), "ClientFramework.AppConst");
}

TEST_F(LuaManagerTest, JsonModulesNeedNoFile) {
    WriteMain(
        "function Main()\n"
        "  local cjson = require 'cjson'\n"
        "  local safe = require 'cjson.safe'\n"
        "  encoded = cjson.encode({1, 2})\n"
        "  decoded = safe.decode('{bad')\n"
        "  lpegVersion = type(require('lpeg').version)\n"
        "  bitOr = bit.bor(1, 2)\n"
        "  socketType = type(require('socket.core'))\n"
        "  pbType = type(require('pb'))\n"
        "  protobufType = type(require('protobuf.c'))\n"
        "end\n");
    manager->InitStart();
    EXPECT_EQ(Eval("encoded"), "[1,2]");
    // cjson.safe reports malformed text by returning nil. A raised error would have ended Main,
    // and InitStart would have thrown.
    EXPECT_EQ(Eval("decoded"), "nil");
    EXPECT_EQ(Eval("lpegVersion"), "function");
    EXPECT_EQ(Eval("bitOr"), "3");
    EXPECT_EQ(Eval("socketType"), "table");
    EXPECT_EQ(Eval("pbType"), "table");
    EXPECT_EQ(Eval("protobufType"), "table");
}

TEST_F(LuaManagerTest, WithoutAStateNothingRunsOrOperationsFail) {
    // The chunk would raise if it ran, so returning normally shows it was dropped. These four
    // calls tolerate a manager that has no state; the four below throw instead.
    manager->DoString("error('must not run')");
    EXPECT_FALSE(manager->CallFunction("print").has_value());
    manager->DetachProfiler();
    manager->Close();
    EXPECT_THROW(manager->DoFile("Main.lua"), engine::Error);
    EXPECT_THROW(manager->Require("x"), engine::Error);
    EXPECT_THROW(manager->LuaGC(), engine::Error);
    EXPECT_THROW(manager->AttachProfiler(), engine::Error);

    WriteMain("function Main() end");
    manager->InitStart();
    // Closing after a real start must bring back the same quiet behaviour, with the state and the
    // loader both gone and no error logged along the way.
    manager->Close();
    manager->DoString("error('must not run')");
    EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Exception), 0u);
    EXPECT_EQ(manager->State(), nullptr);
    EXPECT_EQ(manager->ScriptLoader(), nullptr);
}

TEST_F(LuaManagerTest, CallFunctionReachesDottedNamesAndLogsErrors) {
    WriteMain(
        "Game = {}\n"
        "function Game.Clear(a, b) cleared = true; return a + b, 'done' end\n"
        "function Fails() error('bad call') end\n"
        "function Main() end\n");
    manager->InitStart();
    // Results come back in order, and a Lua function may return several: 2 + 3 gives 5, followed
    // by "done".
    auto results = manager->CallFunction("Game.Clear", {LuaValue(2.0), LuaValue(3.0)});
    ASSERT_TRUE(results.has_value());
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ(std::get<double>((*results)[0]), 5.0);
    EXPECT_EQ(std::get<std::string>((*results)[1]), "done");
    EXPECT_EQ(Eval("cleared"), "true");
    // A missing function, a missing table on the way to it and a function that raises all give an
    // empty optional, so the caller can't tell them apart by the result. The raised error is found
    // in the log instead.
    EXPECT_FALSE(manager->CallFunction("Game.Missing").has_value());
    EXPECT_FALSE(manager->CallFunction("NoSuch.Table.Fn").has_value());
    EXPECT_FALSE(manager->CallFunction("Fails").has_value());
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "bad call"));
}

TEST_F(LuaManagerTest, ScriptErrorsReachTheCaller) {
    WriteMain("function Main() end");
    manager->InitStart();
    // DoString, DoFile and Require pass errors on to the C++ caller, unlike CallFunction, which
    // logs them. The Battle_GS name is one the loader refuses by its suffix.
    EXPECT_THROW(manager->DoString("error('chunk failed')"), ScriptError);
    EXPECT_THROW(manager->DoFile("Missing"), ScriptError);
    EXPECT_THROW(manager->Require("Battle_GS"), ScriptError);
    try {
        manager->DoString("local x = nil; x.y = 1");
    } catch (const ScriptError& e) {
        // Text run by DoString appears in messages under the chunk name "LuaState", and the
        // traceback is part of the message itself.
        EXPECT_NE(std::string(e.what()).find("[string \"LuaState\"]"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("stack traceback"), std::string::npos);
    }
    scripts.Write("Base/Game_C.lua", "gameC = 'loaded'");
    manager->DoFile("Base/Game_C");
    EXPECT_EQ(Eval("gameC"), "loaded");
}

TEST_F(LuaManagerTest, MainErrorsStopTheStartBeforeTheLooper) {
    WriteMain("x = 1");  // no Main
    EXPECT_THROW(manager->InitStart(), engine::Error);
    // The looper is attached after Main has returned, so a start that fails earlier leaves none on
    // the object. The second InitStart shows that a failed start can be followed by another.
    EXPECT_EQ(app->Get<engine::lua::LuaLooper>(), nullptr);
    WriteMain("function Main() error('main failed') end");
    EXPECT_THROW(manager->InitStart(), ScriptError);
    EXPECT_EQ(app->Get<engine::lua::LuaLooper>(), nullptr);
}

TEST_F(LuaManagerTest, ProfilerAttachAndDetachCounts) {
    WriteMain("function Main() end");
    manager->InitStart();
    manager->DetachProfiler();  // nothing attached: nothing happens
    manager->AttachProfiler();
    // Attaching while already attached is ignored, which keeps the start count at 1.
    manager->AttachProfiler();
    EXPECT_EQ(Eval("require('Engine.Profiler').starts"), "1");
    manager->DetachProfiler();
    EXPECT_EQ(Eval("require('Engine.Profiler').stops"), "1");
    // Detaching drops the manager's hold on the module. The module itself stays loaded in the
    // state, so its counter goes on from 1 to 2 at the next attach.
    EXPECT_TRUE(manager->ProfilerModule() == nullptr);
    manager->AttachProfiler();
    EXPECT_EQ(Eval("require('Engine.Profiler').starts"), "2");
    manager->DetachProfiler();
}

TEST_F(LuaManagerTest, CloseAndRestartGivesANewStateAndReusesTheLooper) {
    WriteMain(
        "ticks = 0\n"
        "function Main() UpdateBeat:Add(function() ticks = ticks + 1 end) end\n");
    manager->InitStart();
    runtime.Frames(3);
    EXPECT_EQ(Eval("ticks"), "3");
    auto* looper = manager->Looper();
    engine::lua::LuaState* first = manager->State();
    LuaLoader* firstLoader = manager->ScriptLoader();
    (void)firstLoader;
    // Keeps a script function across Close. The reference must turn null together with the state,
    // or its holder would reach into a state that no longer exists.
    auto held = manager->State()->GetFunction("Main");
    manager->Close();
    EXPECT_TRUE(held == nullptr);
    EXPECT_EQ(manager->Looper(), nullptr);
    runtime.Frames(2);  // the looper stays on the object and fires nothing
    EXPECT_EQ(app->Get<engine::lua::LuaLooper>(), looper);
    manager->InitStart();
    EXPECT_NE(manager->State(), nullptr);
    (void)first;
    EXPECT_EQ(manager->Looper(), looper);
    // The new state ran Main.lua again, so the counter starts over at 0 instead of staying at 3.
    // One frame then adds exactly 1, so the first state's update handler is no longer called.
    EXPECT_EQ(Eval("ticks"), "0");
    runtime.Frames(1);
    EXPECT_EQ(Eval("ticks"), "1");
    // A second Bind logged a second timing line.
    size_t timing = 0;
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    for (const auto& e : logs.Entries())
        if (e.text.rfind("Register lua type cost time: ", 0) == 0) ++timing;
    EXPECT_EQ(timing, 2u);
}

TEST_F(LuaManagerTest, ScriptThreadsWaitOnTheFrameLoop) {
    WriteMain(
        "log = {}\n"
        "function Main()\n"
        "  co = coroutine.start(function()\n"
        "    log[#log + 1] = 'start'\n"
        "    coroutine.step()\n"
        "    log[#log + 1] = 'frame ' .. Time.frameCount\n"
        "    coroutine.wait(0.1)\n"
        "    log[#log + 1] = 'waited'\n"
        "    coroutine.waitforfixedupdate()\n"
        "    log[#log + 1] = 'fixed'\n"
        "    coroutine.waitforendofframe()\n"
        "    log[#log + 1] = 'end'\n"
        "  end)\n"
        "  stopped = coroutine.start(function() coroutine.wait(0.01); log[#log + 1] = 'never' end)\n"
        "  coroutine.stop(stopped)\n"
        "end\n"
        "Time = ZarvoEngine.Time\n");
    // The whole chunk, with its last line that sets Time, runs before Main is called.
    // coroutine.start runs a thread at once up to its first wait, so "start" is logged before any
    // frame has passed. The second thread is stopped during its wait and must never log.
    manager->InitStart();
    EXPECT_EQ(Eval("table.concat(log, ',')"), "start");
    runtime.Frame(0.02f);
    EXPECT_EQ(Eval("table.concat(log, ',')"), "start,frame 1");
    // The 0.1 second wait began in frame 1. Four frames of 0.02 add 0.08, too little, so the log
    // still holds two entries; two more bring it to 0.12 and the thread goes on.
    runtime.Frames(4, 0.02f);
    EXPECT_EQ(Eval("#log"), "2");
    runtime.Frames(2, 0.02f);
    EXPECT_EQ(Eval("log[3]"), "waited");
    runtime.Frames(2, 0.02f);
    EXPECT_EQ(Eval("table.concat(log, ',')"), "start,frame 1,waited,fixed,end");
}

TEST_F(LuaManagerTest, ScriptsSeeTheManagerAndItsErrors) {
    WriteMain("function Main() end");
    manager->InitStart();
    lua_State* L = manager->State()->L();
    // Hands the C++ manager to the scripts as a global, so that they can call its methods with a
    // colon.
    engine::lua::Push(L, manager);
    lua_setglobal(L, "mgr");
    scripts.Write("Extra.lua", "extra = 42");
    manager->DoString("mgr:DoFile('Extra')");
    EXPECT_EQ(Eval("extra"), "42");
    // The dot call passes mgr as the only argument, so the file name is missing and no overload
    // fits. select(2, ...) skips pcall's false and takes the message.
    EXPECT_EQ(Eval("select(2, pcall(mgr.DoFile, mgr))"), "no overload for method takes '1' arguments");
    EXPECT_EQ(Eval("mgr:CallFunction('math.max', 3, 9)"), "9");
    EXPECT_EQ(Eval("tostring(mgr)"), "GameManager (ClientFramework.LuaManager)");
    // Closing from a script waits until the script has returned (the state it runs in stays valid).
    manager->DoString("mgr:Close(); stillRunning = true");
    EXPECT_EQ(Eval("stillRunning"), "true");
    // The close asked for by the script is carried out by the frame loop, so frames must run
    // before the state is gone.
    runtime.Frames(2);
    EXPECT_EQ(manager->State(), nullptr);
}

}  // namespace

namespace {

TEST_F(LuaManagerTest, BaseLibraryDelegatesAndOperationWaits) {
    WriteMain("function Main() end");
    manager->InitStart();
    lua_State* L = manager->State()->L();
    manager->DoString("cmp = System.Comparison_string(function(a, b) return 1.0 end)");
    lua_getglobal(L, "cmp");
    // The Lua function returns the number 1.0, and the delegate's signature turns it into the int
    // 1. The delegate is called after its value has left the stack, so it must not depend on that
    // stack slot.
    auto cmp = engine::lua::ToDelegate<int(std::string, std::string)>(L, -1);
    lua_pop(L, 1);
    EXPECT_EQ(cmp("a", "b"), 1);

    auto op = std::make_shared<engine::AsyncOp>();
    // The script and the test share ownership of the operation, so the test can complete it while
    // the script thread waits on it.
    engine::lua::PushOwned(L, op);
    lua_setglobal(L, "op");
    manager->DoString("coroutine.start(function() coroutine.waitforasyncop(op); opDone = op.isDone end)");
    runtime.Frames(2);
    // Frames alone don't end the wait. The thread goes on only in a frame after Complete, so the
    // global is still unset here.
    EXPECT_EQ(Eval("opDone"), "nil");
    op->Complete();
    runtime.Frames(1);
    EXPECT_EQ(Eval("opDone"), "true");
}

}  // namespace

TEST_F(LuaManagerTest, EngineMembersCalledOnNilRaiseInsteadOfCrashing) {
    WriteMain("function Main() end");
    manager->InitStart();
    // The calls use a dot with nil in the place of the object. Each must raise a Lua error that
    // pcall can catch, before the nil is used as an engine object.
    for (const char* call :
         {"ZarvoEngine.SceneObject.AddComponent(nil, 'x')", "ZarvoEngine.SceneObject.GetComponent(nil, 'x')",
          "ZarvoEngine.SceneObject.CompareTag(nil, 'x')", "ZarvoEngine.Component.GetComponent(nil, 'x')",
          "ZarvoEngine.Transform.Find(nil, 'a')", "ZarvoEngine.Transform.SetParent(nil, nil)",
          "ZarvoEngine.Transform.GetChild(nil, 0)", "ZarvoEngine.SceneObject.SetActive(nil, true)"}) {
        std::string result = Eval("select(2, pcall(function() " + std::string(call) + " end))");
        EXPECT_NE(result.find("on a nil value"), std::string::npos) << call << ": " << result;
    }
}
