#include "ui/scroll/EnhancedScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/base/Error.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Five pages on a circle of radius 5 around (0, 0, 10), the main camera at the origin: page 0 at
// the circle's near point is the centre page, the others follow it counter-clockwise.
class PageCarouselTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->Add<Camera>();
        SceneObject* ring = SceneObject::Create("Ring");
        for (int i = 0; i < 5; ++i) {
            SceneObject* page = SceneObject::Create("Page" + std::to_string(i));
            page->GetTransform().SetParent(&ring->GetTransform(), false);
            const float a = 2 * 3.14159265f * static_cast<float>(i) / 5;
            page->GetTransform().SetPosition({5 * std::sin(a), 0, 10 - 5 * std::cos(a)});
            page->Add<MeshRenderer>();
            names.push_back(page->GetName());
        }
        view = ring->Add<EnhancedScrollView>();
        view->CenterFunc = [this](SceneObject* page, bool arrived, int32_t index) {
            heard += (arrived ? "+" : "-") + page->GetName() + "@" + std::to_string(index) + " ";
        };
    }
    void Slide(SlideType direction) {
        view->StartSliding(direction);
        rt.Frames(30);
    }

    EnhancedScrollView* view = nullptr;
    std::vector<std::string> names;
    std::string heard;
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
