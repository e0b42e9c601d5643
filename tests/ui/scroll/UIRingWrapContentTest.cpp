#include "ui/scroll/UIRingWrapContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ListFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"

using namespace engine;

namespace {

// Thirty items 30 degrees apart on a ring of radius 100 at the screen's centre, four in view; the
// ring takes the player's drags.
class RingListTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        canvas.Owner().Add<GraphicRaycaster>();
        CanvasPass();
        SceneObject* es = SceneObject::Create("EventSystem");
        es->Add<EventSystem>()->pixelDragThreshold = 10;
        es->Add<InputModule>();
        RectTransform& view = MakeRect("Ring", canvas.GetRectTransform());
        view.SetSizeDelta({300, 300});
        view.SetPosition({kX, kY, 0});
        view.Owner().Add<Image>();
        content = &MakeRect("Content", &view.GetTransform());
        ring = view.Owner().Add<UIRingWrapContent>();
        ring->m_Content.Reset(content);
        ring->m_ItemPrefab.Reset(&MakeTemplate("Item", {40, 40}, view.GetTransform()));
        ring->m_Radius = 100;
        ring->m_OneItemAngle = 30;
        ring->onInitializeItem = [this](SceneObject* o, int32_t i) {
            fills.push_back(i);
            EXPECT_EQ(o->GetName(), "Item" + std::to_string(i));
        };
        ring->InitItem(30);
        rt.Frame();
    }
    std::vector<int32_t> Viewed() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < ring->ItemCount(); ++i)
            if (ring->ViewOf(i)) out.push_back(i);
        return out;
    }
    // Drags along the circle of radius 100 around the ring's centre, from one angle to another
    // (degrees from the upward axis, clockwise), a few degrees a frame, then lets the turn settle.
    void Turn(float fromDeg, float toDeg) {
        auto at = [&](float deg) {
            const float r = deg * 3.14159265f / 180;
            return Vector2(kX + 100 * std::sin(r), kY + 100 * std::cos(r));
        };
        input.TouchDown(0, at(fromDeg));
        rt.Frame();
        const float step = toDeg > fromDeg ? 5 : -5;
        for (float d = fromDeg + step; step > 0 ? d <= toDeg : d >= toDeg; d += step) {
            input.TouchMove(0, at(d));
            rt.Frame();
        }
        input.TouchUp(0);
        rt.Frames(60);
    }

    static constexpr float kX = 667, kY = 375;
    InputSystem input{rt};
    RectTransform* content = nullptr;
    UIRingWrapContent* ring = nullptr;
    std::vector<int32_t> fills;
};

}  // namespace

// Views that leave the window are destroyed; an item that comes back gets a fresh copy, filled
// again, so the content never holds more than the window's views.
TEST_F(RingListTest, TheWindowOfViewsTurnsWithTheDragAndDestroysTheViewsThatLeaveIt) {
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(fills, (std::vector<int32_t>{0, 1, 2, 3}));
    const Handle<SceneObject> first(ring->ViewOf(0));
    // Turned back by 90 degrees: the first item of the turn is 3, so 2 to 6 have views (one slot
    // before the view and the four in it), the new ones filled in order.
    fills.clear();
    Turn(90, 0);
    EXPECT_NEAR(ring->Angle(), -90, 0.5f);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(fills, (std::vector<int32_t>{4, 5, 6}));
    Turn(90, 0);
    Turn(90, 0);
    EXPECT_NEAR(ring->Angle(), -270, 1);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{8, 9, 10, 11, 12}));
    EXPECT_EQ(content->ChildCount(), 5) << "only the window's views are left";
    EXPECT_FALSE(first) << "the view of item 0 was destroyed";
    // Turned forward past the start (by 340 in two drags), the ring springs back to its first item.
    fills.clear();
    Turn(0, 170);
    Turn(0, 170);
    EXPECT_NEAR(ring->Angle(), 0, 0.5f);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(content->ChildCount(), 4);
    for (int32_t i : {0, 1, 2, 3})
        EXPECT_NE(std::find(fills.begin(), fills.end(), i), fills.end()) << "item " << i << " filled again";
    EXPECT_NE(ring->ViewOf(0), first.Get());
}

// Emptying the ring, and the ring's own end, destroy every view it made.
TEST_F(RingListTest, EditsKeepTheWindowAndEmptyingTheRingDestroysEveryView) {
    ring->AddItem();
    EXPECT_EQ(ring->ItemCount(), 31);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1, 2, 3}));
    ring->ClearItems();
    EXPECT_TRUE(Viewed().empty());
    rt.Frame();
    EXPECT_EQ(content->ChildCount(), 0);
    ring->InitItem(2);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1}));
    rt.Frame();
    EXPECT_EQ(content->ChildCount(), 2);
    const Handle<SceneObject> view(ring->ViewOf(1));
    rt.DestroyNow(ring);
    rt.Frame();
    EXPECT_FALSE(view);
    EXPECT_EQ(content->ChildCount(), 0);
}
