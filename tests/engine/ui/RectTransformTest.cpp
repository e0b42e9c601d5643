#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Counts the size-change hooks of its rect.
class SizeProbe : public UiBehaviour {
  public:
    void OnRectSizeChanged() override { ++sizeChanges; }
    int sizeChanges = 0;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

class RectTransformTest : public testing_support::UiFixture {};

}  // namespace

TEST_F(RectTransformTest, ReplacesThePlainTransformInPlace) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* o = SceneObject::Create("Item");
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    SceneObject* sibling = SceneObject::Create("Sibling");
    sibling->GetTransform().SetParent(&parent->GetTransform(), false);
    SceneObject* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&o->GetTransform(), false);
    o->GetTransform().SetLocalPosition({1, 2, 3});
    o->GetTransform().SetLocalScale({2, 2, 2});
    Handle<Transform> old(&o->GetTransform());

    RectTransform* r = o->Add<RectTransform>();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(&o->GetTransform(), r);
    EXPECT_EQ(o->Components().front().get(), r);
    EXPECT_EQ(o->GetAll<Transform>().size(), 1u);
    EXPECT_EQ(r->Parent(), &parent->GetTransform());
    EXPECT_EQ(r->SiblingIndex(), 0);
    EXPECT_EQ(parent->GetTransform().Child(0), r);
    EXPECT_EQ(child->GetTransform().Parent(), r);
    ExpectNear(r->LocalPosition(), {1, 2, 3}, 0);
    ExpectNear(r->LocalScale(), {2, 2, 2}, 0);
    // A second rect transform is refused; by name it is found.
    EXPECT_EQ(o->Add<RectTransform>(), nullptr);
    EXPECT_EQ(o->GetAll<Transform>().size(), 1u);
}

TEST_F(RectTransformTest, AnchorsPivotSizeDeltaAndOffsets) {
    RectTransform& parent = MakeRect("Parent");
    parent.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}, {0.5f, 0.5f});
    RectTransform& r = MakeRect("Child", &parent);
    r.SetPlacement({0.25f, 0.5f}, {0.75f, 1.0f}, {5, -7}, {-20, 10}, {0, 1});
    // Parent rect (-200, -150, 400, 300): Amin (-100, 0), Amax (100, 150).
    ExpectNear(r.Size(), {180, 160}, 1e-4f);
    ExpectRect(r.LocalRect(), 0, -160, 180, 160);
    // Pivot position Amin + (Amax - Amin) * pivot + anchored = (-100, 150) + (5, -7).
    ExpectNear(r.LocalPosition(), {-95, 143, 0}, 1e-4f);
    ExpectNear(r.AnchoredPosition(), {5, -7}, 1e-4f);
    ExpectNear(r.OffsetMin(), {5, -17}, 1e-4f);   // anchored - sizeDelta * pivot
    ExpectNear(r.OffsetMax(), {-15, -7}, 1e-4f);  // anchored + sizeDelta * (1 - pivot)
    // Moving a corner keeps the other one.
    r.SetOffsetMin({-10, -30});
    ExpectNear(r.OffsetMin(), {-10, -30}, 1e-4f);
    ExpectNear(r.OffsetMax(), {-15, -7}, 1e-4f);
    r.SetOffsetMax({10, 0});
    ExpectNear(r.OffsetMin(), {-10, -30}, 1e-4f);
    ExpectNear(r.OffsetMax(), {10, 0}, 1e-4f);
    ExpectNear(r.Size(), {220, 180}, 1e-4f);
    // A new pivot keeps the anchored position and size delta (the rect moves about the pivot).
    const Vector2 anchored = r.AnchoredPosition();
    r.SetPivot({0.5f, 0.5f});
    ExpectNear(r.AnchoredPosition(), anchored, 1e-4f);
    ExpectRect(r.LocalRect(), -110, -90, 220, 180);
    // A parent that is no rect counts as an empty rect at its origin.
    SceneObject* plain = SceneObject::Create("Plain");
    r.SetParent(&plain->GetTransform(), false);
    ExpectNear(r.Size(), r.SizeDelta(), 1e-5f);
}

