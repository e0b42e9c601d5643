/*
 * Checks the battle set-up component from Lua and the start-up helper that makes sure a game
 * manager exists. The fixture publishes one component as the Lua global "battle", so script writes
 * can be checked on the C++ object. The helper is tried both with a manager already registered and
 * in a bare runtime without one.
 */
#include "demo/scenes/TestBattle.h"
#include "demo/scenes/TestGame.h"
#include "engine/lua/LuaStack.h"
#include "shell/game/GameManager.h"
#include "support/BootedScriptFixture.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"

namespace {

class TestBattleScriptTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        battle = engine::SceneObject::Create("Battle")->Add<TestBattle>();
        lua_State* L = manager->State()->L();
        // Push leaves the component on the Lua stack and lua_setglobal takes it off again, so the
        // stack ends level.
        engine::lua::Push(L, battle);
        lua_setglobal(L, "battle");
    }
    TestBattle* battle = nullptr;
};

// Scripts read the defaults under the fields' own names and their writes reach the component.
TEST_F(TestBattleScriptTest, ScriptsReadAndWriteTheSetUp) {
    // Lua cannot join booleans or nil to a string, hence the tostring calls. The unset Canvas
    // reads as nil.
    EXPECT_EQ(
        Run("return battle.SelfCritterId1 .. ' ' .. battle.EnemyCritterId1 .. ' ' .. battle.SelfCritterId2 "
            ".. ' ' .."
            " battle.SelfCritterLv6 .. ' ' .. battle.MoreHP .. ' ' .. tostring(battle.NormalSkill) .. ' ' .."
            " tostring(battle.BlowSkill) .. ' ' .. tostring(battle.ShowUI) .. ' ' .. "
            "tostring(battle.Canvas)"),
        "101 101 0 1 1 true true false nil");
    EXPECT_EQ(Run("battle.SelfCritterLv2 = 37 battle.ShowHP = true battle.EnemyTrainerID = 9 return "
                  "battle.SelfCritterLv2"),
              "37");
    EXPECT_EQ(battle->SelfCritterLv2, 37);
    EXPECT_TRUE(battle->ShowHP);
    EXPECT_EQ(battle->EnemyTrainerID, 9);
    auto* canvas = engine::SceneObject::Create("Canvas");
    lua_State* L = manager->State()->L();
    engine::lua::Push(L, canvas);
    lua_setglobal(L, "canvas");
    // The result "true0" is the comparison followed by the length of HPS, which is still empty.
    EXPECT_EQ(Run("battle.Canvas = canvas battle.HPPanel = canvas return tostring(battle.Canvas == canvas) "
                  ".. #battle.HPS"),
              "true0");
    EXPECT_EQ(battle->Canvas.Get(), canvas);
}

TEST_F(TestBattleScriptTest, TestGameInitialisesTheRegisteredGameManager) {
    // Fetched before TestGame runs, so that comparing pointers afterwards reveals a replaced
    // manager. The local name hides the fixture's own manager.
    auto* manager = GameFacade::Instance().LookupManager<ClientFramework::GameManager>("GameManager");
    ASSERT_NE(manager, nullptr);
    engine::SceneObject::Create("Test")->Add<TestGame>();
    runtime.Frame();
    EXPECT_EQ(GameFacade::Instance().LookupManager<ClientFramework::GameManager>("GameManager"), manager)
        << "no second one";
}

// A scene opened on its own: the object named "GameManager" without a game manager gets one,
// registered under that name, whose start-up has begun.
TEST(TestGameAlone, AddsTheGameManagerToItsObjectAndStartsIt) {
    // The shell state outlives a single runtime, so it is reset before the test and again after
    // it. The inner block makes sure the runtime is gone before the second reset.
    testing_support::ResetShellState();
    {
        testing_support::TestRuntime runtime;
        engine::Log::SetConsoleEnabled(false);
        auto* root = engine::SceneObject::Create("GameManager");
        engine::SceneObject::Create("Test")->Add<TestGame>();
        runtime.Frame();
        auto* manager = GameFacade::Instance().LookupManager<ClientFramework::GameManager>("GameManager");
        ASSERT_NE(manager, nullptr);
        // The manager must sit on the existing object, and the count of 1 rules out a second copy
        // there.
        EXPECT_EQ(&manager->Owner(), root);
        EXPECT_EQ(root->GetAll<ClientFramework::GameManager>().size(), 1u);
        runtime.Frames(3);
        // The objects are destroyed while the runtime they belong to still exists.
        runtime.DestroyAllRoots();
        engine::Log::SetConsoleEnabled(true);
    }
    testing_support::ResetShellState();
}

}  // namespace
