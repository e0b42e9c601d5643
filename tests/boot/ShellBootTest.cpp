#include <gtest/gtest.h>

#include "boot/ClientBoot.h"
#include "engine/render/Camera.h"
#include "engine/world/Runtime.h"
#include "script/LuaFileSource.h"
#include "script/LuaManager.h"
#include "script/ui/PanelManager.h"
#include "shell/ManagerNames.h"
#include "shell/Util.h"
#include "shell/framework/Main.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/ports/ResourcePorts.h"
#include "support/ShellState.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "ui/root/UIManager.h"

using ClientFramework::GameManager;

namespace {

struct LoadedResources : shell::ResourceManagerPort {
    bool ResourceLoadOk() override { return true; }
};

// The whole boot with the real Lua manager and a script set of the game's start files.
class ShellBoot : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        boot::InstallScriptBinding();
        boot::InstallShellServices();
        LuaFileSource::Install(std::make_shared<FolderLuaFileSource>(
            std::vector<std::string>{scripts.Path(), std::string(CLIENT_SOURCE_DIR) + "/engine/lua/lib"}));
        scripts.Write("Main.lua",
                      "trace = {'Main.lua', tostring(MODULE_GAMECLIENT)}\n"
                      "function Main() trace[#trace + 1] = 'Main' end");
        scripts.Write("PreLoad.lua", "trace[#trace + 1] = 'PreLoad'");
        scripts.Write("Base/Game_C.lua",
                      "Game = {OnInitOK = function() trace[#trace + 1] = 'OnInitOK' end,\n"
                      "        Clear = function() cleared = (cleared or 0) + 1 end}\n"
                      "trace[#trace + 1] = 'Game_C'");
        scripts.Write("Base/EventManager.lua", "trace[#trace + 1] = 'EventManager'");
    }
    void TearDown() override {
        for (engine::Scene* scene : runtime.LoadedScenes()) {
            auto roots = scene->Roots();
            for (engine::SceneObject* root : roots)
                runtime.DestroyNow(root);
        }
        LuaFileSource::Install(nullptr);
        testing_support::ResetShellState();
    }
    LuaManager* Lua() { return GameFacade::Instance().LookupManager<LuaManager>(ManagerNames::LuaManager); }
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

TEST_F(ShellBoot, TheGameScriptsStartInTheirOrderAndResetClosesThem) {
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<LoadedResources>());
    ClientFramework::Main::CreateGameManagerObj();
    runtime.Frame();  // Main starts: the start-up; the managers start next frame
    ASSERT_NE(Lua(), nullptr);
    runtime.Frame();
    ASSERT_TRUE(GameManager::initialize);
    EXPECT_EQ(Trace(), "Main.lua,true,Main,PreLoad,Game_C,OnInitOK,EventManager");

    // The reset runs over several frames and ends with the state closed.
    auto* gm = GameFacade::Instance().LookupManager<GameManager>(ManagerNames::GameManager);
    auto* runner = engine::SceneObject::Create("Runner")->Add<engine::Component>();
    engine::RoutineHandle reset = runner->StartRoutine(gm->Reset());
    runtime.Frames(2);
    EXPECT_TRUE(reset.Running());
    runtime.Frames(4);
    EXPECT_FALSE(reset.Running());
    EXPECT_FALSE(GameManager::initialize);
    EXPECT_EQ(Lua()->State(), nullptr);

    // The next Init starts them again in a fresh state, one frame after the resource base.
    gm->Init();
    runtime.Frame();
    ASSERT_TRUE(GameManager::initialize);
    EXPECT_EQ(Trace(), "Main.lua,true,Main,PreLoad,Game_C,OnInitOK,EventManager");
}

namespace {

// The shell's accessors and the panel manager reach the UI root that the UI manager builds.
TEST_F(ShellBoot, TheShellAndThePanelsReachTheUiRoot) {
    UIManager::ResetClassState();
    ClientFramework::PanelManager::ResetForTesting();
    engine::Object* camera = Util::GetUICamera();
    UIManager* manager = UIManager::GetInst();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(camera, static_cast<engine::Object*>(manager->UICamera()));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(ClientFramework::PanelManager::Parent(), &manager->GetTransform());

    // A failed asset lookup is followed by the script call stack, as a warning.
    shell::Port<shell::ResourceManagerPort>::Set(std::make_shared<LoadedResources>());
    ClientFramework::Main::CreateGameManagerObj();
    runtime.Frames(2);
    ASSERT_NE(Lua()->State(), nullptr);
    logs.Clear();
    EXPECT_EQ(manager->GetUIConfig(5, 1), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "【Sprite表】传入了非法类型：`5`"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "stack traceback"));
    UIManager::ResetClassState();
}

}  // namespace
