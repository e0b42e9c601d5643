/*
 * Gives tests a LuaManager that reads scripts from a temporary folder. A test writes its files,
 * starts the manager itself, and reads results back as text through Eval.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/ClientBoot.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "script/LuaFileSource.h"
#include "script/LuaManager.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

// A script folder served as the script bundles, the layer's base library beside it, and a
// LuaManager on an application object.
class ScriptFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        boot::InstallScriptBinding();
        // The file source is in place before the manager is added, and TearDown closes the manager
        // before removing the source.
        LuaFileSource::Install(std::make_shared<FolderLuaFileSource>(
            std::vector<std::string>{scripts.Path(), std::string(CLIENT_SOURCE_DIR) + "/engine/lua/lib"}));
        app = engine::SceneObject::Create("GameManager");
        manager = app->Add<LuaManager>();
    }
    void TearDown() override {
        if (manager) manager->Close();
        LuaFileSource::Install(nullptr);
    }
    void WriteMain(const std::string& body) { scripts.Write("Main.lua", body); }
    // The text of a global script expression.
    std::string Eval(const std::string& expr) {
        // The value passes through the global __result, so scripts under test should not use that
        // name. Eval("1 + 1") returns "2", and a nil expression returns "nil".
        manager->DoString("__result = tostring(" + expr + ")");
        lua_State* L = manager->State()->L();
        lua_getglobal(L, "__result");
        // Copied before the pop, since Lua guarantees the pointer only while the string is on the
        // stack.
        std::string s = lua_isstring(L, -1) ? lua_tostring(L, -1) : "nil";
        lua_pop(L, 1);
        return s;
    }

    testing_support::TestRuntime runtime;
    engine::LogCapture logs;
    TempFolder scripts;
    engine::SceneObject* app = nullptr;
    LuaManager* manager = nullptr;
};
