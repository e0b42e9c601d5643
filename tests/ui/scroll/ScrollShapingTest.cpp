#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/TestRuntime.h"
#include "ui/scroll/AutoLayoutGridView.h"
#include "ui/scroll/BottomScrollViewLayout.h"

using namespace engine;

namespace {

// A scroll view whose content holds plain children, and an anchor at (0, 2, 5), the shaping set
// up on an inactive object so that a test places the children before it starts.
class BottomLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = SceneObject::Create("Row");
        host->SetActive(false);
        host->Add<RectTransform>();
        scroll = host->Add<ScrollRect>();
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        SceneObject* c = SceneObject::Create("Content");
        content = c->Add<RectTransform>();
        content->SetParent(&host->GetTransform(), false);
        scroll->content.Reset(content);
        anchor = SceneObject::Create("Anchor");
        anchor->GetTransform().SetPosition({0, 2, 5});
        layout = host->Add<BottomScrollViewLayout>();
        layout->scrollRect.Reset(scroll);
        layout->anchorObject.Reset(anchor);
    }
    Transform& Child(Vector3 at, Transform* parent = nullptr) {
        Transform& t = SceneObject::Create("Child")->GetTransform();
        t.SetParent(parent ? parent : content, false);
        t.SetPosition(at);
        return t;
    }

    testing_support::TestRuntime rt;
    SceneObject* host = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    SceneObject* anchor = nullptr;
    BottomScrollViewLayout* layout = nullptr;
};

}  // namespace

// Scale 1 at the anchor, a quarter less per unit of distance in the horizontal plane down to a
// half from two units on; 0.1 lower per unit, whatever height the child had; x as it is and z as
// it was at the start.
TEST_F(BottomLayoutTest, ChildrenShrinkAndSinkWithTheirDistanceInTheHorizontalPlane) {
    struct Case {
        Vector3 at;
        float scale;
        float y;
    };
    const Case cases[] = {
        {{0, 7, 5}, 1, 2},          // at the anchor's x and z
        {{1, -3, 5}, 0.75f, 1.9f},  // one unit along x
        {{0, 0, 9}, 0.5f, 1.6f},    // four units along z
        {{3, 2, 9}, 0.5f, 1.5f},    // five units: the scale stays at a half
    };
    std::vector<Transform*> children;
    for (const Case& c : cases)
        children.push_back(&Child(c.at));
    host->SetActive(true);
    rt.Frame();
    ASSERT_EQ(layout->content.Get(), &content->Owner());
    ASSERT_EQ(layout->startPositions.size(), 4u);
    for (size_t i = 0; i < children.size(); ++i) {
        const Case& c = cases[i];
        ExpectNear(children[i]->LocalScale(), Vector3::one * c.scale, 1e-5f);
        ExpectNear(children[i]->Position(), {c.at.x, c.y, c.at.z}, 1e-5f);
    }

    // The scroll view moves a child back toward the anchor: it grows again; a depth it was given
    // meanwhile goes back to its start depth.
    children[2]->SetPosition({0, 0, 9});
    children[3]->SetPosition({0, 1, 6});
    rt.Frame();
    ExpectNear(children[3]->LocalScale(), Vector3::one * 0.75f, 1e-5f);
    ExpectNear(children[3]->Position(), {0, 1.9f, 9},
               1e-5f);  // d = 1 was measured before the depth went back
    rt.Frame();
    ExpectNear(children[3]->LocalScale(), Vector3::one * 0.5f, 1e-5f);
    ExpectNear(children[2]->Position(), {0, 1.6f, 9}, 1e-5f);
}

// A child that comes after the start has no start depth: it keeps its own. A content given without
// a scroll view records no start positions and is shaped all the same.
TEST_F(BottomLayoutTest, ChildrenWithoutAStartDepthKeepTheirOwn) {
    Child({1, 0, 5});
    host->SetActive(true);
    rt.Frame();
    Transform& late = Child({0, 0, 7});
    rt.Frame();
    ExpectNear(late.LocalScale(), Vector3::one * 0.5f, 1e-5f);
    ExpectNear(late.Position(), {0, 1.8f, 7}, 1e-5f);

    SceneObject* other = SceneObject::Create("Other");
    other->SetActive(false);
    SceneObject* row = SceneObject::Create("Row");
    auto* bare = other->Add<BottomScrollViewLayout>();
    bare->content.Reset(row);
    bare->anchorObject.Reset(anchor);
    Transform& child = Child({0, 9, 6}, &row->GetTransform());
    other->SetActive(true);
    rt.Frame();
    EXPECT_EQ(bare->content.Get(), row) << "no scroll view: the content stays";
    EXPECT_TRUE(bare->startPositions.empty());
    ExpectNear(child.LocalScale(), Vector3::one * 0.75f, 1e-5f);
    ExpectNear(child.Position(), {0, 1.9f, 6}, 1e-5f);
}

// The cells of the grid fill the rectangle with col columns and row rows, once; no columns or no
// rows leave the cells as they are.
TEST(AutoLayoutGridView, CellsDivideTheRectangleOnceBeforeTheFirstFrame) {
    testing_support::TestRuntime rt;
    struct Case {
        int32_t col, row;
        Vector2 cell;
    };
    const Case cases[] = {
        {3, 2, {200, 150}}, {7, 3, {600.0f / 7, 100}}, {0, 2, {100, 100}}, {3, 0, {100, 100}}};
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("Grid");
        o->SetActive(false);
        o->Add<RectTransform>()->SetSizeDelta({600, 300});
        auto* grid = o->Add<GridLayout>();
        auto* view = o->Add<AutoLayoutGridView>();
        view->col = c.col;
        view->row = c.row;
        o->SetActive(true);
        rt.Frame();
        ExpectNear(grid->CellSize(), c.cell, 1e-4f);
        o->Get<RectTransform>()->SetSizeDelta({900, 900});
        view->col = 1;
        rt.Frame();
        ExpectNear(grid->CellSize(), c.cell, 1e-4f);  // later changes are not followed
    }
}
