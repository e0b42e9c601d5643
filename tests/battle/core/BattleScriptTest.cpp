/*
 * Runs Lua scripts against the battle classes and checks the binding from both sides. Scripts
 * drive the engine, the formation and a pooled actor, then hand back one joined string that covers
 * several calls at once. Native checks follow where the effect should also be visible outside Lua,
 * such as the scene centre or a pool's active count. The fixture boots the script state first,
 * then installs fake bundles as the source of templates, and takes them out again before shutting
 * down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/actor/ActorFixture.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/core/ZarvoBattleFormation.h"
#include "engine/lua/LuaDelegate.h"
#include "resources/ResourceBundles.h"
#include "support/BootedScriptFixture.h"
#include "support/FakeResourceBundles.h"

using E = ZarvoBattleEngine;

namespace {

// The composed client's scripts over the battle classes, with the actor model "M001" at hand.
class BattleScriptTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        // The clip lengths matter later: 0.5 for the death clip is the value the actor test reads
        // back through GetAnimLength.
        bundles->templates["M001"] =
            testing_support::ModelTemplate("M001", {testing_support::ClipJson("Ani_M001_Idle_01", 1.5f),
                                                    testing_support::ClipJson("Ani_M001_Death_01", 0.5f)});
        bundles->templates["BCommon_Die_01"] = CellTemplate("BCommon_Die_01");
        ResourceBundles::Set(bundles);
    }
    void TearDown() override {
        ResourceBundles::Set(nullptr);
        BootedScriptFixture::TearDown();
    }
    // A script delegate held in a global, as native code receives one.
    template <class Sig>
    std::function<Sig> Delegate(const char* global) {
        // Check reads the value at the top of the stack, so the pop has to come after it. One push
        // and one pop leave the stack as high as it was.
        lua_State* L = manager->State()->L();
        lua_getglobal(L, global);
        auto fn = engine::lua::Stack<std::function<Sig>>::Check(L, lua_gettop(L));
        lua_pop(L, 1);
        return fn;
    }
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
};

TEST_F(BattleScriptTest, PauseAndStopEventsReachScripts) {
    manager->DoString(R"(
        heard = ""
        onPause = ZarvoBattleEngine.PauseEvent(function(p) heard = heard .. "pause " .. tostring(p) .. "; " end)
        onStop = ZarvoBattleEngine.StopEvent(function() heard = heard .. "stop; " end)
    )");
    E::AddPauseHandler({nullptr, 1, Delegate<void(bool)>("onPause")});
    E::AddStopAllHandler({nullptr, 2, Delegate<void()>("onStop")});
    // Pause is called once on the class and once on an object from New(); both reach the same
    // handler, which is why "pause false" is heard too.
    manager->DoString(
        "ZarvoBattleEngine.Pause(true); ZarvoBattleEngine.StopAllTimeLine(); "
        "ZarvoBattleEngine.New().Pause(false)");
    EXPECT_EQ(Eval("heard"), "pause true; stop; pause false; ");
}

TEST_F(BattleScriptTest, TheFormationIsClassWideAndItsValuesReadOnly) {
    // Id 5 is (2 - 1) * 3 + 2, so row 2, column 2, and its row holds 4, 5 and 6. Each x equals its
    // column, so the row centre is (1 + 2 + 3) / 3 = 2. Writing PlayerForce from a script raises
    // an error, hence the "false".
    EXPECT_EQ(Run(R"(
        local F = ZarvoBattleFormation
        F.SetFormationSize(3, 3, 2.5)
        F.SetPlayerForce(1)
        F.SetSceneCenter(Vector3.New(1, 2, 3))
        for row = 1, 3 do for col = 1, 3 do F.SetFormationPos(1, (row - 1) * 3 + col, col, row, col, 0, row) end end
        local ids = F.GetSameRowIds(5)
        local centre = F.GetRowCenter(1, 5)
        local ok = pcall(function() F.PlayerForce = 2 end)
        return table.concat(ids, ",") .. " " .. centre.x .. " " .. F.PlayerForce .. " " .. F.DefaultDis .. " " .. tostring(ok) .. " " .. tostring(F.New() ~= nil)
    )"),
              "4,5,6 2 1 2.5 false true");
    EXPECT_EQ(ZarvoBattleFormation::GetSceneCenter(), (engine::Vector3{1, 2, 3}));
    // An id that was never registered raises a script error instead of returning nil.
    EXPECT_EQ(Eval("pcall(ZarvoBattleFormation.GetSameRowIds, 77)"), "false");
}

TEST_F(BattleScriptTest, ScriptsSpawnAnimateAndKillAnActor) {
    ZarvoActorCtrl* made = nullptr;
    PoolModule::Find()->GetOrCreatePool("M001", nullptr, 1, false, PoolRoots::ActorRoot(), nullptr);
    made = dynamic_cast<ZarvoActorCtrl*>(
        ClientFramework::ResourceManager::LoadPrefabSyncAndCreateActorCtrl(1, 2, 0, 0, 0, 0, 1, "M001"));
    ASSERT_NE(made, nullptr);
    lua_State* L = manager->State()->L();
    engine::lua::Push(L, made);
    lua_setglobal(L, "actor");
    // AnimationCtrl.New fails without an actor, and CallAnim fails with these three arguments even
    // on a controller that has its names set. The death length is still readable after Die.
    EXPECT_EQ(Run(R"(
        local anim = actor.m_kAnimCtrl
        local playing = tostring(actor:IsPlayingAnim(AnimType.IDLE))
        actor:Show(false)
        local y = actor.ActorPosition.y
        local under = actor:GetRoot(RootType.CHEST).name
        local okNew = pcall(AnimationCtrl.New)
        local own = AnimationCtrl.New(actor)
        own:SetAnimNames()
        local okCall = pcall(function() return own:CallAnim(AnimType.IDLE, 0.1, 0) end)
        actor:Die()
        return playing .. " " .. y .. " " .. under .. " " .. tostring(okNew) .. " " .. tostring(okCall) .. " " .. anim:GetAnimLength(AnimType.DIE)
    )"),
              "true 0 Bip01 Spine1 false false 0.5");
    // select(2, ...) drops pcall's status and keeps the error text, so the exact wording is part
    // of the check.
    EXPECT_EQ(Eval("select(2, pcall(AnimationCtrl.New))"),
              "invalid arguments to ctor method: AnimationCtrl.New");
    EXPECT_EQ(
        Eval("select(2, pcall(function() return actor.m_kAnimCtrl:CallAnim(AnimType.IDLE, 0.1, 0) end))"),
        "invalid arguments to method: AnimationCtrl.CallAnim");
    EXPECT_EQ(Eval("pcall(ZarvoBattleEngine.PlayEffectOnPosition, 'x', 1, 2)"), "false");
    // Six frames of 0.1 make 0.6 seconds, past the 0.5 second death clip, so the actor has ended
    // and its death effect is out.
    runtime.Frames(6, 0.1f);
    EXPECT_FALSE(made->IsInitialized());
    EXPECT_EQ(PoolModule::Find()->FindPool("BCommon_Die_01")->GetActiveCount(),
              1);  // "BCommon_Die_01" by default
    EXPECT_EQ(Eval("RootType.MOUTH_01 .. ' ' .. AnimType.IDLE_UPPER_RESET .. ' ' .. VoiceType.Skill10"),
              "32 51 15");
}

}  // namespace
