#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "boot/ClientBoot.h"
#include "engine/base/Log.h"
#include "resources/pools/PoolModule.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/ShellState.h"
#include "support/UiFixture.h"

// A UI runtime with a running game manager, whose pool registry gives the recycling lists their
// pools.
class ListFixture : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Log::SetConsoleEnabled(false);
        testing_support::ResetShellState();
        boot::RegisterComponentTypes();
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        ASSERT_NE(PoolModule::Find(), nullptr);
    }
    void TearDown() override {
        testing_support::ResetShellState();
        UiFixture::TearDown();
    }
};
