/*
 * Puts one layout component at a time on a rect of known size, rebuilds the layout by hand and
 * compares the resulting size, scale, anchors or offsets with numbers worked out beforehand. Child
 * does the common setup: a parent that sets the room available and a child whose layout element
 * states the wanted width. The components' settings are written before Layout::RebuildNow, which
 * is the call that applies them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "support/UiFixture.h"
#include "ui/layout/Fitters.h"

using namespace engine;

namespace {

class FittersTest : public testing_support::UiFixture {
  protected:
    // A parent of the given width (anchors together, so its size delta is its size) and a child
    // whose preferred width is given by a layout element.
    RectTransform& Child(float parentWidth, float preferredWidth) {
        RectTransform& parent = MakeRect("Parent");
        parent.SetSizeDelta({parentWidth, 400});
        RectTransform& child = MakeRect("Child", &parent);
        auto* element = child.Owner().Add<LayoutElement>();
        element->SetPreferredWidth(preferredWidth);
        return child;
    }
};

TEST_F(FittersTest, TheRatioFitterClampsToFractionsOfTheParent) {
    struct Case {
        float preferred, expected;
    } cases[] = {{800, 500}, {100, 200}, {300, 300}};
    for (const Case& c : cases) {
        RectTransform& child = Child(1000, c.preferred);
        auto* fitter = child.Owner().Add<ContentRatioFitter>();
        fitter->_horFit = true;
        // The limits are shares of the parent's 1000, so the width must end between 200 and 500:
        // 800 is cut to 500, 100 is raised to 200 and 300 passes unchanged.
        fitter->_horLimit = {0.2f, 0.5f};
        Layout::RebuildNow(child);
        EXPECT_FLOAT_EQ(child.Size().x, c.expected) << "preferred " << c.preferred;
    }
    // A new fitter with only its flag on gives the axis a size of 0.
    RectTransform& bare = Child(1000, 300);
    bare.Owner().Add<ContentRatioFitter>()->_horFit = true;
    Layout::RebuildNow(bare);
    EXPECT_FLOAT_EQ(bare.Size().x, 0);
}

TEST_F(FittersTest, TheRatioFitterTurnsItsRectIntoAnchors) {
    RectTransform& child = Child(1000, 300);
    auto* fitter = child.Owner().Add<ContentRatioFitter>();
    fitter->_horFit = true;
    fitter->_horLimit = {0, 1};
    fitter->_useAnchors = true;
    Layout::RebuildNow(child);
    // The 300 wide rect reaches 150 to each side of the parent's middle at 500, so its edges lie
    // at 350 and 650, or 0.35 and 0.65 of 1000. With the anchors on the edges the offsets become
    // 0.
    EXPECT_FLOAT_EQ(child.AnchorMin().x, 0.35f);
    EXPECT_FLOAT_EQ(child.AnchorMax().x, 0.65f);
    EXPECT_FLOAT_EQ(child.OffsetMin().x, 0);
    EXPECT_FLOAT_EQ(child.OffsetMax().x, 0);
    EXPECT_FLOAT_EQ(child.AnchorMin().y, 0.5f) << "the other axis keeps its values";

    // With a world scale of 0 the size is fitted but no anchors are made.
    RectTransform& flat = Child(1000, 300);
    flat.SetLocalScale({0, 1, 1});
    auto* flatFitter = flat.Owner().Add<ContentRatioFitter>();
    flatFitter->_horFit = true;
    flatFitter->_horLimit = {0, 1};
    flatFitter->_useAnchors = true;
    Layout::RebuildNow(flat);
    EXPECT_FLOAT_EQ(flat.Size().x, 300);
    EXPECT_FLOAT_EQ(flat.AnchorMin().x, 0.5f);
}

TEST_F(FittersTest, RelativeRectOfARectInAnother) {
    RectTransform& root = MakeRect("Root");
    root.SetSizeDelta({200, 100});
    EXPECT_EQ(ContentRatioFitter::CalculateRelativeRect(root, &root), root.LocalRect());
    EXPECT_EQ(ContentRatioFitter::CalculateRelativeRect(root, nullptr), Rect(0, 0, 0, 0));
}

TEST_F(FittersTest, TheScaleFitterScalesToTheParentUpToItsCap) {
    struct Case {
        float parent, base, expected;
    } cases[] = {{600, 200, 1.5f}, {250, 200, 1.25f}, {600, 0, 1.0f}};
    for (const Case& c : cases) {
        RectTransform& child = Child(c.parent, 0);
        auto* fitter = child.Owner().Add<ContentScaleFitter>();
        fitter->_horFit = true;
        fitter->_baseSize = {c.base, 0};
        // 600 / 200 would be a scale of 3 and is capped at 1.5, while 250 / 200 = 1.25 stays below
        // the cap. A base of 0 gives no ratio and leaves the scale at 1.
        fitter->_maxScale = {1.5f, 1};
        Layout::RebuildNow(child);
        EXPECT_FLOAT_EQ(child.LocalScale().x, c.expected) << "parent " << c.parent << ", base " << c.base;
        EXPECT_FLOAT_EQ(child.LocalScale().y, 1);
    }
}

TEST_F(FittersTest, TheSizeFitterWithMaximumCapsPreferredSizes) {
    struct Case {
        SizeFitter::FitMode mode;
        int max;
        float preferred, expected;
    } cases[] = {{SizeFitter::FitMode::PreferredSize, 100, 80, 80},
                 {SizeFitter::FitMode::PreferredSize, 100, 240, 100},
                 {SizeFitter::FitMode::PreferredSize, 100, 100, 100},
                 {SizeFitter::FitMode::PreferredSize, 0, 240, 0},
                 {SizeFitter::FitMode::MinSize, 100, 240, 50}};
    for (const Case& c : cases) {
        RectTransform& child = Child(1000, c.preferred);
        // MinSize mode takes these 50 and not the preferred 240. A maximum of 0 is a real cap and
        // does not mean unlimited: that case ends at 0, below even this minimum.
        child.Owner().Get<LayoutElement>()->SetMinWidth(50);
        auto* fitter = child.Owner().Add<ContentSizeFitterWithMax>();
        fitter->m_HorizontalSizeMax = c.max;
        fitter->SetHorizontalFit(c.mode);
        Layout::RebuildNow(child);
        EXPECT_FLOAT_EQ(child.Size().x, c.expected) << "preferred " << c.preferred << ", max " << c.max;
    }
}

TEST_F(FittersTest, TheGridFromALowerRightCorner) {
    RectTransform& grid = MakeRect("Grid");
    grid.SetSizeDelta({330, 200});
    auto* layout = grid.Owner().Add<MyGridLayoutGroup>();
    layout->SetConstraint(GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    layout->SetStartCorner(GridCorner::LowerRight);
    layout->SetCellSize({100, 50});
    std::vector<RectTransform*> children;
    for (int i = 0; i < 5; ++i)
        children.push_back(&MakeRect("C" + std::to_string(i), &grid));
    // Three columns take 300 of the 330. The start corner counts within this block of cells, not
    // from the rect's edge: child 0 begins at 2 * 100 = 200, not at 330 - 100 = 230.
    Layout::RebuildNow(grid);
    // Child 0 in the bottom row's rightmost cell: inset 200 from the left, 50 from the top.
    EXPECT_FLOAT_EQ(children[0]->OffsetMin().x, 200);
    EXPECT_FLOAT_EQ(children[0]->OffsetMax().y, -50);
    // A column count of 0 is stored as 1.
    layout->SetConstraintCount(0);
    EXPECT_EQ(layout->ConstraintCount(), 1);
}

}  // namespace
