#include "ui/widgets/scroll/PageScrollTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/ui/Slider.h"
#include "support/UiEventFixture.h"
#include "ui/scroll/ReScrollRect.h"

using namespace engine;

namespace {

// Four pages of 200 in a 200 wide view at the screen's centre, with a horizontal bar: pages at 0,
// 1/3, 2/3 and 1 of the bar, each owning the values within 1/6 of it.
class PageScrollToolTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Image& view = MakeTarget("Pages", {kCenterX, kCenterY}, {200, 100});
        scroll = view.Owner().Add<ReScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        RectTransform& content = MakeRect("Content", &view.GetTransform());
        content.SetPlacement({0, 0}, {0, 1}, {0, 0}, {800, 0}, {0, 0.5f});
        scroll->content.Reset(&content);
        RectTransform& bar = MakeRect("Bar", &view.GetTransform());
        // The bar shows the place only: presses go to the pages.
        bar.Owner().Add<Image>()->raycastTarget = false;
        scroll->SetHorizontalScrollbar(bar.Owner().Add<Scrollbar>());
        tool = view.Owner().Add<PageScrollTool>();
        tool->InitPages(4);
        rt.Frame();
    }
    Scrollbar* Bar() const { return scroll->HorizontalScrollbar(); }
    // Drags the pages by dx in steps of `step` pixels and lets go (the first step only starts the
    // drag), then follows the glide: the pages announced while it ran, each change once.
    std::vector<int32_t> Flick(float dx, float step) {
        std::vector<float> steps;
        for (float left = std::fabs(dx); left > 0; left -= step)
            steps.push_back(std::copysign(std::fmin(step, left), dx));
        std::vector<Vector2> moves;
        for (float s : steps)
            moves.emplace_back(s, 0.0f);
        // Pressed near the edge it moves away from, so the finger stays on the screen.
        Drag({kCenterX + (dx > 0 ? -90.0f : 90.0f), kCenterY}, moves);
        released = Bar()->Value();
        std::vector<int32_t> pages;
        for (int i = 0; i < 120 && tool->IsMoving(); ++i) {
            rt.Frame();
            if (pages.empty() || pages.back() != tool->CurrentPage()) pages.push_back(tool->CurrentPage());
        }
        return pages;
    }

    ReScrollRect* scroll = nullptr;
    PageScrollTool* tool = nullptr;
    float released = 0;
};

}  // namespace

TEST_F(PageScrollToolTest, PagesAndTheirBandsSplitTheBar) {
    const std::vector<float> at{0, 1.0f / 3, 2.0f / 3, 1};
    ASSERT_EQ(tool->PagePositions().size(), 4u);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_FLOAT_EQ(tool->PagePositions()[i], at[i]);
    EXPECT_FLOAT_EQ(tool->PageRanges().at(tool->PagePositions()[1]).min, 1.0f / 6);
    EXPECT_FLOAT_EQ(tool->PageRanges().at(tool->PagePositions()[3]).max, 1);
    tool->InitPages(0);
    EXPECT_TRUE(tool->PagePositions().empty());
}

// Drags of several lengths and speeds: the glide ends on the page whose band holds the bar's value
// at the release, and the page is announced once when the glide heads for it.
TEST_F(PageScrollToolTest, AReleasedDragGlidesToThePageUnderTheBarsValue) {
    const struct {
        float dx, step;
        int32_t page;
    } cases[] = {
        {-80, 20, 0},    // not past the first band
        {-250, 50, 1},   // slowly into page 1's band
        {-350, 100, 2},  // faster, into page 2's
        {-60, 60, 2},    // a single step only starts the drag: the page stays
        {-900, 300, 3},  // past the last page: the last page, not the previous target
        {680, 40, 0},    // back past the start
    };
    for (const auto& c : cases) {
        const std::vector<int32_t> pages = Flick(c.dx, c.step);
        EXPECT_FALSE(tool->IsMoving()) << c.dx;
        EXPECT_FLOAT_EQ(Bar()->Value(), tool->PagePositions()[static_cast<size_t>(c.page)])
            << c.dx << " released at " << released;
        EXPECT_EQ(tool->CurrentPage(), c.page) << c.dx;
        EXPECT_LE(pages.size(), 1u) << c.dx;
    }
}

TEST_F(PageScrollToolTest, ArrowsStepAPageAndStopAtTheEnds) {
    tool->OnRightClick();
    EXPECT_FALSE(tool->IsMoving()) << "no page before the first";
    tool->OnLeftClick();
    rt.Frames(60);
    EXPECT_EQ(tool->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(Bar()->Value(), 1.0f / 3);
    tool->OnBottomClick(3);
    rt.Frames(60);
    EXPECT_FLOAT_EQ(Bar()->Value(), 1);
    tool->OnLeftClick();
    EXPECT_FALSE(tool->IsMoving()) << "no page after the last";
    EXPECT_THROW(tool->OnBottomClick(4), Error);
    EXPECT_EQ(tool->CurrentPage(), 4) << "announced before the refusal";
}

TEST_F(PageScrollToolTest, AGlideThatArrivesAtOnceStillTellsItsPage) {
    ASSERT_EQ(tool->CurrentPage(), 0);
    Bar()->SetValue(0.335f);
    scroll->OnPointerUp();  // the scroll view's end of a drag
    rt.Frame();
    EXPECT_FALSE(tool->IsMoving());
    EXPECT_FLOAT_EQ(Bar()->Value(), 1.0f / 3);
    EXPECT_EQ(tool->CurrentPage(), 1);
}