TEST_F(RectTransformTest, WorldCornersFollowTheTransformChain) {
    RectTransform& parent = MakeRect("Parent");
    parent.SetLocalPosition({100, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    RectTransform& r = MakeRect("Target", &parent);
    r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {20, 30}, {100, 50}, {0.5f, 0.5f});
    const auto local = r.LocalCorners();
    ExpectNear(local[0], {-50, -25, 0}, 0);
    ExpectNear(local[1], {-50, 25, 0}, 0);
    ExpectNear(local[2], {50, 25, 0}, 0);
    ExpectNear(local[3], {50, -25, 0}, 0);
    // Lower left, upper left, upper right, lower right; (20, 30) from the parent's origin, doubled.
    const auto world = r.WorldCorners();
    ExpectNear(world[0], {100 + 2 * (20 - 50), 2 * (30 - 25), 0}, 1e-4f);
    ExpectNear(world[1], {100 + 2 * (20 - 50), 2 * (30 + 25), 0}, 1e-4f);
    ExpectNear(world[2], {100 + 2 * (20 + 50), 2 * (30 + 25), 0}, 1e-4f);
    ExpectNear(world[3], {100 + 2 * (20 + 50), 2 * (30 - 25), 0}, 1e-4f);
    // Turned a quarter about z, the lower-left corner goes to the lower right.
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    ExpectNear(r.WorldCorners()[0], {100 - 2 * (30 - 25), 2 * (20 - 50), 0}, 1e-3f);
}

TEST_F(RectTransformTest, EdgeAndAxisSetters) {
    RectTransform& parent = MakeRect("Parent");
    parent.SetPlacement({0, 0}, {0, 0}, {0, 0}, {400, 200}, {0, 0});  // rect (0, 0, 400, 200)
    struct Case {
        RectTransform::Edge edge;
        float xMin, yMin, xMax, yMax;  // in the parent's space
    };
    // Inset 10, size 50; the cross axis keeps the centred anchors, the 80 size delta and the pivot
    // (0.25, 0.75) at the parent's centre.
    const Case cases[] = {
        {RectTransform::Edge::Left, 10, 40, 60, 120},
        {RectTransform::Edge::Right, 340, 40, 390, 120},
        {RectTransform::Edge::Top, 180, 140, 260, 190},
        {RectTransform::Edge::Bottom, 180, 10, 260, 60},
    };
    for (const Case& c : cases) {
        RectTransform& r = MakeRect("Edge", &parent);
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}, {0.25f, 0.75f});
        r.SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        const Vector3 lo = r.LocalPosition() + Vector3(r.LocalRect().xMin(), r.LocalRect().yMin(), 0);
        const Vector3 hi = r.LocalPosition() + Vector3(r.LocalRect().xMax(), r.LocalRect().yMax(), 0);
        SCOPED_TRACE(static_cast<int>(c.edge));
        ExpectNear(lo, {c.xMin, c.yMin, 0}, 1e-4f);
        ExpectNear(hi, {c.xMax, c.yMax, 0}, 1e-4f);
    }
    // Along an axis the anchors stay: a stretched rect gets the size delta that gives the size.
    RectTransform& stretched = MakeRect("Stretched", &parent);
    stretched.SetPlacement({0.1f, 0}, {0.6f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(stretched.SizeDelta().x, 300 - 400 * 0.5f);
    EXPECT_FLOAT_EQ(stretched.Size().x, 300);
    ExpectNear(stretched.AnchorMin(), {0.1f, 0}, 0);
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsRectAndHearSizeChanges) {
    RectTransform& parent = MakeRect("Parent");
    parent.SetPlacement({0, 0}, {0, 0}, {0, 0}, {200, 100}, {0.5f, 0.5f});
    RectTransform& stretched = MakeStretched("Stretched", parent);
    auto* probe = stretched.Owner().Add<SizeProbe>();
    RectTransform& pinned = MakeRect("Pinned", &parent);
    pinned.SetPlacement({1, 1}, {1, 1}, {-10, -5}, {20, 10}, {0.5f, 0.5f});
    auto* pinnedProbe = pinned.Owner().Add<SizeProbe>();

    parent.SetSizeDelta({300, 120});
    ExpectNear(stretched.Size(), {300, 120}, 0);
    EXPECT_EQ(probe->sizeChanges, 1);
    // The pinned child keeps its anchored position from the upper-right corner, and its size.
    ExpectNear(pinned.AnchoredPosition(), {-10, -5}, 1e-4f);
    ExpectNear(pinned.LocalPosition(), {150 - 10, 60 - 5, 0}, 1e-4f);
    EXPECT_EQ(pinnedProbe->sizeChanges, 0);
    // An unchanged size sends nothing; moving a transform moves the rect.
    parent.SetSizeDelta({300, 120});
    EXPECT_EQ(probe->sizeChanges, 1);
    pinned.SetLocalPosition({0, 0, 0});
    ExpectNear(pinned.AnchoredPosition(), {-150, -60}, 1e-4f);

    // A new parent of another size: the stretched rect takes its size.
    RectTransform& other = MakeRect("Other");
    other.SetSizeDelta({50, 40});
    stretched.SetParent(&other, false);
    ExpectNear(stretched.Size(), {50, 40}, 0);
    EXPECT_EQ(probe->sizeChanges, 2);
}

// The panel band of very wide screens: sizeDelta 0 on both axes, then for W / H > 2 (strictly) an
// inset of (W - 2H) * 0.5 * 750 / H from the left edge with width 1500, and marked elements moving
// their horizontal offsets by the inset.
TEST_F(RectTransformTest, WideScreenPanelBand) {
    struct Case {
        int width, height;
        float inset;  // 0: no adaptation
    };
    const Case cases[] = {{2340, 1080, 62.5f}, {2160, 1080, 0}, {1334, 750, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SetScreen(c.width, c.height);
        Canvas& canvas = MakeCanvas("UICanvas");
        auto* scaler = canvas.Owner().Add<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1334, 750};
        scaler->matchWidthOrHeight = 1;
        RectTransform& root = MakeStretched("GUIRoot", *canvas.GetRectTransform());
        RectTransform& panel = MakeStretched("Panel", root);
        panel.SetSizeDelta({40, 40});
        RectTransform& shiftLeft = MakeStretched("ShiftLeft", panel);
        RectTransform& stretch = MakeStretched("Stretch", panel);
        CanvasPass();

        const float canvasWidth = float(c.width) / (float(c.height) / 750.0f);
        EXPECT_NEAR(root.Size().x, canvasWidth, 1e-3f);
        panel.SetSizeDelta({0, 0});
        const double w = c.width, h = c.height;
        if (w / h > 2.0) {
            const float inset = float((w - 2 * h) * 0.5 * 750 / h);
            EXPECT_FLOAT_EQ(inset, c.inset);
            panel.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, inset, 1500);
            shiftLeft.SetOffsetMin(shiftLeft.OffsetMin() - Vector2(inset, 0));
            shiftLeft.SetOffsetMax(shiftLeft.OffsetMax() - Vector2(inset, 0));
            stretch.SetOffsetMin(stretch.OffsetMin() - Vector2(inset, 0));
            stretch.SetOffsetMax(stretch.OffsetMax() + Vector2(inset, 0));
        }
        const float band = c.inset > 0 ? 1500.0f : canvasWidth;
        EXPECT_NEAR(panel.Size().x, band, 1e-3f);
        EXPECT_NEAR(panel.Size().y, 750, 1e-3f);
        // Centred on the screen, in screen pixels (the overlay canvas's world space).
        const float scale = float(c.height) / 750.0f;
        const auto corners = panel.WorldCorners();
        EXPECT_NEAR(corners[0].x, (canvasWidth - band) * 0.5f * scale, 1e-2f);
        EXPECT_NEAR(corners[2].x, float(c.width) - (canvasWidth - band) * 0.5f * scale, 1e-2f);
        // The marked elements reach the screen's edges.
        EXPECT_NEAR(shiftLeft.WorldCorners()[0].x, 0, 1e-2f);
        EXPECT_NEAR(stretch.WorldCorners()[0].x, 0, 1e-2f);
        EXPECT_NEAR(stretch.WorldCorners()[2].x, float(c.width), 1e-2f);
        rt.DestroyNow(&canvas.Owner());
    }
}
