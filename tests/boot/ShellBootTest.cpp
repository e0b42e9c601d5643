/*
 * Boots the client inside the test process, with the real Lua manager and a few small scripts in a
 * temporary folder, and checks what the start-up leaves behind. A test that boots sets the
 * resource port first, then creates the game manager object and steps two frames, because the
 * managers start one frame after the start-up itself. Results are read back from the Lua state,
 * the manager facade, the captured log and native singletons. Those singletons outlive a test, so
 * they are reset between tests. The two asset table tests create no game manager and drive the
 * resource facade directly.
 */
#include <gtest/gtest.h>

#include "battle/audio/AudioManager.h"
#include "boot/ClientBoot.h"
#include "config/tables/ConfigSource.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Runtime.h"
#include "net/MsgDispatcher.h"
#include "net/ProtoCodec.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"
#include "net/protocol/MessageManager.h"
#include "resources/facade/ResourceManager.h"
#include "script/LuaFileSource.h"
#include "script/LuaManager.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"
#include "script/ui/PanelManager.h"
#include "shell/ManagerNames.h"
#include "shell/ShellPorts.h"
#include "shell/Util.h"
#include "shell/framework/Main.h"
#include "shell/framework/ManagerFacade.h"
#include "support/FakeResourceBundles.h"
#include "support/ShellState.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "ui/root/UIManager.h"

using ClientFramework::GameManager;

namespace {

// Answers at once that the resources are loaded, so the start-up can go on without a bundle system
// behind it.
struct LoadedResources : shell::ResourceManagerPort {
    bool ResourceLoadOk() override { return true; }
};

// The whole boot with the real Lua manager and a script set of the game's start files.
class ShellBoot : public ::testing::Test {
  protected:
    // The shell state is cleared before the binding and the services are installed, so that a test
    // does not begin with what an earlier one left. The scripts may be written after the file
    // source is installed, because they are first read once a test has created the game manager.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        boot::InstallScriptBinding();
        boot::InstallServices();
        // Two folders serve the scripts: the test's own temporary one, and the library folder of
        // the source tree, whose modules the test therefore need not write.
        LuaFileSource::Install(std::make_shared<FolderLuaFileSource>(
            std::vector<std::string>{scripts.Path(), std::string(CLIENT_SOURCE_DIR) + "/engine/lua/lib"}));
        // Main.lua creates the trace table that the other scripts append to, so it has to run
        // first; an append to a missing table would raise a Lua error. MODULE_GAMECLIENT is read
        // while the file loads, which records whether the global was set before any game script
        // ran. Main adds its entry when it is called, not when it is defined.
        scripts.Write("Main.lua",
                      "trace = {'Main.lua', tostring(MODULE_GAMECLIENT)}\n"
                      "function Main() trace[#trace + 1] = 'Main' end");
        scripts.Write("PreLoad.lua", "trace[#trace + 1] = 'PreLoad'");
        // OnInitOK leaves its mark when called and the last line leaves one when the file loads,
        // so the trace tells the two moments apart.
        scripts.Write("Base/Game_C.lua",
                      "Game = {OnInitOK = function() trace[#trace + 1] = 'OnInitOK' end,\n"
                      "        Clear = function() cleared = (cleared or 0) + 1 end}\n"
                      "trace[#trace + 1] = 'Game_C'");
        scripts.Write("Base/EventManager.lua", "trace[#trace + 1] = 'EventManager'");
    }
    // The scene objects go first, while the script source and the shell state they were started
    // with are still in place. The message manager, role controller and player session are
    // process-wide, so without their resets the next test would see this one's modules and player.
    void TearDown() override {
        runtime.DestroyAllRoots();
        LuaFileSource::Install(nullptr);
        testing_support::ResetShellState();
        MessageManager::ResetForTesting();
        RoleController::ResetForTesting();
        PlayerSession::ResetForTesting();
    }
    // Looks the manager up anew at each call, so the result follows the facade's registration and
    // is null until the start-up has registered it.
    LuaManager* Lua() { return GameFacade::Instance().LookupManager<LuaManager>(ManagerNames::LuaManager); }
    // Joins the entries inside Lua and fetches the text through the global __t. It needs an open
    // state in which Main.lua has already run. The text is copied into a std::string before the
    // pop, because Lua guarantees the pointer only while the value is on the stack.
    std::string Trace() {
        Lua()->DoString("__t = table.concat(trace, ',')");
        lua_State* L = Lua()->State()->L();
        lua_getglobal(L, "__t");
        std::string s = lua_tostring(L, -1);
        lua_pop(L, 1);
        return s;
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    TempFolder scripts;
};

}  // namespace

