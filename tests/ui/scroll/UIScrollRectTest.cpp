/*
 * Builds a scroll list on a test canvas, drives it by refills, direct placement, pointer events
 * and stepped frames, and checks which item indices hold live cells. A shared builder wires up
 * view, content, layout and cell template, and the list's fill callback records every index it is
 * asked to fill. The usual order is refill, then a canvas pass so the layout gives the content its
 * height, then a frame or a direct bounds pass that adds and removes rows. The last tests attach
 * scrollbars and compare their size, value and visibility with that live window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "boot/ClientBoot.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "support/UiEventFixture.h"
#include "ui/scroll/UIScrollRect.h"
#include "ui/scroll/UIScrollRectWithBar.h"

using namespace engine;

namespace {

// The list's inner state, for the checks.
template <class Base>
struct Probe : Base {
    using Base::_cells;
    using Base::_dragging;
    using Base::_endIndex;
    using Base::_firstIndex;
    using Base::_velocity;
    using Base::RefreshBounds;
};
using ListProbe = Probe<UIScrollRect>;
using BarProbe = Probe<UIScrollRectWithBar>;

// A 200 x 300 viewport on an overlay canvas (world units are pixels), its content anchored to the
// top and sized by its layout, and a cell template 50 high (or grid cells 100 x 100).
class UIScrollRectTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        boot::RegisterComponentTypes();
    }

    // Each call points viewport, content and the fill callback at the newest list. A test that
    // makes a second list must restore content before it uses ContentY or Place on the first one
    // again.
    template <class T = ListProbe>
    T& MakeList(int columns = 0) {
        SceneObject* viewObj = SceneObject::Create("View");
        // The view stays inactive until all the fields below are set, so the list first becomes
        // active with its prefab, viewport and content in place.
        viewObj->SetActive(false);
        viewport = viewObj->Add<RectTransform>();
        viewport->SetParent(&canvas->GetTransform(), false);
        viewport->SetSizeDelta({200, 300});
        content = &MakeRect("Content", viewport);
        // The anchors stretch across the viewport's width and the pivot is at the top, so y = 0
        // shows the first live row at the top and a positive y moves the content up, towards later
        // items.
        content->SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
        if (columns > 0) {
            auto* grid = content->Owner().Add<GridLayout>();
            // Rows are 100 high, so ten items in three columns make four rows, 400 in all: just
            // the 300 view plus the threshold of 100.
            grid->SetCellSize({60, 100});
            grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
            grid->SetConstraintCount(columns);
        } else {
            content->Owner().Add<VerticalLayout>();
        }
        // The height follows the cells that are live at the moment, not the item count, so it is
        // stale after a refill until the layout has run.
        content->Owner().Add<SizeFitter>()->SetVerticalFit(SizeFitter::FitMode::PreferredSize);

        SceneObject* cell = SceneObject::Create("Cell");
        cell->Add<RectTransform>()->SetSizeDelta({200, 50});
        cell->Add<LayoutElement>()->SetPreferredHeight(50);
        cell->SetActive(false);

        T* list = viewObj->Add<T>();
        list->Prefab.Reset(cell);
        list->_axis = UIScrollRect::Axis::Vertical;
        list->_moveAxis = UIScrollRect::MoveAxis::Vertical;
        list->_viewport.Reset(viewport);
        list->_content.Reset(content);
        // The name is taken at the moment of the call, which lets a test see whether a cell was
        // filled before or after it was named. Both vectors are shared by all lists of a test and
        // grow until cleared.
        list->FillCellAction = [this](SceneObject* go, int index) {
            filled.push_back(index);
            names.push_back(go->GetName());
        };
        viewObj->SetActive(true);
        return *list;
    }

    template <class T>
    static std::set<int> Alive(const T& list) {
        std::set<int> alive;
        for (const auto& [index, cell] : list._cells)
            alive.insert(index);
        return alive;
    }
    // The end is left out, as with _endIndex: Range(0, 8) holds 0 to 7 and goes with an _endIndex
    // of 8.
    static std::set<int> Range(int from, int to) {
        std::set<int> s;
        for (int i = from; i < to; ++i)
            s.insert(i);
        return s;
    }
    float ContentY() const { return content->AnchoredPosition().y; }
    void Place(float y) { content->SetAnchoredPosition({content->AnchoredPosition().x, y}); }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> filled;
    std::vector<std::string> names;
};

TEST_F(UIScrollRectTest, RefillSpawnsTheRowsThatCoverTheViewAndTheThreshold) {
    ListProbe& list = MakeList();
    // An offset set beforehand shows that the refill itself brings the content back to 0.
    Place(-40);
    list.RefillCells(10, 0);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "400 = 300 + threshold 100";
    EXPECT_EQ(Alive(list), Range(0, 8));
    EXPECT_EQ(list._firstIndex, 0);
    EXPECT_EQ(list._endIndex, 8);
    std::vector<std::string> expected;
    // Names count from one while indices count from zero: index 0 is "Cell1".
    for (int i = 1; i <= 8; ++i)
        expected.push_back("Cell" + std::to_string(i));
    EXPECT_EQ(names, std::vector<std::string>(8, "Cell(Clone)")) << "filled before they are named";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list._cells.at(i)->Owner().GetName(), expected[i]);
    EXPECT_EQ(ContentY(), 0.0f);
    // Alive cells are the content's active children in index order.
    int sibling = 0;
    // Inactive children are passed over, so sibling advances on live cells alone and the n-th of
    // them must carry the n-th name.
    for (int i = 0; i < content->ChildCount(); ++i)
        if (content->Child(i)->Owner().ActiveSelf()) {
            EXPECT_EQ(content->Child(i)->Owner().GetName(), expected[sibling++]);
        }

    // Anchored at the bottom, the list fills from its end backwards.
    {
        std::vector<int> before = filled;
        filled.clear();
        ListProbe& bottom = MakeList();
        // Must be set before the refill, which picks its starting end by it: 8 rows counted back
        // from item 9 end at item 2.
        bottom._alignBottom = true;
        bottom.RefillCells(10, 0);
        EXPECT_EQ(Alive(bottom), Range(2, 10));
        EXPECT_EQ(filled, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2}));
        bottom.Owner().SetActive(false);
        filled = before;
        content = list._content.Get();
    }

    filled.clear();
    // Fills the live cells again in index order and adds none, so the same eight indices come
    // back.
    list.RefreshCells();
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    filled.clear();
    Place(-40);
    list.RefillCells(0);
    EXPECT_TRUE(filled.empty());
    EXPECT_TRUE(list._cells.empty());
    EXPECT_EQ(ContentY(), 0.0f) << "the position is reset on the movable axis";
    for (int i = 0; i < content->ChildCount(); ++i)
        EXPECT_FALSE(content->Child(i)->Owner().ActiveSelf());
    EXPECT_EQ(content->Child(0)->Owner().GetName(), "Cell") << "returned cells get the template's name";
}

TEST_F(UIScrollRectTest, AGridStartsAtItsIndexAndNeverMakesAPartialFirstRow) {
    ListProbe& list = MakeList(3);
    // Starting at 4, items 4 to 9 make two full rows. Going back, 3, 2 and 1 make another full
    // row, which would leave index 0 alone in its row.
    list.RefillCells(10, 4);
    EXPECT_EQ(filled, (std::vector<int>{4, 5, 6, 7, 8, 9}));
    rt.Frames(3);
    EXPECT_EQ(Alive(list), Range(1, 10)) << "3, 2 and 1 came as one row";
    EXPECT_EQ(list._firstIndex, 1);
    // Pulled down past its start, the list still has no row for index 0.
    Place(-150);
    rt.Frames(10);
    // Counts the recorded fills and not the live cells, so a cell made for index 0 and returned
    // within these frames would be noticed too.
    EXPECT_EQ(std::count(filled.begin(), filled.end(), 0), 0);
}

TEST_F(UIScrollRectTest, APartialLastRowIsRemovedAloneAndRaisesTheThreshold) {
    ListProbe& list = MakeList(3);
    list.RefillCells(10, 0);
    EXPECT_EQ(Alive(list), Range(0, 10)) << "rows 0-2, 3-5, 6-8 and 9 alone";
    // The content is 400 high against 300 + 50, so the last row now reaches too far below the
    // view.
    list.ResetThreshold(50);
    CanvasPass();
    rt.Frame();
    EXPECT_EQ(Alive(list), Range(0, 9)) << "only index 9 goes";
    EXPECT_EQ(list._endIndex, 9);
    EXPECT_EQ(list._threshold, 100.0f) << "the removed row was 100 high";
}

TEST_F(UIScrollRectTest, RowsStayWhileTheListMovesNearItsEnds) {
    struct Case {
        const char* what;
        int count;
        float y;
        bool dragging;
        std::set<int> alive;
    } cases[] = {
        // The end side adds index 8 in the same pass.
        {"at rest, the start row goes", 9, 300, false, Range(1, 9)},
        {"moving with the last item alive, it stays", 9, 300, true, Range(0, 9)},
        {"moving with far rows to come, it goes", 30, 300, true, Range(1, 9)},
    };
    for (const Case& c : cases) {
        filled.clear();
        ListProbe& list = MakeList();
        list.RefillCells(c.count, 0);
        CanvasPass();
        Place(c.y);
        list._dragging = c.dragging;
        // One call is one pass. At y = 300 six rows of 50 lie above the view, yet a pass takes
        // away index 0 alone and adds index 8 alone.
        list.RefreshBounds(true);
        EXPECT_EQ(Alive(list), c.alive) << c.what;
        // Retires this list before the next one is built on the same canvas.
        list.Owner().SetActive(false);
    }
    // At the start and moving, the end row stays; at rest it goes.
    for (bool dragging : {true, false}) {
        ListProbe& list = MakeList();
        list.RefillCells(30, 0);
        CanvasPass();
        // The content's bottom is now 60 + 400 = 460 below the view's top, past the 300 + 100 that
        // is kept.
        Place(-60);
        list._dragging = dragging;
        list.RefreshBounds(true);
        EXPECT_EQ(Alive(list).size(), dragging ? 8u : 7u) << dragging;
        list.Owner().SetActive(false);
    }
}

TEST_F(UIScrollRectTest, CoastingDecaysByTheRatePerSecondAndStopsBelowOne) {
    ListProbe& list = MakeList();
    list._movementType = UIScrollRect::MovementMode::ClampWhileDragging;
    // With a count of -1 no last item cuts the coast short, so the deceleration rate alone changes
    // the velocity.
    list.RefillCells(-1, 0);
    CanvasPass();
    list._velocity = Vector2(0, 1000);
    // 50 frames of 0.02 s are one second: 1000 x 0.135 = 135.
    rt.Frames(50, 0.02f);
    EXPECT_NEAR(list._velocity.y, 135.0f, 0.5f) << "after one second";
    float last = list._velocity.y;
    // Each frame keeps 0.135^0.02, about 0.96 of the speed, so 135 falls below 1 after some 123
    // frames. The limit of 400 only keeps a velocity that never stops from hanging the test.
    for (int i = 0; i < 400 && list._velocity.y != 0.0f; ++i) {
        last = list._velocity.y;
        rt.Frame(0.02f);
    }
    EXPECT_EQ(list._velocity.y, 0.0f);
    // last is the speed before the frame that zeroed it. It was still at least 1, and one more
    // decay step takes it below 1, so the stop came neither early nor late.
    EXPECT_GE(last, 1.0f);
    EXPECT_LT(last * std::pow(0.135f, 0.02f), 1.0f);

    // Without inertia the content stops dead.
    rt.Frames(5);
    list._decelerationRate = 0;
    list._velocity = Vector2(0, 1000);
    // Read after the velocity is set, so the final check shows that not even one frame's step of
    // it reaches the content.
    const float y = ContentY();
    rt.Frame();
    EXPECT_EQ(list._velocity, Vector2::zero);
    EXPECT_EQ(ContentY(), y);
}

TEST_F(UIScrollRectTest, OnlyAnOverflowOfAHundredthOrMoreSpringsBack) {
    for (float over : {0.005f, 0.5f}) {
        ListProbe& list = MakeList();
        list.RefillCells(30, 0);
        CanvasPass();
        // A negative y opens a gap above the first row. Only the direction of the move is checked
        // for 0.5, since a single frame need not close the gap.
        Place(-over);
        rt.Frame();
        if (over < 0.01f)
            EXPECT_NEAR(ContentY(), -over, 1e-5f);
        else
            EXPECT_GT(ContentY(), -over) << "pulled back towards the top";
        list.Owner().SetActive(false);
    }
}

TEST_F(UIScrollRectTest, AVerticalListIgnoresTheSidewaysPartOfADrag) {
    ListProbe& list = MakeList();
    list.RefillCells(30, 0);
    CanvasPass();
    const float x = content->AnchoredPosition().x;
    PointerEventData data = Pointer({kCenterX, kCenterY});
    list.OnBeginDrag(data);
    // The drag is measured from the position given to OnBeginDrag: 40 sideways is dropped, and 60
    // up becomes a content y of 60.
    data.position = Vector2(kCenterX + 40, kCenterY + 60);
    list.OnDrag(data);
    EXPECT_EQ(content->AnchoredPosition().x, x);
    EXPECT_NEAR(ContentY(), 60.0f, 1e-3f);
    list.OnEndDrag(data);
    EXPECT_FALSE(list._dragging);
}

TEST_F(UIScrollRectTest, ASizeChangeOfASingleColumnShowsTheEnd) {
    ListProbe& list = MakeList();
    list.RefillCells(20, 0);
    // The refill happens inside this call, with no frame run after it. 200 / 50 gives four rows,
    // 16 to 19, with none yet for the threshold.
    viewport->SetSizeDelta({200, 200});
    EXPECT_EQ(Alive(list), Range(16, 20)) << "RefillCellsFromEnd(20, 0) over 200";
    EXPECT_EQ(list._firstIndex, 16);
    EXPECT_EQ(list._endIndex, 20);
}

// Derives from the list fixture to reuse its builder with the bar variant; the tests of the base
// fixture are not run again for it.
class UIScrollRectWithBarTest : public UIScrollRectTest {
  protected:
    Scrollbar& MakeBar(const std::string& name) {
        RectTransform& r = MakeRect(name, &canvas->GetTransform());
        return *r.Owner().Add<Scrollbar>();
    }
};

TEST_F(UIScrollRectWithBarTest, TheBarsShowTheLiveWindowAgainstTheItemCount) {
    BarProbe& list = MakeList<BarProbe>();
    Scrollbar& bar = MakeBar("VBar");
    list._verticalScrollbar.Reset(&bar);
    // Set before the refill so that it counts there: (300 + 200) / 50 = 10 live rows.
    list.ResetThreshold(200);
    list.RefillCells(100, 0);
    CanvasPass();
    rt.Frame();
    EXPECT_EQ(Alive(list), Range(0, 10));
    // The view is 0.6 of the live content and 10 of 100 items are live, so the size is 0.06, the
    // same as 300 over the full 5000.
    EXPECT_NEAR(bar.Size(), 300.0f / 500.0f * 10.0f / 100.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f) << "at the top with index 0 first";
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(list.HorizontalNormalizedPosition(), 0.0f) << "no wider than the view";

    // Two items above the window: 2 x 50 of the 100 x 50 - 300 that can scroll, however many of
    // those rows the list has added back at its start since.
    list.ResetThreshold();
    list.RefillCells(100, 2);
    CanvasPass();
    rt.Frames(3);
    EXPECT_NEAR(bar.Value(), 100.0f / 4700.0f, 1e-4f);

    // With no items the bar is full and at its start, although there is no content height or item
    // count to divide by.
    list.RefillCells(0);
    CanvasPass();
    rt.Frame();
    EXPECT_EQ(bar.Size(), 1.0f);
    EXPECT_EQ(bar.Value(), 0.0f);
}

TEST_F(UIScrollRectWithBarTest, BarsShowWhileMovingOrWhenScrollable) {
    BarProbe& list = MakeList<BarProbe>();
    Scrollbar& vertical = MakeBar("VBar");
    list._verticalScrollbar.Reset(&vertical);
    list._scrollbarVisibility = UIScrollRectWithBar::ScrollbarVisibility::ShownWhileMoving;
    list.RefillCells(30, 0);
    CanvasPass();
    rt.Frame();
    EXPECT_FALSE(vertical.Owner().ActiveSelf()) << "at rest";
    list._dragging = true;
    rt.Frame();
    EXPECT_TRUE(vertical.Owner().ActiveSelf());
    list._dragging = false;
    list._velocity = Vector2(0, 5);
    rt.Frame();
    EXPECT_TRUE(vertical.Owner().ActiveSelf()) << "still coasting";
    // The rate of 0 set next ends this small rest of speed within the frame, so the bar hides in
    // that same frame.
    list._velocity = Vector2(0.4f, 0.4f);
    list._decelerationRate = 0;
    rt.Frame();
    EXPECT_FALSE(vertical.Owner().ActiveSelf());

    // Scrollable means wider than the view by more than a hundredth (the content's corners go
    // through world space, so the test stays clear of the exact boundary).
    Scrollbar& horizontal = MakeBar("HBar");
    list._horizontalScrollbar.Reset(&horizontal);
    list._verticalScrollbar.Reset(nullptr);  // a missing bar is passed over
    list._scrollbarVisibility = UIScrollRectWithBar::ScrollbarVisibility::ShownWhenScrollable;
    for (float extra : {0.0f, 0.005f, 1.0f}) {
        // As the anchors stretch with the viewport, the x of the size delta is the excess over its
        // width: 1 makes the content 201 wide in a view of 200.
        content->SetSizeDelta({extra, content->SizeDelta().y});
        CanvasPass();
        rt.Frame();
        EXPECT_EQ(horizontal.Owner().ActiveSelf(), extra > 0.5f) << extra;
    }
}

}  // namespace
