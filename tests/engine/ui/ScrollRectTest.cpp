#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/UiEventFixture.h"

using namespace engine;

namespace {

// A view 200 x 400 centred at (300, 375) over a content 1000 high hanging from the view's top edge
// (anchored y 0: content top at view top; anchored y 600: content bottom at view bottom).
class ScrollRectTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& view = MakeTarget("View", {300, 375}, {200, 400});
        scroll = view.Owner().Add<ScrollRect>();
        scroll->horizontal = false;
        content = &MakeRect("Content", &view.GetTransform());
        content->SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        content->Owner().Add<Image>();
        scroll->content.Reset(content);
    }

    // A drag by direct calls: begin at the view's centre, then each pointer position in turn.
    void DragBy(std::initializer_list<float> dys, bool frameEach = false) {
        PointerEventData d = Pointer({300, 375});
        scroll->OnInitializePotentialDrag(d);
        scroll->OnBeginDrag(d);
        float y = 375;
        for (float dy : dys) {
            y += dy;
            d.position = {300, y};
            scroll->OnDrag(d);
            if (frameEach) rt.Frame();
        }
        scroll->OnEndDrag(d);
    }
    float Y() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

// Pulled 100 down past the top edge: elastic gives way by the rubber formula
// (1 - 1 / (100 * 0.55 / 400 + 1)) * 400 = 48.35 and springs back without passing the edge;
// clamped stays at the edge; unrestricted follows the pointer.
TEST_F(ScrollRectTest, PastAnEdgeTheMovementTypeDecides) {
    struct Case {
        ScrollRect::MovementType type;
        float pulled;
    } cases[] = {
        {ScrollRect::MovementType::Elastic, -48.3516f},
        {ScrollRect::MovementType::Clamped, 0.0f},
        {ScrollRect::MovementType::Unrestricted, -100.0f},
    };
    for (const Case& c : cases) {
        content->SetAnchoredPosition({0, 0});
        scroll->StopMovement();
        scroll->movementType = c.type;
        DragBy({-60, -40});
        EXPECT_NEAR(Y(), c.pulled, 1e-3f) << static_cast<int>(c.type);
        float last = Y();
        for (int i = 0; i < 50; ++i) {
            rt.Frame(0.02f);
            if (c.type == ScrollRect::MovementType::Elastic) {
                EXPECT_GE(Y(), last) << "the spring only pulls back";
                EXPECT_LE(Y(), 0.0f) << "and never past the edge";
            }
            last = Y();
        }
        const float rest = c.type == ScrollRect::MovementType::Unrestricted ? -100.0f : 0.0f;
        EXPECT_NEAR(Y(), rest, 0.5f) << static_cast<int>(c.type);
    }
}

// Dragged up at 10 per 0.02 s frame, the content keeps the tracked velocity (a lerp towards 500 by
// dt * 10 each frame) and coasts after the release, the speed kept falling by 0.135^dt, until it
// drops below 1 and the content stops. Without inertia it stops at once.
TEST_F(ScrollRectTest, AfterADragTheContentCoastsWithDecayingSpeed) {
    content->SetAnchoredPosition({0, 100});
    rt.Frame();
    DragBy({10, 10, 10, 10, 10, 10, 10, 10}, true);
    const float released = scroll->Velocity().y;
    EXPECT_NEAR(released, 500.0f * (1.0f - std::pow(0.8f, 8.0f)), 0.5f);
    const float y0 = Y();
    rt.Frame(0.02f);
    const float v1 = released * std::pow(0.135f, 0.02f);
    EXPECT_NEAR(scroll->Velocity().y, v1, 1e-3f);
    EXPECT_NEAR(Y() - y0, v1 * 0.02f, 1e-3f);
    int frames = 1;
    while (scroll->Velocity().y != 0.0f && frames < 2000) {
        rt.Frame(0.02f);
        ++frames;
    }
    // v * 0.135^(0.02 n) < 1 from n = ln(1 / v1) / (0.02 ln 0.135) on.
    EXPECT_NEAR(frames, std::ceil(std::log(1.0f / v1) / (0.02f * std::log(0.135f))), 2);
    const float stopped = Y();
    rt.Frames(5);
    EXPECT_FLOAT_EQ(Y(), stopped);

    scroll->inertia = false;
    content->SetAnchoredPosition({0, 100});
    DragBy({10, 10, 10}, true);
    const float at = Y();
    rt.Frames(5);
    EXPECT_FLOAT_EQ(Y(), at);
}

TEST_F(ScrollRectTest, NormalizedPositionIsTheHiddenShareBelowTheView) {
    rt.Frame();
    std::vector<float> told;
    scroll->onValueChanged.Add([&](Vector2 p) { told.push_back(p.y); });
    struct Case {
        float y;
        float normalized;
    } cases[] = {{0, 1}, {300, 0.5f}, {600, 0}, {450, 0.25f}};
    for (const Case& c : cases) {
        content->SetAnchoredPosition({0, c.y});
        rt.Frame();
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-5f) << c.y;
    }
    EXPECT_EQ(told.size(), 3u) << "told on every move (the first case is where it already was)";
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 450, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

// Through injected touches: a drag on a button inside the content scrolls and clicks nothing; a
// tap on it clicks.
TEST_F(ScrollRectTest, ADragOverAButtonScrollsAndSuppressesItsClick) {
    content->SetAnchoredPosition({0, 300});
    rt.Frame();
    Image& image = MakeTarget("Button", {300, 375}, {100, 40}, &content->GetTransform());
    Button* button = image.Owner().Add<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    scroll->inertia = false;
    Drag({300, 375}, {{0, 20}, {0, 30}});
    EXPECT_EQ(clicks, 0);
    // The drag began past the threshold at 20 and moved by 30 more: the content followed the
    // pointer from where the drag began.
    EXPECT_NEAR(Y(), 330, 1e-3f);
    rt.Frames(20);
    Tap({300, 405});
    EXPECT_EQ(clicks, 1);
}

// The wheel goes up from the mouse's hit to the scroll rect: a notch up shows more of the top
// (the content moves down by the sensitivity); a clamped view stops at its edge.
TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderTheMouse) {
    content->SetAnchoredPosition({0, 300});
    scroll->scrollSensitivity = 20;
    scroll->inertia = false;
    input.MouseMove({300, 375});
    input.MouseScroll({0, 1});
    input.MouseScroll({0, 1});  // notches of a frame add up
    rt.Frame();
    EXPECT_NEAR(Y(), 260, 1e-3f);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    input.MouseScroll({0, 100});
    rt.Frame();
    EXPECT_NEAR(Y(), 0, 1e-3f);
    input.MouseMove({900, 375});  // away from the view: nothing scrolls
    input.MouseScroll({0, -5});
    rt.Frame();
    EXPECT_NEAR(Y(), 0, 1e-3f);
}
