/*
 * Checks which critters, roles and actors the hide command hides at play and shows again at stop,
 * pause and resume. The command acts in two ways, through the Lua functions of the battle scripts
 * and through the actors' own visibility, and Calls() folds both into one string to compare.
 * Reading that string also clears the recorded calls, so each check covers just what happened
 * since the last read.
 */
#include <gtest/gtest.h>

#include "battle/cutscene/CmtHideCritters.h"
#include "battle/cutscene/CutsceneFixture.h"

namespace {

// The battle scripts' two functions write what they are asked into a list the test reads.
class HideCrittersTest : public CutsceneFixture {
  protected:
    void SetUp() override {
        CutsceneFixture::SetUp();
        manager->DoString(
            "calls = {} Battle = {}\n"
            "function Battle.ShowCritter(side, v) calls[#calls + 1] = 'C' .. side .. (v and '+' or '-') end\n"
            "function Battle.ShowRole(side, v) calls[#calls + 1] = 'R' .. side .. (v and '+' or '-') end");
        // These numbers are the sides the script calls carry: side 1 is the owner's and side 2 the
        // target's.
        owner->Get<ZarvoActorCtrl>()->ForceID = 1;
        target->Get<ZarvoActorCtrl>()->ForceID = 2;
    }
    // The scripts' calls since the last read, and the two actors' visibility.
    std::string Calls() {
        std::string s = Eval("table.concat(calls, ' ')");
        manager->DoString("calls = {}");
        return s + "|" + (owner->Get<ZarvoActorCtrl>()->IsShow() ? "o" : "-") +
               (target->Get<ZarvoActorCtrl>()->IsShow() ? "t" : "-");
    }
};

TEST_F(HideCrittersTest, EachKindHidesAtPlayAndShowsAtStop) {
    struct Case {
        HideCritterType type;
        const char* hidden;
        const char* shown;
    };
    // Left of the bar are the script calls in order, C for critters and R for roles, then the side
    // and + or -. Right of it come the owner (o) and the target (t), with - for a hidden actor. So
    // "C1- C2-|ot" hides both sides' critters and leaves both actors visible.
    const Case cases[] = {
        {HideCritterType::OWNER_SIDE_BUT_OWNER, "C1-|ot", "C1+|ot"},
        {HideCritterType::TARGET_SIDE, "C2-|ot", "C2+|ot"},
        {HideCritterType::BOTH_SIDES_BUT_OWNER, "C1- C2-|ot", "C1+ C2+|ot"},
        {HideCritterType::TARGET_SIDE_BUT_TARGET, "C2-|ot", "C2+|ot"},
        {HideCritterType::OWNER_ONLY, "|-t", "|ot"},
        {HideCritterType::TARGET_ONLY, "|o-", "|ot"},
        {HideCritterType::OWNER_OPPOSING_SIDE, "C2-|ot", "C2+|ot"},
        {HideCritterType::TARGET_SIDE_ROLES, "R2-|ot", "R2+|ot"},
        {HideCritterType::TARGET_SIDE_ROLES_ALT, "R2-|ot", "R2+|ot"},
    };
    auto* hide = AddCommand<CmtHideCritters>("Hide", 0, 1);
    for (const Case& c : cases) {
        hide->HideType = c.type;
        // The stop released the timeline, so its object is switched on again before each start.
        instance->SetActive(true);
        Start();
        EXPECT_EQ(Calls(), c.hidden) << static_cast<int>(c.type);
        timeline->Stop();
        EXPECT_EQ(Calls(), c.shown) << static_cast<int>(c.type);
    }
}

TEST_F(HideCrittersTest, PauseShowsResumeHidesAndASkippedCameraLeavesTheOwnersSide) {
    auto* hide = AddCommand<CmtHideCritters>("Hide", 0, 1);
    hide->HideType = HideCritterType::TARGET_ONLY;
    Start();
    EXPECT_EQ(Calls(), "|o-");
    ZarvoBattleEngine::Pause(true);
    EXPECT_EQ(Calls(), "|ot");
    ZarvoBattleEngine::Pause(false);
    EXPECT_EQ(Calls(), "|o-");
    timeline->Stop();
    EXPECT_EQ(Calls(), "|ot");

    // The opposing side of an owner that is not on side 1 is side 1.
    owner->Get<ZarvoActorCtrl>()->ForceID = 2;
    // The target is still on side 2, so a result of side 1 can't have been taken from the target.
    hide->HideType = HideCritterType::OWNER_OPPOSING_SIDE;
    instance->SetActive(true);
    Start();
    EXPECT_EQ(Calls(), "C1-|ot");
    timeline->Stop();
    // Read just to throw away the calls made by the stop.
    Calls();

    for (auto [type, expected] : {std::pair{HideCritterType::OWNER_SIDE_BUT_OWNER, "|ot"},
                                  std::pair{HideCritterType::OWNER_ONLY, "|-t"}}) {
        hide->HideType = type;
        instance->SetActive(true);
        // Called directly because this run needs the skipped camera mode. The owner's side then
        // gets no script call at all, while hiding the owner alone still works.
        timeline->Initialize(owner, target, PlayTimeLineMode::IMMEDIATE, false, CameraAnimMode::SKIP);
        EXPECT_EQ(Calls(), expected);
        timeline->Stop();
        Calls();
    }
}

}  // namespace
