#pragma once
// A client composed as the program composes it, made afresh for each input (so a finding replays
// alone): every library's component types and service slots, a Lua state with the binder's
// classes and the game manager's modules, and bundles whose templates, tables and scripts the
// target fills. Link the composition layer (// fuzz-libs: boot).
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "boot/ClientBoot.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "resources/ResourceBundles.h"
#include "script/LuaFileSource.h"
#include "script/LuaManager.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "support/FakeResourceBundles.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

namespace fuzz {

// Scripts by name from memory, then the layer's base library from the source tree.
class MemoryScripts : public LuaFileSource {
  public:
    std::optional<std::string> LoadLuaFile(const std::string& name) override {
        if (auto it = files.find(name); it != files.end()) return it->second;
        return library_.LoadLuaFile(name);
    }
    std::map<std::string, std::string> files{{"Main.lua", "function Main() end"}};

  private:
    FolderLuaFileSource library_{{std::string(CLIENT_SOURCE_DIR) + "/engine/lua/lib"}};
};

class Client {
  public:
    // One rendered frame of the game manager's pace.
    static float Tick() { return ClientFramework::GameManager::ExecuteFrameTime; }

    Client() {
        testing_support::ResetShellState();
        engine::Log::SetConsoleEnabled(std::getenv("FUZZ_LOG") != nullptr);
        boot::InstallScriptBinding();
        LuaFileSource::Install(scripts);
        ResourceBundles::Set(bundles);
        app = engine::SceneObject::Create("GameManager");
        manager = app->Add<LuaManager>();
        boot::InstallServices();
        boot::RegisterComponentTypes();
        GameFacade::Instance().StartUp();
        manager->InitStart();
        runtime.Frame(Tick());  // the game manager's first frame
    }
    ~Client() {
        manager->Close();
        LuaFileSource::Install(nullptr);
        runtime.DestroyAllRoots();
        ResourceBundles::Set(nullptr);
        testing_support::ResetShellState();
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // A chunk of script; its errors are results of the input, not failures of the target.
    bool Run(const std::string& chunk) {
        try {
            manager->DoString(chunk);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    testing_support::TestRuntime runtime;
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    std::shared_ptr<MemoryScripts> scripts = std::make_shared<MemoryScripts>();
    engine::SceneObject* app = nullptr;
    LuaManager* manager = nullptr;
};

}  // namespace fuzz
