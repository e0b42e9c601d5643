/*
 * Runs Lua snippets against pools and pooled components to check their script bindings:
 * constructors, properties, delegates, overloads and error texts. SetUp starts the script manager
 * and leaves root, cell, made and pool as Lua globals. Each snippet then works on that same pool,
 * so within a test the order of the snippets matters, while a new test starts from a fresh pool of
 * two copies.
 */
#include "boot/ClientBoot.h"
#include "resources/pools/BattlePause.h"
#include "support/ScriptFixture.h"

namespace {

// Scripts build pools and pooled components through their registered names.
class PoolsScriptTest : public ScriptFixture {
  protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The component types are registered here so that a script can add PoolCtrl by its name.
        boot::RegisterComponentTypes();
        WriteMain("function Main() end");
        manager->InitStart();
        manager->DoString(
            "root = ZarvoEngine.SceneObject.New('Root') "
            "cell = ZarvoEngine.SceneObject.New('Cell') "
            "made = 0 "
            "pool = GameBase.GameObjectPool.New('Cells', cell, 2, function(o) made = made + 1 end, false, "
            "root, "
            "false)");
    }
    // The body runs inside a function that is called on the spot, so it can hold statements and a
    // return. Its locals vanish afterwards, but globals it sets stay for later calls.
    std::string Run(const std::string& body) { return Eval("(function() " + body + " end)()"); }
};

TEST_F(PoolsScriptTest, ScriptsSpawnAndReturnCopies) {
    // The rows build on each other. Two copies exist at first; one row leaves a copy in use, and
    // the next spawns the other and returns it. PrePopulate(4) then raises the available copies
    // from 1 to 4, which with the one in use makes 5, the total that the ForEach and list rows
    // expect.
    struct Case {
        const char* body;
        const char* expected;
    } cases[] = {
        {"return made", "2"},
        {"return pool.Name", "Cells"},
        {"return pool:GetAvailableCount()", "2"},
        {"local o = pool:Spawn(Vector3.New(1, 2, 3), Quaternion.New(0, 0, 0, 1)) "
         "return tostring(o.transform.position.y) .. ' ' .. pool:GetActiveCount()",
         "2 1"},
        {"local o = pool:Spawn(Vector3.New(0, 0, 0), Quaternion.New(0, 0, 0, 1)) return "
         "tostring(pool:UnSpawn(o)) .. "
         "tostring(pool:UnSpawn(o))",
         "truefalse"},
        {"pool:PrePopulate(4) return pool:GetAvailableCount() .. '/' .. pool:GetAllCount()", "4/5"},
        {"local n = 0 pool:ForEach(GameBase.GameObjectPool.Excute(function(o) n = n + 1 end), false) return "
         "n",
         "5"},
        {"local n = 0 pool:ForEach(function(o) n = n + 1 end, true) return n", "1"},
        {"return #pool:GetAllObjects() .. ' ' .. #pool:GetUnspawnObjects()", "5 4"},
        {"pool.RefCount = 3 pool.LastUseTime = 1.5 pool.IsCreateFromAB = true "
         "return pool.RefCount .. ' ' .. pool.LastUseTime .. ' ' .. tostring(pool.IsCreateFromAB)",
         "3 1.5 true"},
        {"return tostring(pool.Prefab == cell)", "true"},
        {"local ok, e = pcall(function() pool.Name = 'x' end) "
         "return tostring(e:find('field or property Name is read-only', 1, true) ~= nil) .. pool.Name",
         "trueCells"},
        {"return select(2, pcall(GameBase.GameObjectPool.New, 'a'))",
         "invalid arguments to ctor method: GameBase.GameObjectPool.New"},
        {"return tostring(GameBase.GameObjectPool.Excute == GameBase.GameObjectPool.Excute)", "true"},
        {"pool:ClearAll(true) return pool:GetAllCount()", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.body), c.expected) << c.body;
}

TEST_F(PoolsScriptTest, APooledComponentHandsItsObjectBackToThePool) {
    // ctrl is a global on purpose, since the last check of this test uses it again. The spawn
    // leaves one copy available, and the release brings the count back to 2.
    EXPECT_EQ(
        Run("local o = pool:Spawn(Vector3.New(0, 0, 0), Quaternion.New(0, 0, 0, 1)) "
            "ctrl = o:AddComponent('PoolCtrl') "
            "ctrl:SetReleaseFunc(GameBase.PoolCtrl.ReleaseFunc(function(obj) return pool:UnSpawn(obj) end)) "
            "ctrl:Initialize() "
            "local before = tostring(ctrl:IsInitialized()) "
            "ctrl:Release() "
            "return before .. ' ' .. tostring(ctrl:IsInitialized()) .. ' ' .. pool:GetAvailableCount()"),
        "true false 2");
    // The copy may be the one that already carries the component, so it is looked up before one is
    // added.
    EXPECT_EQ(Run("local o = pool:Spawn(Vector3.New(0, 0, 0), Quaternion.New(0, 0, 0, 1)) "
                  "local c = o:GetComponent('PoolCtrl') or o:AddComponent('PoolCtrl') "
                  "c:SetReleaseFunc(function(obj) return pool:UnSpawn(obj) end) "
                  "c:Initialize(true) c:Release(0.5) return pool:GetAvailableCount()"),
              "1");
    BattlePause::Set(true);
    // The 0.75 seconds exceed the delay of 0.5, but Initialize(true) makes the countdown follow
    // the pause, so the copy stays out until two more frames have run without it.
    runtime.Frames(3, 0.25f);
    EXPECT_EQ(Run("return pool:GetAvailableCount()"), "1");
    BattlePause::Set(false);
    runtime.Frames(2, 0.25f);
    EXPECT_EQ(Run("return pool:GetAvailableCount()"), "2");
    // No overload takes the extra number, so the binding raises an error; pcall catches it and
    // select(2, ...) picks its message.
    EXPECT_EQ(Run("return select(2, pcall(ctrl.Initialize, ctrl, true, 1))"),
              "invalid arguments to method: GameBase.PoolCtrl.Initialize");
}

}  // namespace