// Follows one full cycle: boot, reset, and a second start on the same game manager.
TEST_F(ShellBoot, TheGameScriptsStartInTheirOrderAndResetClosesThem) {
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<LoadedResources>());
    ClientFramework::Main::CreateGameManagerObj();
    runtime.Frame();  // Main starts: the start-up; the managers start next frame
    ASSERT_NE(Lua(), nullptr);
    runtime.Frame();
    ASSERT_TRUE(GameManager::initialize);
    // The first two entries come from loading Main.lua and the third from calling Main. OnInitOK
    // stands before EventManager, so the game's hook runs after Base/Game_C.lua is loaded but
    // before Base/EventManager.lua is.
    EXPECT_EQ(Trace(), "Main.lua,true,Main,PreLoad,Game_C,OnInitOK,EventManager");
    // The start-up registers the audio manager.
    EXPECT_NE(GameFacade::Instance().LookupManager<AudioManager>(ManagerNames::AudioMgr), nullptr);
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Warning, "no AudioManager is installed"));

    // The reset runs over several frames and ends with the state closed.
    auto* gm = GameFacade::Instance().LookupManager<GameManager>(ManagerNames::GameManager);
    // The reset is a routine and needs a component to run it; a separate object hosts it, apart
    // from the manager being reset.
    auto* runner = engine::SceneObject::Create("Runner")->Add<engine::Component>();
    engine::RoutineHandle reset = runner->StartRoutine(gm->Reset());
    // The exact length is left open: still running after two frames and finished after six is
    // enough.
    runtime.Frames(2);
    EXPECT_TRUE(reset.Running());
    runtime.Frames(4);
    EXPECT_FALSE(reset.Running());
    EXPECT_FALSE(GameManager::initialize);
    // The Lua manager stays registered but holds no state, so Trace cannot be used until the next
    // start has opened one.
    EXPECT_EQ(Lua()->State(), nullptr);

    // The next Init starts them again in a fresh state, one frame after the resource base.
    gm->Init();
    EXPECT_EQ(engine::TweenDefaults::Get().ease, engine::Ease::Linear);  // the game's tween defaults
    runtime.Frame();
    ASSERT_TRUE(GameManager::initialize);
    // Main.lua builds a new trace table, so the same list with nothing doubled shows that the
    // whole script set ran again from its beginning.
    EXPECT_EQ(Trace(), "Main.lua,true,Main,PreLoad,Game_C,OnInitOK,EventManager");
}

// The game manager's start loads the word filter from the content's "normal" tables through the
// resource facade, and the scripts' name and word checks answer from them.
TEST_F(ShellBoot, TheScriptsCheckWordsAndNamesAgainstTheContentsTables) {
    // The config source is cleared before the services are installed a second time, so no reader
    // set earlier stays in use.
    SetConfigSource(nullptr);
    boot::InstallServices();
    auto bundles = std::make_shared<FakeResourceBundles>();
    // Puts the real content tables under the names the facade asks for: BadWords becomes
    // Config/normal/BadWords.json, with the bytes of BadWords.json.bytes. Both files must exist in
    // the source tree, since the read result is dereferenced directly.
    for (const char* table : {"BadWords", "CodeRanges"})
        bundles->files[std::string("Config/normal/") + table + ".json"] = *engine::files::ReadBytes(
            std::string(CLIENT_SOURCE_DIR) + "/content/lua_config_normal.vbdl/" + table + ".json.bytes");
    ResourceBundles::Set(bundles);
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<LoadedResources>());
    ClientFramework::Main::CreateGameManagerObj();
    runtime.Frames(2);
    ASSERT_TRUE(GameManager::initialize);
    Lua()->DoString(
        "local H = ClientFramework.LuaHelper\n"
        "local r = {}\n"
        "for _, name in ipairs({'Rin_07', '小明', 'Rin!', 'Rin Ko', 'idiotic', '笨蛋王'}) do\n"
        "  r[#r + 1] = name .. '=' .. tostring(H.IsValidName(name))\n"
        "end\n"
        "r[#r + 1] = tostring(H.HasFilterWord('what a cheater')) .. tostring(H.HasFilterWord('a fair "
        "game'))\n"
        "r[#r + 1] = H.FilterWord('no 外挂 here') .. '|' .. H.FilterWord('idiot', '#')\n"
        "__t = table.concat(r, ',')");
    lua_State* L = Lua()->State()->L();
    lua_getglobal(L, "__t");
    // lua_tostring gives null when __t is not a string or number, for example after a script
    // error. The empty text then fails the comparison below, where building a std::string from
    // null would be undefined.
    const std::string answers = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    // Letters, digits, underscores and Chinese characters pass as a name, while '!' and a space do
    // not. 'idiotic' fails because it contains a listed word. The mask counts characters, not
    // bytes: 外挂 is six bytes in UTF-8 but becomes two asterisks, and 'idiot' with '#' as the mask
    // becomes five.
    EXPECT_EQ(answers,
              "Rin_07=true,小明=true,Rin!=false,Rin Ko=false,idiotic=false,笨蛋王=false,truefalse,no ** "
              "here|#####");
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "[SensitiveWordFilter]"));

    // The bundles, the facade's class state and the config source were changed by this test, so it
    // puts them back before the next one runs.
    ResourceBundles::Set(nullptr);
    ClientFramework::ResourceManager::ResetClassState();
    SetConfigSource(nullptr);
}

