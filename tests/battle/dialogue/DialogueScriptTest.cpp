#include <gtest/gtest.h>

#include <memory>

#include "battle/dialogue/DialogueMgr.h"
#include "battle/dialogue/DialogueStage.h"
#include "engine/world/Runtime.h"
#include "resources/ResourceBundles.h"
#include "shell/DebugLog.h"
#include "support/BootedScriptFixture.h"
#include "support/FakeResourceBundles.h"

using engine::LogLevel;

namespace {

// The dialogue table, and a dialogue script module that records what it is told and keeps the
// actions it was given.
class DialogueScriptTest : public BootedScriptFixture {
  protected:
    void SetUp() override {
        BootedScriptFixture::SetUp();
        bundles->files["Config/normal/DialogueBase.json"] = R"([
            ["id", "step_index", "text"],
            [7, [101, 201, 102], "greeting"],
            [8, [1801], "farewell"],
            [9, [1, 2, 4], "gap"],
            [10, [], "empty"],
            [11, "no list", "broken"],
            [12, [1, 100101, 300], "digits"]
        ])";
        ResourceBundles::Set(bundles);
        manager->DoString(R"(
            said = {}
            acts = {}
            local function add(s) said[#said + 1] = s end
            GL_DialogueCtrl = {
                OnStartCallBack = function(a)
                    acts[#acts + 1] = a
                    add("start " .. a.DStageID .. "/" .. a.DStepID .. "/" .. a:GetStepInfo().step_index)
                end,
                OnEndCallBack = function(stage, entry) add("end " .. stage .. "/" .. entry) end,
                OnCloseUICallBack = function() add("close") end,
            }
            function Log() local s = table.concat(said, ", "); said = {}; return s end
            mgr = ClientFramework.LuaHelper.GetDialogueMgr()
        )");
    }
    void TearDown() override {
        ResourceBundles::Set(nullptr);
        BootedScriptFixture::TearDown();
    }
    std::shared_ptr<FakeResourceBundles> bundles = std::make_shared<FakeResourceBundles>();
};

TEST_F(DialogueScriptTest, StagesPlayTheirStepsInOrderAndAChoiceChainsTheNext) {
    manager->DoString("mgr:PlayStage(7)");
    // Step 1 holds the entries 101 and 201, in that order; 102 is step 2.
    EXPECT_EQ(Eval("Log()"), "start 7/1/101, start 7/1/201");
    EXPECT_EQ(Eval("mgr.StageId"), "7");
    EXPECT_EQ(Eval("mgr:GetCurStepActionCount()"), "2");
    // Actions that report done get no end call; the last lets the stage go on.
    manager->DoString("acts[1]:DialogueFireEvent(0)");
    EXPECT_EQ(Eval("mgr:GetCurStepActionCount()"), "1");
    manager->DoString("acts[2]:DialogueFireEvent(0)");
    EXPECT_EQ(Eval("Log()"), "start 7/2/102");
    // The choice: end this stage and play stage 8 next.
    manager->DoString("acts[3]:DialogueFireEvent(2, 8)");
    EXPECT_EQ(Eval("Log()"), "end 7/102, close, start 8/1/1801");
    EXPECT_EQ(Eval("mgr.StageId"), "8");
    manager->DoString("mgr:OnReset()");
    EXPECT_EQ(Eval("Log()"), "end 8/1801, close");
    EXPECT_EQ(Eval("mgr:GetCurStepActionCount()"), "-1");
    EXPECT_EQ(Eval("pcall(function() return mgr.StageId end)"), "false");
    // The actions' nodes go at the end of the frame.
    runtime.Frame();
    engine::SceneObject* root = engine::Runtime::Current().FindActive("DialogueActionRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);
}

TEST_F(DialogueScriptTest, JumpsSkipGapsAndDelayedEventsFireOnTheNextUpdate) {
    manager->DoString("mgr:PlayStage(9)");
    EXPECT_EQ(Eval("Log()"), "start 9/1/1");
    manager->DoString("acts[1]:DialogueFireEvent(1, 4)");  // the choice of step 4
    EXPECT_EQ(Eval("Log()"), "end 9/1, start 9/4/4");
    manager->DoString("acts[2]:DialogueFireEvent(0, 1, 0)");  // after no delay: the following step
    EXPECT_EQ(Eval("Log()"), "");
    runtime.Frame();
    // There is no step 5: the stage closes before the step's own action ends.
    EXPECT_EQ(Eval("Log()"), "close, end 9/4");
    EXPECT_EQ(Eval("pcall(function() return mgr.StageId end)"), "false");
    EXPECT_EQ(Eval("select(2, pcall(function() return acts[2]:DialogueFireEvent() end))"),
              "invalid arguments to method: DialogueAction.DialogueFireEvent");
}

TEST_F(DialogueScriptTest, RecordsCarryTheEntryAndItsStepNumber) {
    manager->DoString("mgr:PlayStage(12)");
    EXPECT_EQ(Eval("Log()"), "start 12/1/1, start 12/1/100101");
    manager->DoString("info = acts[2]:GetStepInfo(); info.step_id = 5");
    EXPECT_EQ(Eval("info.stage_id .. '/' .. info.step_index .. '/' .. acts[2].DStepID"), "12/100101/5");
    EXPECT_EQ(Eval("acts[1].DoNotOperating"), "0");
    manager->DoString("fresh = DStepInfo.New()");
    EXPECT_EQ(Eval("fresh.stage_id + fresh.step_index + fresh.step_id"), "0");
    EXPECT_EQ(Eval("select(2, pcall(DStepInfo.New, 1))"), "invalid arguments to ctor method: DStepInfo.New");
    EXPECT_EQ(Eval("pcall(function() acts[1].DStepID = 3 end)"), "false");
}

TEST_F(DialogueScriptTest, StagesWithoutAStepOneOrARowEnd) {
    manager->DoString("mgr:PlayStage(10)");
    EXPECT_EQ(Eval("Log()"), "close");
    EXPECT_EQ(Eval("mgr.StageId"), "10");  // stored after it ended in its construction
    EXPECT_EQ(Eval("pcall(function() return mgr:GetCurStepActionCount() end)"), "false");
    // A row whose steps are no list, or no row: logged, and finished as a played stage finishes
    // (after the stage before, still the manager's, is ended once more as the next one comes).
    manager->DoString("mgr:PlayStage(11)");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "LoadDialogueCofig Error, _iIndex : 11"));
    EXPECT_EQ(Eval("Log()"), "close, close");
    manager->DoString("mgr:PlayStage(99)");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "LoadDialogueCofig Error, _iIndex : 99"));
    EXPECT_EQ(Eval("Log()"), "close, close");
    manager->DoString("mgr:PlayStage(0)");
    DebugLog::SetEnableState(true, false);
    manager->DoString("mgr:FireEvent(4, 0)");
    EXPECT_FALSE(logs.Contains(LogLevel::Error, "[Dialogue]Stage event out of range!"));
    manager->DoString("mgr:FireEvent(5, 0)");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[Dialogue]Stage event out of range!"));
}

