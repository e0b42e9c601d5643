/*
 * Checks how a LuaBehaviour passes its life cycle on to the Lua module that shares its object's
 * name, and how review mode changes that name. Awake runs inside Add, Start in the next frame and
 * OnDestroy during destruction, so a module has to exist before the component is added. The
 * modules write to one global list that is never emptied here, and the review flag is static state
 * read when the name is asked for.
 */
#include "script/ui/LuaBehaviour.h"

#include <gtest/gtest.h>

#include "resources/bundles/AssetBundleModule.h"
#include "resources/update/ResourceUpdateModule.h"
#include "shell/ShellPorts.h"
#include "support/ScriptHostFixture.h"

using ClientFramework::LuaBehaviour;

namespace {

class LuaBehaviourTest : public testing_support::ScriptHostFixture {
  protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        // Each module named in the test records its calls in one list.
        Lua("calls = {}\n"
            "function Serve(name)\n"
            "  _G[name] = {\n"
            "    Awake = function(go) calls[#calls + 1] = name .. '.Awake(' .. go.name .. ')' end,\n"
            "    Start = function() calls[#calls + 1] = name .. '.Start' end,\n"
            "    OnDestroy = function() calls[#calls + 1] = name .. '.OnDestroy' end,\n"
            "  }\n"
            "end");
    }
    // Gives the whole record since SetUp, so later expectations repeat the earlier entries.
    std::string Calls() { return Eval("table.concat(calls, ' ')"); }
};

}  // namespace

TEST_F(LuaBehaviourTest, AwakeWithTheObjectThenStartThenOnDestroyOfTheModuleNamedAfterIt) {
    Lua("Serve('ShopPanel')");
    engine::SceneObject* shop = engine::SceneObject::Create("ShopPanel");
    shop->Add<LuaBehaviour>();
    EXPECT_EQ(Calls(), "ShopPanel.Awake(ShopPanel)");
    runtime.Frame();
    // The second frame shows that Start is called once and not in each frame.
    runtime.Frame();
    EXPECT_EQ(Calls(), "ShopPanel.Awake(ShopPanel) ShopPanel.Start");
    runtime.DestroyNow(shop);
    EXPECT_EQ(Calls(), "ShopPanel.Awake(ShopPanel) ShopPanel.Start ShopPanel.OnDestroy");
}

TEST_F(LuaBehaviourTest, TheNameIsReadAtEveryCall) {
    Lua("Serve('A') Serve('B')");
    engine::SceneObject* o = engine::SceneObject::Create("A");
    o->Add<LuaBehaviour>();
    // Renamed between Awake and the first frame: Awake has gone to A, and Start goes to B. Nothing
    // about the module is kept from the first call.
    o->SetName("B");
    runtime.Frame();
    EXPECT_EQ(Calls(), "A.Awake(A) B.Start");
}

TEST_F(LuaBehaviourTest, AModuleWithoutTheFunctionsOrAFailingOneLeavesTheComponentGoingOn) {
    Lua("Broken = {Awake = function() error('boom') end}");
    // Nobody has no module at all; Broken has one whose Awake raises an error and which lacks
    // Start and OnDestroy.
    engine::SceneObject* nobody = engine::SceneObject::Create("Nobody");
    engine::SceneObject* broken = engine::SceneObject::Create("Broken");
    auto* quiet = nobody->Add<LuaBehaviour>();
    auto* failing = broken->Add<LuaBehaviour>();
    ASSERT_TRUE(quiet && failing);
    failing->AfterTrigger = [](engine::SceneObject*) {};
    runtime.Frame();
    // The script error ends up in the log and does not leave Add, so the component can still be
    // used and destroyed.
    EXPECT_TRUE(logs.Contains("boom"));
    runtime.DestroyNow(broken);
    runtime.DestroyNow(nobody);
}

// In review mode an underscore followed by the suffix is cut wherever it occurs, not just at the
// end: A_rv_rvB_rv becomes AB. With an empty suffix the bare underscore is cut, and with rvx the
// name Bag_rvItem has no match and stays.
TEST(LuaBehaviourName, ReviewModeRemovesEveryUnderscoreSuffix) {
    struct Case {
        const char* name;
        bool review;
        const char* suffix;
        const char* module;
    } cases[] = {
        {"ShopPanel", false, "rv", "ShopPanel"},   {"ShopPanel_rv", false, "rv", "ShopPanel_rv"},
        {"ShopPanel_rv", true, "rv", "ShopPanel"}, {"Shop_rvPanel", true, "rv", "ShopPanel"},
        {"A_rv_rvB_rv", true, "rv", "AB"},         {"Bag_Item_Panel", true, "", "BagItemPanel"},
        {"Bag_rvItem", true, "rvx", "Bag_rvItem"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LuaBehaviour::ScriptModuleName(c.name, c.review, c.suffix), c.module) << c.name;
}

TEST_F(LuaBehaviourTest, ReviewModeCountsOnlyWhileTheBundleModuleLives) {
    engine::SceneObject* o = engine::SceneObject::Create("Bag_Item_Panel");
    auto* behaviour = o->Add<LuaBehaviour>();
    ResourceUpdateModule::ReviewMode = true;
    // The flag is already set, but without the bundle module the name is left as it is.
    EXPECT_EQ(behaviour->ScriptName(), "Bag_Item_Panel");
    ASSERT_NE(AssetBundleModule::Initialize(), nullptr);
    // No review-UI suffix is configured: every underscore goes.
    EXPECT_EQ(behaviour->ScriptName(), "BagItemPanel");
    // The name follows the flag at once, even though the bundle module is still alive.
    ResourceUpdateModule::ReviewMode = false;
    EXPECT_EQ(behaviour->ScriptName(), "Bag_Item_Panel");
}

TEST_F(LuaBehaviourTest, TeardownLetsGoOfAfterTrigger) {
    engine::SceneObject* o = engine::SceneObject::Create("P");
    auto* behaviour = o->Add<LuaBehaviour>();
    auto held = std::make_shared<int>(0);
    behaviour->AfterTrigger = [held](engine::SceneObject*) {};
    // One owner is the local variable, the other the copy captured by the hook. Back at one after
    // the destruction, the hook and its captures are gone.
    EXPECT_EQ(held.use_count(), 2);
    runtime.DestroyNow(o);
    EXPECT_EQ(held.use_count(), 1);
}
