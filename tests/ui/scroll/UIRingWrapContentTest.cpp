#include "ui/scroll/UIRingWrapContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ListFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"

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
        RectTransform& content = MakeRect("Content", &view.GetTransform());
        ring = view.Owner().Add<UIRingWrapContent>();
        ring->m_Content.Reset(&content);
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
    UIRingWrapContent* ring = nullptr;
    std::vector<int32_t> fills;
};

}  // namespace

TEST_F(RingListTest, TheWindowOfViewsTurnsWithTheDragAndReusesItsViews) {
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(fills, (std::vector<int32_t>{0, 1, 2, 3}));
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
    // The pool never made more than the window's five views.
    EXPECT_EQ(ring->Pool()->GetAllCount(), 5);
    // Turned forward past the start (by 340 in two drags), the ring springs back to its first item.
    Turn(0, 170);
    Turn(0, 170);
    EXPECT_NEAR(ring->Angle(), 0, 0.5f);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(ring->Pool()->GetAllCount(), 5);
}

TEST_F(RingListTest, EditsKeepTheWindowAndEmptyingTheRingReturnsEveryView) {
    ring->AddItem();
    EXPECT_EQ(ring->ItemCount(), 31);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1, 2, 3}));
    ring->ClearItems();
    EXPECT_TRUE(Viewed().empty());
    EXPECT_EQ(ring->Pool()->GetActiveCount(), 0);
    ring->InitItem(2);
    EXPECT_EQ(Viewed(), (std::vector<int32_t>{0, 1}));
}
