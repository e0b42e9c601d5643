#include "ui/helpers/AnimationCurveHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/UiFixture.h"

namespace {

// A column of items 100 high at x = 10 around a reference at height 2; the curve doubles its input
// (so an item's shift is v * v for its closeness v to the line).
class AnimationCurveHelperTest : public testing_support::UiFixture {
  protected:
    AnimationCurveHelper* Column(int items, std::vector<engine::RectTransform*>& out,
                                 bool withHidden = false) {
        engine::RectTransform& column = MakeRect("Column");
        auto* helper = column.Owner().Add<AnimationCurveHelper>();
        helper->positionCurve = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
        for (int i = 0; i < items; ++i) {
            engine::RectTransform& r = MakeRect("Item", &column);
            r.SetSizeDelta({50, 100});
            r.SetPosition({10, -7, 3});
            out.push_back(&r);
        }
        if (withHidden) {
            hidden = &MakeRect("Hidden", &column);
            hidden->SetPosition({10, -7, 3});
            hidden->Owner().SetActive(false);
        }
        reference = engine::SceneObject::Create("Reference");
        reference->GetTransform().SetPosition({0, 2, 0});
        return helper;
    }

    engine::RectTransform* hidden = nullptr;
    engine::SceneObject* reference = nullptr;
};

}  // namespace

// Item i stands (above - i) x height / 100 - i x step - 0.05 from the line: above from the count
// (4, or 3 on a 4:3 screen, from seven items), the step 0.2 (0.15 on a 4:3 screen).
TEST_F(AnimationCurveHelperTest, ItemsStackAroundTheLine) {
    const struct {
        int width, items, above;
        float step;
    } cases[] = {{1334, 1, 0, 0.2f}, {1334, 3, 2, 0.2f},  {1334, 6, 4, 0.2f},
                 {1334, 9, 4, 0.2f}, {1000, 9, 3, 0.15f}, {1000, 4, 3, 0.15f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.items);
        SetScreen(c.width, 750);
        std::vector<engine::RectTransform*> items;
        AnimationCurveHelper* helper = Column(c.items, items, true);
        helper->SetAnimationCurveData(reference);
        ASSERT_EQ(helper->ItemPositions().size(), static_cast<size_t>(c.items));
        for (int i = 0; i < c.items; ++i) {
            const engine::Vector3 p = items[static_cast<size_t>(i)]->Position();
            EXPECT_NEAR(p.y, 2 + static_cast<float>(c.above - i) - static_cast<float>(i) * c.step - 0.05f,
                        1e-4)
                << i;
            EXPECT_EQ(p.z, 0);
        }
        EXPECT_EQ(hidden->Position(), engine::Vector3(10, -7, 3));
    }
}

// Each frame an item is shifted from its recorded x by the curve at its closeness to the line,
// less 1.7 (1.5 on a 4:3 screen); five units away the curve's value at 0.
TEST_F(AnimationCurveHelperTest, TheBendFollowsTheCurve) {
    for (int width : {1334, 1000}) {
        SCOPED_TRACE(width);
        SetScreen(width, 750);
        std::vector<engine::RectTransform*> items;
        AnimationCurveHelper* helper = Column(3, items);
        helper->SetAnimationCurveData(reference);
        items[2]->SetPosition({10, 2 + 6, 0});  // moved away by something else
        rt.Frame();
        const float shift = width == 1000 ? 1.5f : 1.7f;
        for (size_t i = 0; i < items.size(); ++i) {
            const engine::Vector3 p = items[i]->Position();
            const float v = std::clamp(1 - std::fabs(p.y - 2) / 5, 0.0f, 1.0f);
            EXPECT_NEAR(p.x, v * v + 10 - shift, 1e-4) << i;
        }
        EXPECT_NEAR(items[2]->Position().x, 10 - shift, 1e-4);
    }
}
