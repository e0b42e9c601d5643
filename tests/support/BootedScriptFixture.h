#pragma once
#include <string>

#include "boot/ClientBoot.h"
#include "engine/world/Runtime.h"
#include "shell/framework/ManagerFacade.h"
#include "support/ScriptFixture.h"
#include "support/ShellState.h"

// A bound state on a client that has run its start-up: the fixture's Lua manager is adopted as
// the registered one, and the game manager holds the libraries' modules.
class BootedScriptFixture : public ScriptFixture {
  protected:
    void SetUp() override {
        testing_support::ResetShellState();
        ScriptFixture::SetUp();
        boot::InstallServices();
        boot::RegisterComponentTypes();
        GameFacade::Instance().StartUp();
        WriteMain("function Main() end");
        manager->InitStart();
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        runtime.DestroyAllRoots();
        testing_support::ResetShellState();
    }
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
};
