/*
 * Checks that the transform, colour, slider and text tweens write their interpolated value to the
 * right property. Begin attaches a tween to an object and shows the start value; the tests then
 * call Sample with a chosen factor instead of running frames, so the result is from + (to - from)
 * * factor and no clock is involved. For colour and slider, a missing target component leaves just
 * the stored value().
 */
#include "tween/tweens/uTweenTransforms.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace Brenlow;

namespace {

class TransformTweensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        go = SceneObject::Create("go");
    }
    testing_support::TestRuntime rt;
    SceneObject* go = nullptr;
};

}  // namespace

TEST_F(TransformTweensTest, PositionMovesTheAnchoredPositionOrThePlainLocalXY) {
    go->GetTransform().SetLocalPosition({0, 0, 7});
    uTweenPosition* t = uTweenPosition::Begin(go, Vector2(0, 0), Vector2(10, 20), 1);
    ASSERT_TRUE(t);
    t->Sample(0.5f, false);
    EXPECT_EQ(go->GetTransform().LocalPosition(), Vector3(5, 10, 7)) << "a plain transform keeps its z";

    SceneObject* ui = SceneObject::Create("ui");
    auto* rect = ui->Add<RectTransform>();
    uTweenPosition* u = uTweenPosition::Begin(ui, Vector2(-4, 0), Vector2(4, 8), 1);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-4, 0)) << "Begin shows the start value at once";
    // A quarter of the way: -4 + 0.25 * 8 = -2 and 0 + 0.25 * 8 = 2.
    u->Sample(0.25f, false);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-2, 2));
    EXPECT_EQ(u->value(), Vector2(-2, 2));
}

TEST_F(TransformTweensTest, RotationAndScaleMoveTheLocalTransform) {
    uTweenRotation* r = uTweenRotation::Begin(go, Vector3(0, 0, 0), Vector3(0, 90, 0), 1);
    r->Sample(0.5f, false);
    EXPECT_NEAR(go->GetTransform().LocalEulerAngles().y, 45, 1e-3f);
    uTweenScale* s = uTweenScale::Begin(go, Vector3(1, 1, 1), Vector3(3, 1, 2), 1);
    s->Sample(0.5f, false);
    // The axes move independently: x from 1 to 3 gives 2, y stays at 1, and z from 1 to 2 gives
    // 1.5.
    EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(2, 1, 1.5f));
    s->Sample(1, true);
    EXPECT_EQ(s->value(), Vector3(3, 1, 2));
}

TEST_F(TransformTweensTest, ColourSliderAndTextReachTheirComponentsOrOnlyStoreTheValue) {
    // Without the components the value is only stored.
    uTweenColor* bare = uTweenColor::Begin(go, Color(0, 0, 0, 1), Color(1, 1, 1, 1), 1);
    bare->Sample(0.5f, false);
    EXPECT_EQ(bare->value(), Color(0.5f, 0.5f, 0.5f, 1));
    uTweenSlider* bareSlider = uTweenSlider::Begin(go, 0, 1, 1);
    bareSlider->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(bareSlider->value(), 0.5f);

    SceneObject* ui = SceneObject::Create("ui");
    ui->Add<RectTransform>();
    auto* image = ui->Add<Image>();
    uTweenColor* c = uTweenColor::Begin(ui, Color(1, 0, 0, 1), Color(0, 0, 1, 0), 1);
    c->Sample(0.5f, false);
    // Alpha is interpolated along with the colour: 1 to 0 gives 0.5, while green is 0 at both
    // ends.
    EXPECT_EQ(image->GetColor(), Color(0.5f, 0, 0.5f, 0.5f));

    SceneObject* bar = SceneObject::Create("bar");
    bar->Add<RectTransform>();
    auto* slider = bar->Add<Slider>();
    // Raised to the tween's end value, so that the 5 sampled below lies inside the slider's range.
    slider->SetMaxValue(10);
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    uTweenSlider* sl = uTweenSlider::Begin(bar, 0, 10, 1);
    sl->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    // The last notification is the one that counts; one sent while Begin showed the start value
    // would come before it.
    EXPECT_EQ(heard.back(), 5);

    SceneObject* label = SceneObject::Create("label");
    label->Add<RectTransform>();
    auto* text = label->Add<Text>();
    uTweenText* counter = uTweenText::Begin(label, 0, 7, 1);
    counter->Sample(0.5f, false);
    EXPECT_EQ(text->GetText(), "4") << "no decimals by default (3.5 rounds to even)";
    // The digits are applied when the value is written, so sampling the same factor again now
    // gives two decimals.
    counter->digits = 2;
    counter->Sample(0.5f, false);
    EXPECT_EQ(text->GetText(), "3.50");
}
