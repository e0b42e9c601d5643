/*
 * Drives a draggable, clickable card and a drop target with simulated touches, then checks which
 * script callbacks ran, in what order and with which arguments. The callbacks that the tests set
 * write into one shared log, so its order is the call order across the components. Touch input
 * takes effect as frames run, which is why the tests step a frame between a press, a move and a
 * release. The drag icon is watched next to the log, because its life marks the start and the end
 * of a drag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/SceneObject.h"
#include "support/RecordingScriptFunction.h"
#include "support/UiEventFixture.h"
#include "ui/widgets/input/ClickHandCard.h"
#include "ui/widgets/input/DragHandCard.h"
#include "ui/widgets/input/DropHandCard.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

namespace {

// A hand card (drag and click) at (300, 375) and a drop target at (900, 375) with a highlight, on
// the fixture's overlay canvas; every script callback writes into one log.
class HandCardTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& cardImage = MakeTarget("Card", {300, 375}, {100, 150});
        cardObject = &cardImage.Owner();
        card = cardObject->Add<DragHandCard>();
        // The card's integers differ from each other and from the click's 1 and 2, so an entry
        // such as "drop(7,3)" shows both whose values arrived and in which order.
        card->DragParam = 7;
        card->DropParam = 3;
        // The lifted icon is expected as a child of this transform, not of the card's own parent.
        card->SetParent(&canvas->GetTransform());
        card->DragBeginFun = RecordingScriptFunction::Make("begin", log);
        card->DragEndFun = RecordingScriptFunction::Make("end", log);
        click = cardObject->Add<ClickHandCard>();
        click->OnPointerClickFun = RecordingScriptFunction::Make("click", log);
        click->OnPointerClickParam1 = 1;
        click->OnPointerClickParam2 = 2;

        Image& targetImage = MakeTarget("Target", {900, 375}, {200, 200});
        highlight = &MakeRect("Highlight", &targetImage.GetTransform()).Owner();
        drop = targetImage.Owner().Add<DropHandCard>();
        drop->receivingObject.Reset(highlight);
        drop->GetDropFun = RecordingScriptFunction::Make("drop", log);
        drop->OnPointerEnterFun = RecordingScriptFunction::Make("enter", log);
        drop->OnPointerExitFun = RecordingScriptFunction::Make("exit", log);
        // As in a scene: the reference is set before the target is enabled, which hides it.
        drop->SetEnabled(false);
        drop->SetEnabled(true);
        CanvasPass();
        rt.Frame();
    }

    SceneObject* cardObject = nullptr;
    DragHandCard* card = nullptr;
    ClickHandCard* click = nullptr;
    DropHandCard* drop = nullptr;
    SceneObject* highlight = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// The press at x 300 moves to 400, which lifts the icon, then to 900, inside the target's span of
// 800 to 1000.
TEST_F(HandCardTest, ADropOnTheTargetTellsEnterDropAndEndWithTheCardsIntegers) {
    EXPECT_FALSE(highlight->ActiveSelf()) << "the highlight starts hidden";
    input.TouchDown(0, {300, 375});
    rt.Frame();
    input.TouchMove(0, {400, 375});
    rt.Frame();
    ASSERT_TRUE(card->m_DraggingIcon) << "a drag past the threshold lifts an icon";
    // This separate handle keeps following the icon after the drag, so it can show that the object
    // itself is gone and not merely that the card let go of it.
    Handle<SceneObject> icon = card->m_DraggingIcon;
    EXPECT_NE(icon.Get(), cardObject) << "a copy of the card";
    EXPECT_EQ(icon->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_FALSE(card->m_DraggingIcon->Get<CanvasGroup>()->BlocksRaycasts())
        << "the icon lets the targets be hit";
    // The move gets a frame of its own, so that the enter callback and the highlight can be seen
    // before the release.
    input.TouchMove(0, {900, 375});
    rt.Frame();
    EXPECT_TRUE(highlight->ActiveSelf()) << "a dragged card over the target shows its highlight";
    input.TouchUp(0);
    rt.Frame();
    rt.Frame();
    EXPECT_FALSE(highlight->ActiveSelf());
    EXPECT_FALSE(icon) << "the icon is destroyed at the end of the drag";
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "begin(7,3,obj)");
    EXPECT_EQ(log[1], "enter(7,3)");
    // Drop and end are only searched for, so their order relative to each other and to an exit
    // entry is left open.
    EXPECT_NE(std::find(log.begin(), log.end(), "drop(7,3)"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "end(7,3)"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "click(1,2)"), log.end()) << "a drag is no click";
}

TEST_F(HandCardTest, ADropOnNothingEndsTheDragWithoutADrop) {
    card->OnDragStay = RecordingScriptFunction::Make("stay", log);
    // The steps lead to (400, 375) and then (600, 575), outside the target's 800 to 1000 by 275 to
    // 475. Both steps log a stay, the one that starts the drag included.
    Drag({300, 375}, {{100, 0}, {200, 200}});
    EXPECT_EQ(log, (std::vector<std::string>{"begin(7,3,obj)", "stay(7,3)", "stay(7,3)", "end(7,3)"}));
    rt.Frame();
    EXPECT_FALSE(card->m_DraggingIcon) << "the icon is gone";
    EXPECT_FALSE(highlight->ActiveSelf());
}

TEST_F(HandCardTest, AnAxisBoundCardLiftsOnlyForADragAlongItsAxis) {
    card->isDragY = false;
    card->maxConstraintOffset = 20;
    Drag({300, 375}, {{0, 60}, {0, 60}});
    // An empty log also rules out a click from the refused drag.
    EXPECT_TRUE(log.empty()) << "a vertical drag of a card bound to x lifts nothing";
    // This drag runs 600 pixels along x and drifts 5 along y, less than the 20 set above, and it
    // ends on the target at (900, 380).
    Drag({300, 375}, {{60, 5}, {540, 0}});
    EXPECT_EQ(log.front(), "begin(7,3,obj)");
    EXPECT_NE(std::find(log.begin(), log.end(), "drop(7,3)"), log.end());
}

TEST_F(HandCardTest, ASecondTouchDuringADragNeitherDropsNorEndsIt) {
    input.TouchDown(0, {300, 375});
    rt.Frame();
    input.TouchMove(0, {500, 375});
    rt.Frame();
    ASSERT_TRUE(card->m_DraggingIcon);
    // A second finger taps the target while the first still drags the card.
    input.TouchDown(1, {900, 375});
    rt.Frame();
    input.TouchUp(1);
    rt.Frame();
    EXPECT_EQ(std::find(log.begin(), log.end(), "drop(7,3)"), log.end()) << "a tap is no drop";
    EXPECT_EQ(std::find(log.begin(), log.end(), "end(7,3)"), log.end()) << "the first finger still drags";
    EXPECT_TRUE(card->m_DraggingIcon);
    // Finishing with the first finger shows that the tap left the drag able to drop and end as
    // usual.
    input.TouchMove(0, {900, 375});
    rt.Frame();
    input.TouchUp(0);
    rt.Frame();
    EXPECT_NE(std::find(log.begin(), log.end(), "drop(7,3)"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "end(7,3)"), log.end());
}

TEST_F(HandCardTest, AClickReachesWhatLiesBehindTheCardBeforeTheScript) {
    // A button-like target behind the card, under the same pointer.
    struct Behind : Component, PointerClickHandler {
        // Points at the fixture's log so that this entry can be ordered against the card's; it
        // must be set before a click arrives, since the handler writes through it.
        std::vector<std::string>* log = nullptr;
        void OnPointerClick(PointerEventData&) override { log->push_back("behind"); }
    };
    Image& back = MakeTarget("Back", {300, 375}, {300, 300});
    // As first sibling the new element lies behind the card; left as the last one it would cover
    // the card and take the tap itself.
    back.GetTransform().SetAsFirstSibling();
    back.Owner().Add<Behind>()->log = &log;
    CanvasPass();
    Tap({300, 375});
    EXPECT_EQ(log, (std::vector<std::string>{"behind", "click(1,2)"}));
}
