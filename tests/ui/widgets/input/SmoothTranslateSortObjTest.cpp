#include "ui/widgets/input/SmoothTranslateSortObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"
#include "tween/tweens/uTweenValues.h"

using namespace engine;

namespace {

// A hand of cards under a row with the default slots (-640, then 148 apart), started.
class CardRowTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        row = &MakeRect("Hand");
        sort = row->Owner().Add<SmoothTranslateSortObj>();
        rt.Frame();
    }
    RectTransform& Card(const std::string& name, Vector3 at = {5, 7, 9}) {
        RectTransform& c = MakeRect(name, row);
        c.SetLocalPosition(at);
        return c;
    }
    static float X(const RectTransform& c) { return c.LocalPosition().x; }
    static bool Tweened(const RectTransform& c) {
        return c.Owner().Get<Brenlow::uTweenLocalPosition>() != nullptr;
    }

    RectTransform* row = nullptr;
    SmoothTranslateSortObj* sort = nullptr;
};

}  // namespace

// The visible cards that are UI rects take the slots from the left in child order; a hidden card
// and a child that is no UI rect take none and keep where they are.
TEST_F(CardRowTest, VisibleCardsTakeTheSlotsFromTheLeft) {
    RectTransform& a = Card("A");
    RectTransform& hidden = Card("Hidden");
    hidden.Owner().SetActive(false);
    Transform& plain = SceneObject::Create("Plain")->GetTransform();
    plain.SetParent(row, false);
    plain.SetLocalPosition({1, 2, 3});
    RectTransform& b = Card("B");
    RectTransform& c = Card("C");
    sort->SmoothTranslateSort(true);
    ExpectNear(a.LocalPosition(), {-640, 0, 0}, 0);
    ExpectNear(b.LocalPosition(), {-492, 0, 0}, 1e-4f);
    ExpectNear(c.LocalPosition(), {-344, 0, 0}, 1e-4f);
    ExpectNear(hidden.LocalPosition(), {5, 7, 9}, 0);
    ExpectNear(plain.LocalPosition(), {1, 2, 3}, 0);
    EXPECT_FALSE(Tweened(a) || Tweened(b) || Tweened(c)) << "placed at once";

    sort->m_cardOffset = 0;
    sort->m_cardWidth = 100;
    hidden.Owner().SetActive(true);
    sort->SmoothTranslateSort(true);
    EXPECT_FLOAT_EQ(X(a), 0);
    EXPECT_FLOAT_EQ(X(hidden), 100);
    EXPECT_FLOAT_EQ(X(b), 200);
    EXPECT_FLOAT_EQ(X(c), 300);
}

// A card taken from the middle: the ones behind it slide one slot left over 0.1 s, the ones in
// place get no tween; a slide turns toward a newer slot from where the card is.
TEST_F(CardRowTest, CardsOutOfPlaceSlideAndCardsInPlaceAreLeftAlone) {
    std::vector<RectTransform*> cards;
    for (const char* name : {"A", "B", "C", "D"})
        cards.push_back(&Card(name));
    sort->SmoothTranslateSort(true);
    rt.DestroyNow(&cards[1]->Owner());
    sort->SmoothTranslateSort(false);
    EXPECT_FALSE(Tweened(*cards[0]));
    ASSERT_TRUE(Tweened(*cards[2]) && Tweened(*cards[3]));
    rt.Frame(0.02f);
    const float moving = X(*cards[3]);
    EXPECT_LT(moving, -196);
    EXPECT_GT(moving, -344);
    rt.Frames(6, 0.02f);
    EXPECT_FLOAT_EQ(X(*cards[2]), -492);
    EXPECT_FLOAT_EQ(X(*cards[3]), -344);
    EXPECT_FLOAT_EQ(X(*cards[0]), -640);

    // A row already in place: nothing is touched, at once or not.
    for (RectTransform* c : {cards[2], cards[3]})
        c->Owner().Get<Brenlow::uTweenLocalPosition>()->SetEnabled(false);
    sort->SmoothTranslateSort(true);
    sort->SmoothTranslateSort(false);
    EXPECT_FALSE(cards[3]->Owner().Get<Brenlow::uTweenLocalPosition>()->Enabled());

    // A new card first: every card slides one slot right, a sliding card turning from where it is.
    RectTransform& first = Card("First", {-640, 0, 0});
    first.SetSiblingIndex(0);
    sort->SmoothTranslateSort(false);
    rt.Frame(0.02f);
    const float midway = X(*cards[3]);
    EXPECT_GT(midway, -344);
    sort->m_cardWidth = 0;  // every slot at -640 now
    sort->SmoothTranslateSort(false);
    EXPECT_FLOAT_EQ(X(*cards[3]), midway) << "no jump back to the start of the first slide";
    rt.Frame(0.02f);
    EXPECT_LT(X(*cards[3]), midway);
    rt.Frames(6, 0.02f);
    EXPECT_FLOAT_EQ(X(*cards[3]), -640);
    EXPECT_FLOAT_EQ(X(first), -640);
}
