#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/world/Runtime.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Records the order in which the layout system calls it.
class Tracer : public UiBehaviour, public LayoutInput, public LayoutSelfController {
  public:
    explicit Tracer(std::vector<std::string>* log = nullptr) : log_(log) {}
    void CalculateLayoutInputHorizontal() override { Note("inH"); }
    void CalculateLayoutInputVertical() override { Note("inV"); }
    void SetLayoutHorizontal() override { Note("setH"); }
    void SetLayoutVertical() override { Note("setV"); }
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return -1; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return -1; }
    float PreferredHeight() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

  private:
    void Note(const char* what) {
        if (log_) log_->push_back(GetName() + ":" + what);
    }
    std::vector<std::string>* log_;
};

class LayoutTest : public testing_support::UiFixture {
  protected:
    // A grid object under a canvas with n children.
    GridLayout& MakeGrid(int n, Vector2 cell, Vector2 spacing) {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& g = MakeRect("Grid", canvas.GetRectTransform());
        g.SetSizeDelta({1000, 1000});
        auto* grid = g.Owner().Add<GridLayout>();
        grid->SetCellSize(cell);
        grid->SetSpacing(spacing);
        for (int i = 0; i < n; ++i)
            cells.push_back(&MakeRect("Cell" + std::to_string(i), &g));
        return *grid;
    }
    // The cell's upper-left corner in the grid's space, measured from the grid's upper-left corner.
    static Vector2 CellOrigin(const RectTransform& cell) {
        const RectTransform& grid = *cell.ParentRect();
        const Vector3 p = cell.LocalPosition();
        return {p.x + cell.LocalRect().xMin() - grid.LocalRect().xMin(),
                grid.LocalRect().yMax() - (p.y + cell.LocalRect().yMax())};
    }
    std::vector<RectTransform*> cells;
};

}  // namespace