// The started client's tick timers count logic frames (one every 0.05 s) and call the scripts'
// timer callback when a registered point comes due.
TEST_F(ShellBoot, TheScriptTimersCountLogicFramesAndCallBackTheScripts) {
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<LoadedResources>());
    ClientFramework::Main::CreateGameManagerObj();
    runtime.Frames(2);
    ASSERT_TRUE(GameManager::initialize);
    auto* gm = GameFacade::Instance().LookupManager<GameManager>(ManagerNames::GameManager);
    ASSERT_NE(gm, nullptr);
    // The callback notes just the scalable flag, which tells the two timers apart: true for the
    // scalable one, false for the normal one.
    Lua()->DoString(
        "local H = ClientFramework.LuaHelper\n"
        "heard = {}\n"
        "H.RegesiterTimerCallBack(function(frame, scalable) heard[#heard + 1] = tostring(scalable) end)\n"
        "H.RegisterNormalTimePoint(4)\n"
        "H.RegisterScalableTimePoint(2)");
    // The start-up frames may already have moved the counters, so the test measures the difference
    // from here.
    const int32_t normal = gm->GetLogicFrame(), battle = gm->GetBattleLogicFrame();
    // Ten frames of 0.05 s make 0.5 s, or ten logic frames. The tolerance of one allows for a
    // remainder carried over from the start-up and for rounding in the summed time.
    runtime.Frames(10, 0.05f);
    EXPECT_NEAR(gm->GetLogicFrame() - normal, 10, 1);
    EXPECT_NEAR(gm->GetBattleLogicFrame() - battle, 10, 1);
    Lua()->DoString("__t = table.concat(heard, ',')");
    lua_State* L = Lua()->State()->L();
    lua_getglobal(L, "__t");
    // The scalable point 2 comes due before the normal point 4, so true is heard first. Ten frames
    // pass both points, and each has called back once.
    EXPECT_STREQ(lua_tostring(L, -1), "true,false");
    lua_pop(L, 1);
}

TEST_F(ShellBoot, TheMessageModuleAndTheRoleControllerAreGameModulesAndTheHandlersFillThePlayer) {
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<LoadedResources>());
    ClientFramework::Main::CreateGameManagerObj();
    runtime.Frames(2);
    auto* gm = GameFacade::Instance().LookupManager<GameManager>(ManagerNames::GameManager);
    ASSERT_NE(gm, nullptr);
    // The pointers are compared, so the game manager must hold the very singletons that native
    // code uses and not second instances.
    EXPECT_EQ(gm->FindGameModule("MessageManager"), MessageManager::GetInstance());
    EXPECT_EQ(gm->FindGameModule("RoleController"), RoleController::Instance());
    ASSERT_NE(MsgDispatcher::Find(102), nullptr) << "the module's start created the handlers";

    MsgPlayerInfoSync info;
    info.set_id(31);
    info.set_nickname("Rin");
    // The message goes in as serialised bytes, so the handler's decoding is covered as well as the
    // copying into the player session.
    MsgDispatcher::Dispatch(MsgId::PlayerInfoSync, ProtoCodec::Serialize(info).value());
    EXPECT_EQ(PlayerSession::Instance().Id, 31u);
    EXPECT_EQ(PlayerSession::Instance().NickName, "Rin");
}
namespace {

// The shell's accessors and the panel manager reach the UI root that the UI manager builds.
TEST_F(ShellBoot, TheShellAndThePanelsReachTheUiRoot) {
    UIManager::ResetClassState();
    ClientFramework::PanelManager::ResetForTesting();
    // The camera is asked for before GetInst is called, so the accessor itself has to get the UI
    // root built after the class state was reset.
    engine::Object* camera = Util::GetUICamera();
    UIManager* manager = UIManager::GetInst();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(camera, static_cast<engine::Object*>(manager->UICamera()));
    // Comes after the comparison to rule out a match of two null pointers.
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(ClientFramework::PanelManager::Parent(), &manager->GetTransform());

    // A failed asset lookup is followed by the script call stack, as a warning.
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<LoadedResources>());
    ClientFramework::Main::CreateGameManagerObj();
    // The game scripts have to be up for the next check, because the call stack in the warning is
    // taken from the Lua state.
    runtime.Frames(2);
    ASSERT_NE(Lua()->State(), nullptr);
    logs.Clear();
    // The kinds run from 0 to 4, so 5 is the first value past the end. The log was cleared just
    // before, so both messages must come from this lookup.
    EXPECT_EQ(manager->GetUIConfig(5, 1), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "【Sprite表】传入了非法类型：`5`"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "stack traceback"));
    UIManager::ResetClassState();
}

