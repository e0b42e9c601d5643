#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetOpQueue.h"
#include "script/ui/PanelManager.h"
#include "script/ui/PanelTemplateSource.h"
#include "shell/Port.h"
#include "shell/framework/ManagerFacade.h"
#include "support/ScriptFixture.h"
#include "support/ShellState.h"

namespace testing_support {

// Panel templates held in memory by path: loads answer on a later frame, as the resource layer's
// do, and releases are counted.
class MemoryTemplates : public ClientFramework::PanelTemplateSource {
  public:
    void Put(const std::string& path, const std::string& name, nlohmann::json root) {
        docs[path] = std::make_shared<engine::JsonAsset>(
            engine::AssetKind::Template, name, nlohmann::json{{"format", 1}, {"root", std::move(root)}});
    }
    // The root of a template file of the demo content (a path below "content/").
    void PutContent(const std::string& path, const std::string& name, const std::string& file) {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/" + file);
        Put(path, name, nlohmann::json::parse(in).at("root"));
    }
    void LoadPrefabAsync(const std::string& path, Loaded done) override {
        asked.push_back(path);
        auto found = Find(path);
        engine::AssetOpQueue::Post([found, done = std::move(done)] { done(found); });
    }
    std::shared_ptr<engine::Asset> LoadFromLocalRes(const std::string& path) override {
        asked.push_back("local:" + path);
        return Find(path);
    }
    void ReleaseResource(const std::string& path) override { released.push_back(path); }

    std::shared_ptr<engine::Asset> Find(const std::string& path) const {
        auto it = docs.find(path);
        return it == docs.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<engine::JsonAsset>> docs;
    std::vector<std::string> asked;
    std::vector<std::string> released;
};

// A client after its start-up with a bound, running Lua state (the fixture's manager adopted as
// the registered "LuaManager"), the panel manager's state fresh, and panel templates in memory.
class ScriptHostFixture : public ScriptFixture {
  protected:
    void SetUp() override {
        ResetShellState();
        ClientFramework::PanelManager::ResetForTesting();
        ScriptFixture::SetUp();
        boot::InstallServices();
        boot::RegisterComponentTypes();
        ClientFramework::PanelManager::SetTemplateSourceForTesting(templates);
        BeforeStartUp();
        GameFacade::Instance().StartUp();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    void TearDown() override {
        for (engine::Scene* scene : runtime.LoadedScenes()) {
            auto roots = scene->Roots();
            for (engine::SceneObject* root : roots)
                if (root != app) runtime.DestroyNow(root);
        }
        ScriptFixture::TearDown();
        for (engine::Scene* scene : runtime.LoadedScenes()) {
            auto roots = scene->Roots();
            for (engine::SceneObject* root : roots)
                runtime.DestroyNow(root);
        }
        ClientFramework::PanelManager::SetTemplateSourceForTesting(nullptr);
        ClientFramework::PanelManager::ResetForTesting();
        ResetShellState();
    }
    // A test's own managers in place of the program's, installed as the start-up's factories.
    virtual void BeforeStartUp() {}
    // Runs a chunk in the state.
    void Lua(const std::string& chunk) { manager->DoString(chunk); }

    std::shared_ptr<MemoryTemplates> templates = std::make_shared<MemoryTemplates>();
};

}  // namespace testing_support
