/*
 * Checks two components that size their own rect: one fits a bubble around a text's preferred size
 * plus padding, the other derives one side from the other by a reference aspect. Both are added to
 * an inactive object and activated once their fields are set, so they first run with the final
 * values. The bubble is read after a frame, while the fixed scale is already in place right after
 * activation.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"
#include "ui/widgets/display/RectFixedScale.h"
#include "ui/widgets/display/SizeDepency.h"

using namespace engine;

namespace {

class SizeFittersTest : public testing_support::UiFixture {
  protected:
    // A bubble holding a text of the built-in font, the fitter on the bubble.
    SizeDepency* Bubble(Vector2 padding, Vector2 min = {}, Vector2 max = {}) {
        RectTransform& bubble = MakeRect("Bubble", canvas);
        bubble.SetSizeDelta({10, 10});
        RectTransform& label = MakeRect("Label", &bubble.GetTransform());
        text = label.Owner().Add<Text>();
        text->SetFont(Font::Default());
        text->SetFontSize(16);
        text->SetText("hello");
        bubble.Owner().SetActive(false);
        auto* fit = bubble.Owner().Add<SizeDepency>();
        fit->depency.Reset(text);
        fit->padding = padding;
        fit->size_min = min;
        fit->size_max = max;
        fit->ignoreBestFit = true;
        bubble.Owner().SetActive(true);
        rt.Frame();
        // text and own point at the latest bubble, so a test that calls Bubble() twice reads the
        // second one from then on.
        own = &bubble;
        return fit;
    }
    Vector2 Preferred() const { return {text->PreferredWidth(), text->PreferredHeight()}; }

    // This initialiser runs at construction, before SetUp(), so MakeCanvas() must already work by
    // then.
    Transform* canvas = &MakeCanvas("Canvas").GetTransform();
    Text* text = nullptr;
    RectTransform* own = nullptr;
};

}  // namespace

TEST_F(SizeFittersTest, TheBubbleFollowsItsTextPlusPaddingOnTheDrivenAxesWithinItsLimits) {
    Bubble({20, 10});
    const Vector2 p = Preferred();
    ASSERT_GT(p.x, 0);
    ExpectNear(own->SizeDelta(), p + Vector2(20, 10), 1e-3f);
    // The text gets its bare preferred size; the padding goes to the bubble alone.
    ExpectNear(text->GetRectTransform()->SizeDelta(), p, 1e-3f);
    // Another text fits again by itself.
    text->SetText("hi");
    rt.Frame();
    ExpectNear(own->SizeDelta(), Preferred() + Vector2(20, 10), 1e-3f);
    // "hi" is narrower than "hello", so the bubble has to shrink as well as grow.
    EXPECT_LT(own->SizeDelta().x, p.x + 20);
}

TEST_F(SizeFittersTest, AnUndrivenAxisStaysAndACapShrinksTheText) {
    Bubble({20, 0});
    EXPECT_FLOAT_EQ(own->SizeDelta().y, 10) << "a padding of 0 leaves the axis alone";
    Bubble({20, 10}, {0, 0}, {40, 0});
    EXPECT_FLOAT_EQ(own->SizeDelta().x, 40);
    // The cap of 40 less the padding of 20 leaves 20 for the text, which holds only while "hello"
    // prefers more than that.
    EXPECT_FLOAT_EQ(text->GetRectTransform()->SizeDelta().x, 20) << "the text gives up what the cap takes";
}

TEST_F(SizeFittersTest, AFixedScaleKeepsTheStandardAspectOnEitherAxis) {
    for (bool onWidth : {true, false}) {
        RectTransform& r = MakeRect("Card", canvas);
        r.SetSizeDelta({300, 300});
        r.Owner().SetActive(false);
        auto* scale = r.Owner().Add<RectFixedScale>();
        scale->StandSize = {4, 3};
        scale->BaseOnWidth = onWidth;
        r.Owner().SetActive(true);
        // At 4:3 a width of 300 gives a height of 300 * 3 / 4 = 225, and a height of 300 gives a
        // width of 300 * 4 / 3 = 400.
        ExpectNear(r.SizeDelta(), onWidth ? Vector2(300, 225) : Vector2(400, 300), 1e-3f);
    }
    RectTransform& flat = MakeRect("Flat", canvas);
    flat.SetSizeDelta({300, 300});
    flat.Owner().SetActive(false);
    // A zero side gives no usable aspect, so the rect must keep its 300 x 300.
    flat.Owner().Add<RectFixedScale>()->StandSize = {4, 0};
    flat.Owner().SetActive(true);
    ExpectNear(flat.SizeDelta(), {300, 300}, 1e-3f);
}