// A dialogue table without its step column: the stage ends with its finish, so the scripts hear of
// it and the next stage plays.
TEST_F(DialogueScriptTest, ATableWithoutItsStepColumnEndsTheStageAndTheGameGoesOn) {
    bundles->files["Config/normal/DialogueBase.json"] =
        R"([["id", "text"], [7, "greeting"], [8, "farewell"]])";
    manager->DoString("mgr:PlayStage(7)");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "LoadDialogueCofig Error, _iIndex : 7"));
    EXPECT_EQ(Eval("Log()"), "close");
    manager->DoString("mgr:PlayStage(8)");
    EXPECT_EQ(Eval("Log()"), "close, close");  // stage 7 ended once more, then stage 8's own end
    EXPECT_EQ(Eval("mgr.StageId"), "8");       // ended, kept as an ended stage is
    EXPECT_EQ(Eval("pcall(function() return mgr:GetCurStepActionCount() end)"), "false");
}

TEST_F(DialogueScriptTest, ALateEventOfAnEndedStageLeavesTheNewerStagePlaying) {
    manager->DoString("mgr:PlayStage(7); old = acts[1]; mgr:ClearStage(); mgr:PlayStage(8)");
    EXPECT_EQ(Eval("Log()"), "start 7/1/101, start 7/1/201, start 8/1/1801");
    // The forgotten stage still runs; its end closes once but leaves stage 8 current.
    manager->DoString("old:DialogueFireEvent(2, 0)");
    EXPECT_EQ(Eval("Log()"), "end 7/101, end 7/201, close");
    EXPECT_EQ(Eval("mgr.StageId"), "8");
    manager->DoString("old:DialogueFireEvent(1, 0)");  // ended: nothing more
    EXPECT_EQ(Eval("Log()"), "");
    EXPECT_EQ(Eval("mgr:GetCurStepActionCount()"), "1");
}

TEST_F(DialogueScriptTest, AnActionAskingForItsOwnStepRestartsItAndTheWalkEndsTheFreshActions) {
    manager->DoString("mgr:PlayStage(9)");
    EXPECT_EQ(Eval("Log()"), "start 9/1/1");
    manager->DoString("acts[1]:DialogueFireEvent(1, 1)");
    EXPECT_EQ(Eval("Log()"), "end 9/1, start 9/1/1, end 9/1");
    EXPECT_EQ(Eval("mgr:GetCurStepActionCount()"), "0");
    EXPECT_EQ(Eval("mgr.StageId"), "9");
    // Reporting done again from a released action: logged, and the empty step moves on.
    DebugLog::SetEnableState(true, false);
    manager->DoString("acts[2]:DialogueFireEvent(0)");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "[Dialogue]Remove failed!"));
    EXPECT_EQ(Eval("Log()"), "start 9/2/2");
}

}  // namespace
