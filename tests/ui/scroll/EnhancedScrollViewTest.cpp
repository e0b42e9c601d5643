#include "ui/scroll/EnhancedScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/world/SceneObject.h"
#include "shell/timers/DelayLuaFun.h"
#include "support/MathExpect.h"
#include "support/UiEventFixture.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Five pages on a circle of radius 5 around (0, 0, 10), the main camera at the origin: page 0 at
// the circle's near point is the centre page, the others follow it counter-clockwise. Each page
// has a renderer and a collider (for the taps' ray).
template <class Base>
class PageRingFixture : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->Add<Camera>();
        SceneObject* ring = SceneObject::Create("Ring");
        for (int i = 0; i < 5; ++i) {
            SceneObject* page = SceneObject::Create("Page" + std::to_string(i));
            page->GetTransform().SetParent(&ring->GetTransform(), false);
            const float a = 2 * 3.14159265f * static_cast<float>(i) / 5;
            page->GetTransform().SetPosition({5 * std::sin(a), 0, 10 - 5 * std::cos(a)});
            page->Add<MeshRenderer>();
            page->Add<BoxCollider>();
            names.push_back(page->GetName());
        }
        view = ring->Add<EnhancedScrollView>();
        view->CenterFunc = [this](SceneObject* page, bool arrived, int32_t index) {
            heard += (arrived ? "+" : "-") + page->GetName() + "@" + std::to_string(index) + " ";
        };
    }

    Camera* camera = nullptr;
    EnhancedScrollView* view = nullptr;
    std::vector<std::string> names;
    std::string heard;
};

class PageCarouselTest : public PageRingFixture<testing_support::UiFixture> {
  protected:
    void Slide(SlideType direction) {
        view->StartSliding(direction);
        rt.Frames(30);
    }
};

}  // namespace

TEST_F(PageCarouselTest, ASlideMovesEveryPageOneStepAndTellsTheCentreItLeavesAndReaches) {
    view->InitScroll(names);
    EXPECT_EQ(view->GetCenterObj()->GetName(), "Page0");
    const Vector3 centre = view->GetCenterObj()->GetTransform().Position();
    // Each page glides to its left neighbour's place: the page after the centre comes to it.
    Slide(SlideType::Left);
    EXPECT_EQ(heard, "-Page0@0 +Page1@1 ");
    ExpectNear(view->GetCenterObj()->GetTransform().Position(), centre, 1e-3f);
    Slide(SlideType::Right);
    Slide(SlideType::Right);
    EXPECT_EQ(view->GetCenterObj()->GetName(), "Page4") << "the ring wraps";
    // A slide asked for while one runs is dropped.
    heard.clear();
    view->StartSliding(SlideType::Left);
    view->StartSliding(SlideType::Left);
    rt.Frames(30);
    EXPECT_EQ(heard, "-Page4@4 +Page0@0 ");
}

TEST_F(PageCarouselTest, TheRingStartsTurnedToTheOffsetPageAndUnknownNamesAreRefused) {
    view->InitScroll(names, 2);
    EXPECT_EQ(view->GetCenterObj()->GetName(), "Page2");
    EXPECT_TRUE(view->canSlide);
    EXPECT_THROW(view->InitScroll({"Page0", "Nowhere"}), Error);
    EXPECT_FALSE(view->canSlide);
    view->StartSliding(SlideType::Left);
    EXPECT_FALSE(view->isSliding);
}

namespace {

// The same ring driven by a finger: swipes across the screen slide it, taps on the centre page
// reach ClickFunc; an event system and its canvas say which touches are over the UI.
class PageCarouselTouchTest : public PageRingFixture<testing_support::UiEventFixture> {
  protected:
    void SetUp() override {
        PageRingFixture::SetUp();
        DelayLuaFun::ClearTime();
        view->ClickFunc = [this](SceneObject* page) { heard += "click " + page->GetName() + " "; };
        view->InitScroll(names);
        rt.Frames(15);  // past the click throttle of the start
    }
    // Where a page is on the screen.
    Vector2 OnScreen(const std::string& name) const {
        const Vector3 p = camera->WorldToScreenPoint(view->GetTransform().FindChildPath(name)->Position());
        return {p.x, p.y};
    }
    // A swipe in ten moves, lifted where it ends.
    void Swipe(Vector2 from, Vector2 by) { Drag(from, std::vector<Vector2>(10, by * 0.1f)); }
    // Lets a slide run out and the click throttle pass.
    void Settle() { rt.Frames(20); }
};

}  // namespace

TEST_F(PageCarouselTouchTest, TapsOnTheCentrePageAreClicksOnceTheThrottleHasPassed) {
    ASSERT_EQ(view->GetCenterObj()->GetName(), "Page0");
    Tap(OnScreen("Page0"));
    EXPECT_EQ(heard, "click Page0 ");
    // A second tap within the throttle's 0.2 s is dropped, and does not restart it.
    Tap(OnScreen("Page0"));
    EXPECT_EQ(heard, "click Page0 ");
    rt.Frames(7);  // 0.22 s after the first: had the second restarted it, 0.18
    Tap(OnScreen("Page0"));
    EXPECT_EQ(heard, "click Page0 click Page0 ");
    // A tap on another page clicks nothing but restarts the throttle.
    Settle();
    heard.clear();
    Tap(OnScreen("Page1"));
    Tap(OnScreen("Page0"));
    EXPECT_EQ(heard, "");
    // Nor does a tap that lands on the UI above the centre page, or one that misses every page.
    Settle();
    Image& button = MakeTarget("Button", OnScreen("Page0"), {80, 80});
    Tap(OnScreen("Page0"));
    Settle();
    Tap({20, 20});
    EXPECT_EQ(heard, "");
    rt.DestroyNow(&button.Owner());
    Settle();
    Tap(OnScreen("Page0"));
    EXPECT_EQ(heard, "click Page0 ");
}

TEST_F(PageCarouselTouchTest, SwipesSlideTheRingTheWayTheFingerWent) {
    // A swipe to the right moves every page to its right neighbour's place, to the left the
    // other way; the centre hears it leave and, playTime later, the new one arrive.
    Swipe({300, 100}, {700, 0});
    EXPECT_EQ(heard, "-Page0@0 ");
    Settle();
    EXPECT_EQ(heard, "-Page0@0 +Page4@4 ");
    Swipe({1000, 100}, {-700, 0});
    Settle();
    EXPECT_EQ(heard, "-Page0@0 +Page4@4 -Page4@4 +Page0@0 ");
    // Out and back, ending where it started: the horizontal distance is 0, a slide to the left.
    heard.clear();
    float x = 400;
    input.TouchDown(0, {x, 100});
    rt.Frame();
    for (float dx : {150.0f, 150.0f, 150.0f, 150.0f, -150.0f, -150.0f, -150.0f, -150.0f}) {
        input.TouchMove(0, {x += dx, 100});
        rt.Frame();
    }
    input.TouchUp(0);
    rt.Frame();
    Settle();
    EXPECT_EQ(heard, "-Page0@0 +Page1@1 ");
    // A swipe shorter than dragOffset (3 cm, some 378 pixels here) is none; one that began over
    // the UI is ignored; with sliding off nothing slides.
    heard.clear();
    Swipe({300, 100}, {300, 0});
    Settle();
    MakeTarget("Panel", {300, 100}, {100, 100});
    Swipe({300, 100}, {700, 0});
    Settle();
    view->SetCanSlide(false);
    Swipe({300, 600}, {700, 0});
    Settle();
    EXPECT_EQ(heard, "");
    EXPECT_EQ(view->GetCenterObj()->GetName(), "Page1");
}
