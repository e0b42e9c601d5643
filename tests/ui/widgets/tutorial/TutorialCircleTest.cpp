#include "ui/widgets/tutorial/TutorialCircle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Material.h"
#include "engine/ui/Button.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

// A 100 x 60 button on the UI canvas under a full-screen overlay that carries the circle.
class TutorialCircleTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        canvas->Owner().SetName("UICanvas");  // the circle measures in the UI canvas's space
        Image& target = MakeTarget("Target", {400, 300}, {100, 60});
        button = target.Owner().Add<Button>();
        button->onClick.Add([this] { ++clicks; });
        RectTransform& overlay = MakeStretched("Overlay", canvas->GetTransform());
        overlay.Owner().SetActive(false);
        overlay.Owner().Add<Image>();
        circle = overlay.Owner().Add<TutorialCircle>();
        circle->_targetRect.Reset(target.Owner().Get<RectTransform>());
        overlay.Owner().SetActive(true);
        CanvasPass();
        rt.Frame();
    }

    Button* button = nullptr;
    TutorialCircle* circle = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(TutorialCircleTest, TheOpeningShrinksOntoTheTargetAndLetsItsClicksThrough) {
    circle->FocusTarget();
    const float half = std::sqrt(100.0f * 100 + 60 * 60) / 2;
    EXPECT_FLOAT_EQ(circle->TargetRadius(), half);
    EXPECT_GT(circle->CurrentRadius(), 600) << "it starts open over the whole screen";
    rt.Frames(120);
    EXPECT_NEAR(circle->CurrentRadius(), half, 0.5f);
    EXPECT_NEAR(circle->Material()->GetFloat("_Radius"), half, 0.5f);
    // Without the hollow flag the overlay takes every tap; with it, taps on the target pass.
    Tap({400, 300});
    EXPECT_EQ(clicks, 0);
    circle->IsHollowEvent = true;
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    Tap({400, 360});
    EXPECT_EQ(clicks, 1) << "outside the target the overlay still blocks";
    // A cap on the radius, and a target scaled away closes the opening.
    circle->MaxRadius = 20;
    circle->FocusTarget();
    EXPECT_FLOAT_EQ(circle->TargetRadius(), 20);
    button->Owner().GetTransform().SetLocalScale(Vector3::zero);
    circle->FocusTarget();
    EXPECT_FLOAT_EQ(circle->Material()->GetFloat("_Radius"), 0);
}
