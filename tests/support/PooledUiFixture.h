/*
 * Puts a real PoolModule behind UI tests by starting a game manager on top of the base UI set-up.
 * SetUp ends by checking that the module can be found, and TearDown undoes the two layers in
 * reverse order.
 */
#pragma once
#include <memory>

#include "boot/ClientBoot.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolModule.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/ShellState.h"
#include "support/UiFixture.h"

namespace testing_support {

// A UI fixture with a running game manager whose pool registry the UI's pooled objects use.
class PooledUiFixture : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Log::SetConsoleEnabled(false);
        // The reset clears class-wide registries, so it has to come before the component types,
        // the module factory and the manager are registered.
        ResetShellState();
        boot::RegisterComponentTypes();
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        ASSERT_NE(PoolModule::Find(), nullptr);
    }
    void TearDown() override {
        ResetShellState();
        UiFixture::TearDown();
    }
};

}  // namespace testing_support