// When the bundle system is ready the facade has the UI root read its five asset tables through
// the facade's configuration reader, before the callers that waited for it hear of it.
TEST_F(ShellBoot, TheResourceFacadeReadsTheUiAssetTablesWhenReady) {
    UIManager::ResetClassState();
    SetConfigSource(nullptr);
    boot::InstallServices();
    auto bundles = std::make_shared<FakeResourceBundles>();
    // The position in this array is the kind number that the UI manager's lookups take.
    const char* kinds[] = {"Head", "Icon", "Skill", "UI", "Review"};
    // Gives each kind a header row and one data row with an id of its own. Kind 4, for example,
    // becomes ABFileConfigReview.json with the row 14, ab, Review, so a table filed under the
    // wrong kind would not answer for its id.
    for (int kind = 0; kind < 5; ++kind)
        bundles->files[std::string("Config/client/ABFileConfig") + kinds[kind] + ".json"] =
            "[[\"id\",\"ab_name\",\"asset_name\"],[" + std::to_string(10 + kind) + ",\"ab\",\"" +
            kinds[kind] + "\"]]";
    ResourceBundles::Set(bundles);
    UIManager* manager = UIManager::GetInst();
    ASSERT_NE(manager, nullptr);
    auto* facade = ClientFramework::ResourceManager::GetInst();
    std::string heardFirst;
    // The lookup happens inside the callback, so it sees what had been read at the moment the
    // waiting caller was told.
    facade->LoadResource([&] { heardFirst = manager->GetUIConfigName(4, 14); });
    EXPECT_EQ(manager->GetUIConfigName(0, 10), "") << "nothing read before the bundle system is ready";
    // Plays the bundle system becoming ready; the table reading and the waiting callback both run
    // within this call.
    bundles->startDone();
    EXPECT_EQ(heardFirst, "Review");
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(manager->GetUIConfigName(kind, 10 + kind), kinds[kind]) << kinds[kind];

    ResourceBundles::Set(nullptr);
    ClientFramework::ResourceManager::ResetClassState();
    SetConfigSource(nullptr);
    UIManager::ResetClassState();
}

// A damaged table stops the reading there with its error, and the start-up still goes on: the
// callers that waited hear that the resources are ready.
TEST_F(ShellBoot, ADamagedUiAssetTableDoesNotStallTheStartUp) {
    UIManager::ResetClassState();
    SetConfigSource(nullptr);
    boot::InstallServices();
    auto bundles = std::make_shared<FakeResourceBundles>();
    bundles->files["Config/client/ABFileConfigHead.json"] =
        R"([["id","ab_name","asset_name"],[1,"ab","h1"]])";
    // The damage is the id 2 given to two rows; the JSON itself is well formed.
    bundles->files["Config/client/ABFileConfigIcon.json"] =
        R"([["id","ab_name","asset_name"],[2,"ab","i2"],[2,"ab","i3"]])";
    // This table is sound and would answer u4 for kind 3, so an empty answer below shows that the
    // reading stopped at the icons.
    bundles->files["Config/client/ABFileConfigUI.json"] = R"([["id","ab_name","asset_name"],[4,"ab","u4"]])";
    ResourceBundles::Set(bundles);
    UIManager* manager = UIManager::GetInst();
    ASSERT_NE(manager, nullptr);
    auto* facade = ClientFramework::ResourceManager::GetInst();
    bool heard = false;
    facade->LoadResource([&] { heard = true; });
    bundles->startDone();
    EXPECT_TRUE(heard);
    EXPECT_TRUE(facade->ResourceLoadOk);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "解析client/ABFileConfigIcon出错"));
    // What was read before the damaged table is kept.
    EXPECT_EQ(manager->GetUIConfigName(0, 1), "h1");
    EXPECT_EQ(manager->GetUIConfigName(3, 4), "") << "the tables after the damaged one are not read";

    ResourceBundles::Set(nullptr);
    ClientFramework::ResourceManager::ResetClassState();
    SetConfigSource(nullptr);
    UIManager::ResetClassState();
}

}  // namespace
