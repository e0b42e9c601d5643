/*
 * Checks a mask graphic that leaves a rectangular hole over a target rect and can let touches
 * through it. The mask sits on the canvas object itself, with the target as a child of that
 * canvas. Setting the target works out the hole, a canvas pass turns it into a mesh, and the
 * raycast check tests points against it.
 */
#include <gtest/gtest.h>

#include "engine/render/UiVertex.h"
#include "engine/ui/Canvas.h"
#include "support/UiFixture.h"
#include "ui/widgets/HollowOutMask.h"

using namespace engine;

namespace {

class HollowOutMaskTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        mask = canvas.Owner().Add<HollowOutMask>();
        target = &MakeRect("Target", &canvas.Owner().GetTransform());
        target->SetSizeDelta({100, 50});
        target->SetAnchoredPosition({20, 30});
    }
    HollowOutMask* mask = nullptr;
    RectTransform* target = nullptr;
};

TEST_F(HollowOutMaskTest, TheHoleFollowsItsTarget) {
    mask->SetTarget(target);
    // The target is 100 x 50 around (20, 30): 20 - 50 = -30 and 30 - 25 = 5 for the lower corner,
    // 70 and 55 for the upper one.
    EXPECT_EQ(mask->HoleMin(), Vector2(-30, 5));
    EXPECT_EQ(mask->HoleMax(), Vector2(70, 55));
    CanvasPass();
    ASSERT_TRUE(mask->Mesh());
    // Four outer and four inner corners; the frame between them is four quads of six indices, 24
    // in all.
    EXPECT_EQ(mask->Mesh()->vertices.size(), 8u);
    EXPECT_EQ(mask->Mesh()->indices.size(), 24u);
    EXPECT_EQ(mask->Mesh()->vertices[4].position, Vector3(-30, 55, 0)) << "inner upper left";
    EXPECT_EQ(mask->Mesh()->vertices[6].position, Vector3(70, 5, 0)) << "inner lower right";

    // Hidden by a zero scale, the hole goes; scaled back, it returns on the next frame.
    target->SetLocalScale({0, 0, 0});
    mask->SetTarget(target);
    EXPECT_EQ(mask->HoleMax(), Vector2(0, 0));
    CanvasPass();
    EXPECT_EQ(mask->Mesh()->vertices.size(), 4u) << "the plain rectangle";
    target->SetLocalScale({1, 1, 1});
    rt.Frame();
    EXPECT_EQ(mask->HoleMax(), Vector2(70, 55));

    mask->SetTarget(nullptr);
    EXPECT_EQ(mask->HoleMin(), Vector2(0, 0));
    EXPECT_EQ(HollowOutMask::Sqrt2, 1.41421353816986f);
}

TEST_F(HollowOutMaskTest, TouchesPassThroughTheHoleOnlyWhenAsked) {
    mask->SetTarget(target);
    CanvasPass();
    // Canvas offsets are added to the screen centre (667, 375) one to one, so inHole is (687,
    // 405), the middle of the target.
    const Vector2 screenCentre(1334 / 2.0f, 750 / 2.0f);
    const Vector2 inHole = screenCentre + Vector2(20, 30);
    const Vector2 outside = screenCentre + Vector2(-200, -200);
    EXPECT_TRUE(mask->IsRaycastLocationValid(inHole, nullptr)) << "blocked everywhere by default";
    mask->IsHollowEvent = true;
    EXPECT_FALSE(mask->IsRaycastLocationValid(inHole, nullptr));
    EXPECT_TRUE(mask->IsRaycastLocationValid(outside, nullptr));
    // IsHollowEvent is still set, but without a target there is no hole to let the touch through.
    mask->SetTarget(nullptr);
    EXPECT_TRUE(mask->IsRaycastLocationValid(inHole, nullptr));
}

}  // namespace
