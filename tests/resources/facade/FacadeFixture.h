/*
 * Gives the facade tests a fake bundle source, a log capture and a live pool registry. Set-up puts
 * the fake behind the facade and starts a game manager, after which the registry can be found.
 * Teardown empties the scenes first and only then clears the facade, the bundles and the shell
 * state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PoolModule.h"
#include "shell/ManagerNames.h"
#include "support/FakeResourceBundles.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

// The facade over fake bundles, with a running game manager whose first module is the pool
// registry.
class FacadeFixture : public ::testing::Test {
  protected:
    // The pool factory is installed before the game manager is registered, since registering must
    // already leave a registry for Find to return.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        ClientFramework::ResourceManager::ResetClassState();
        ResourceBundles::Set(bundles);
        bundles->templates["Hit"] = CellTemplate("Hit");
        bundles->templates["Hero"] = CellTemplate("Hero");
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        pools = PoolModule::Find();
        ASSERT_NE(pools, nullptr);
    }
    void TearDown() override {
        for (engine::Scene* scene : runtime.LoadedScenes()) {
            // The loop walks its own copy of the roots, because destroying a root changes what the
            // scene holds.
            auto roots = scene->Roots();
            for (engine::SceneObject* root : roots)
                runtime.DestroyNow(root);
        }
        ClientFramework::ResourceManager::ResetClassState();
        ResourceBundles::Set(nullptr);
        testing_support::ResetShellState();
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
    PoolModule* pools = nullptr;
};