// 7 children in 3 fixed columns of 100 x 50 cells with 10 spacing: the grid prefers 320 x 170, and a
// size fitter on the grid gives it that size in the same rebuild: the fitter sets the width before
// the grid places its columns, and the height before the rows (with a centred block, cells placed
// in the old 1000 x 1000 rect would sit 340 and 415 in).
TEST_F(LayoutTest, SizeFitterOnAGridOfSevenInThreeColumns) {
    GridLayout& grid = MakeGrid(7, {100, 50}, {10, 10});
    grid.SetChildAlignment(TextAnchor::MiddleCenter);
    grid.SetConstraint(GridLayout::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    auto* fitter = grid.Owner().Add<SizeFitter>();
    fitter->SetHorizontalFit(SizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(SizeFitter::FitMode::PreferredSize);
    CanvasPass();

    EXPECT_FLOAT_EQ(grid.PreferredWidth(), 320);
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 170);
    ExpectNear(grid.GetRectTransform()->Size(), {320, 170}, 0);
    for (RectTransform* c : cells)
        ExpectNear(c->Size(), {100, 50}, 0);
    ExpectNear(CellOrigin(*cells[0]), {0, 0}, 1e-4f);
    ExpectNear(CellOrigin(*cells[5]), {220, 60}, 1e-4f);
    // The seventh sits in row 2, column 0.
    ExpectNear(CellOrigin(*cells[6]), {0, 120}, 1e-4f);
    EXPECT_TRUE(cells[6]->drivenProperties & kDrivenSizeDeltaX);
}

TEST_F(LayoutTest, GridCountsCornersAndConstraints) {
    // Flexible: the own width decides the columns (floor(340.001 / 110) = 3), then 4 rows; the
    // preferred width is ceil(sqrt(10)) = 4 columns.
    GridLayout& grid = MakeGrid(10, {100, 40}, {10, 0});
    grid.GetRectTransform()->SetSizeDelta({330, 500});
    CanvasPass();
    EXPECT_FLOAT_EQ(grid.PreferredWidth(), 4 * 110 - 10);
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 4 * 40);
    ExpectNear(CellOrigin(*cells[3]), {0, 40}, 1e-4f);
    ExpectNear(CellOrigin(*cells[9]), {0, 120}, 1e-4f);

    // A constraint count below 1 is 1.
    grid.SetConstraintCount(0);
    EXPECT_EQ(grid.ConstraintCount(), 1);

    // Lower right start, 5 children in 3 columns: child 0 in the bottom row's rightmost cell. A
    // child that asks to be ignored, and an inactive one, are neither counted nor moved.
    grid.SetConstraint(GridLayout::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.SetStartCorner(GridLayout::Corner::LowerRight);
    grid.GetRectTransform()->SetSizeDelta({320, 90});
    for (int i = 5; i < 10; ++i) {
        if (i % 2)
            cells[i]->Owner().SetActive(false);
        else
            cells[i]->Owner().Add<LayoutElement>()->SetIgnoreLayout(true);
    }
    cells[8]->SetAnchoredPosition({-777, 0});
    CanvasPass();
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 2 * 40);
    ExpectNear(CellOrigin(*cells[0]), {220, 40}, 1e-4f);
    ExpectNear(CellOrigin(*cells[3]), {220, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(cells[8]->AnchoredPosition().x, -777);
}

TEST_F(LayoutTest, RebuildOrderAndRoots) {
    std::vector<std::string> log;
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& outer = MakeRect("Outer", canvas.GetRectTransform());
    outer.Owner().Add<VerticalLayout>();
    outer.Owner().Add<Tracer>(&log);
    RectTransform& inner = MakeRect("Inner", &outer);
    inner.Owner().Add<HorizontalLayout>();
    inner.Owner().Add<Tracer>(&log);
    RectTransform& leaf = MakeRect("Leaf", &inner);
    leaf.Owner().Add<Tracer>(&log);
    CanvasPass();
    log.clear();

    // A request from the leaf walks up through the groups to the outermost.
    Layout::MarkForRebuild(leaf);
    CanvasPass();
    const std::vector<std::string> expected{"Leaf:inH",   "Inner:inH",  "Outer:inH",  "Outer:setH",
                                            "Inner:setH", "Leaf:setH",  "Leaf:inV",   "Inner:inV",
                                            "Outer:inV",  "Outer:setV", "Inner:setV", "Leaf:setV"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(UiSystem::Current().Stats().layoutRoots, 1);

    // Nothing queued: nothing runs. A rect with no controller is no root.
    log.clear();
    CanvasPass();
    EXPECT_TRUE(log.empty());
    RectTransform& lone = MakeRect("Lone", canvas.GetRectTransform());
    Layout::MarkForRebuild(lone);
    CanvasPass();
    EXPECT_EQ(UiSystem::Current().Stats().layoutRoots, 0);
}

// A controller that asks for a new layout while the layout runs: the request waits for the next
// pass, so every pass ends.
TEST_F(LayoutTest, RequestsDuringARebuildWaitForTheNextPass) {
    struct Restless : UiBehaviour, LayoutSelfController {
        void SetLayoutHorizontal() override {
            ++runs;
            Layout::MarkForRebuild(*GetRectTransform());
        }
        void SetLayoutVertical() override {}
        int runs = 0;
    };
    Canvas& canvas = MakeCanvas("Canvas");
    auto* restless = MakeRect("Restless", canvas.GetRectTransform()).Owner().Add<Restless>();
    Layout::MarkForRebuild(*restless->GetRectTransform());
    CanvasPass();
    EXPECT_EQ(restless->runs, 1);
    CanvasPass();
    EXPECT_EQ(restless->runs, 2);
    EXPECT_EQ(UiSystem::Current().Stats().layoutRoots, 1);
}

// Preferred sizes come from the reporters of the highest priority that set a value.
TEST_F(LayoutTest, SizeQueriesByPriority) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& r = MakeRect("Label", canvas.GetRectTransform());
    auto* text = r.Owner().Add<Text>();
    text->SetText("abcd");  // 4 x 0.5 x 14 = 28 wide
    EXPECT_FLOAT_EQ(Layout::PreferredSize(r, 0), 28);
    auto* element = r.Owner().Add<LayoutElement>();
    EXPECT_FLOAT_EQ(Layout::PreferredSize(r, 0), 28);  // nothing set at priority 1
    element->SetPreferredWidth(50);
    EXPECT_FLOAT_EQ(Layout::PreferredSize(r, 0), 50);
    element->SetMinWidth(70);  // the preferred size is at least the minimum
    EXPECT_FLOAT_EQ(Layout::PreferredSize(r, 0), 70);
    element->SetLayoutPriority(-1);
    EXPECT_FLOAT_EQ(Layout::PreferredSize(r, 0), 28);
    EXPECT_FLOAT_EQ(Layout::FlexibleSize(r, 0), 0);
}

TEST_F(LayoutTest, HorizontalGroupShareOfRoom) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& row = MakeRect("Row", canvas.GetRectTransform());
    row.SetSizeDelta({300, 40});
    auto* group = row.Owner().Add<HorizontalLayout>();
    group->SetSpacing(10);
    group->SetPadding({5, 5, 0, 0});
    group->SetChildForceExpandWidth(false);
    std::vector<LayoutElement*> items;
    for (int i = 0; i < 3; ++i) {
        RectTransform& item = MakeRect("Item" + std::to_string(i), &row);
        items.push_back(item.Owner().Add<LayoutElement>());
        items.back()->SetMinWidth(20);
        items.back()->SetPreferredWidth(50);
    }
    items[2]->SetFlexibleWidth(1);
    CanvasPass();
    // Preferred 5 + 50 + 10 + 50 + 10 + 50 + 5 = 180; the 120 left over goes to the flexible one.
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 180);
    ExpectNear(items[0]->GetRectTransform()->Size(), {50, 40}, 1e-4f);
    ExpectNear(items[2]->GetRectTransform()->Size(), {170, 40}, 1e-4f);
    EXPECT_NEAR(items[1]->GetRectTransform()->LocalPosition().x, -150 + 5 + 50 + 10 + 25, 1e-4f);
    // Too little room: between the minimum and the preferred sizes.
    row.SetSizeDelta({130, 40});  // min 5 + 20 + 10 + 20 + 10 + 20 + 5 = 90
    CanvasPass();
    EXPECT_NEAR(items[0]->GetRectTransform()->Size().x, 20 + 30 * (130.0f - 90) / (180 - 90), 1e-4f);
}
