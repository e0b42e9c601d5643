/*
 * Exercises UI graphics end to end: the meshes they build, the work queue that rebuilds them,
 * their masks, draw order and group settings. Most tests arrange rects under the fixture's canvas,
 * change a property, run CanvasPass and then read the mesh, because a change only marks a graphic
 * dirty and the pass does the building. Draw depths and group values are read straight after a
 * change, with no pass between. HoleGraphic stands in for a user-defined graphic with its own
 * mesh, and MakeSprite supplies images with a page of known size, so that expected positions and
 * texture coordinates can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/world/Runtime.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A frame around a hole over a target rect that shares the graphic's space: 8 vertices (outer upper
// left, upper right, lower right, lower left, then the same of the hole) and 8 triangles.
class HoleGraphic : public MaskableGraphic {
  public:
    // A plain field: assigning it marks nothing, so whoever changes it must also call
    // MarkVerticesDirty for the hole to move.
    Handle<RectTransform> target;

  protected:
    // Without a live target this falls back to the base class's mesh, so callers get the full
    // eight vertices only while the target exists.
    void BuildMesh(VertexList& v) override {
        v.Clear();
        RectTransform* t = target.Get();
        if (!t) return MaskableGraphic::BuildMesh(v);
        const Vector3 p = t->LocalPosition();
        // Local position plus local rect gives the target's corners in its parent's space. They
        // serve unchanged as the graphic's own coordinates, which holds only while the graphic's
        // pivot lies on the parent's origin without rotation or scale.
        const Vector2 lo = Vector2(p.x, p.y) + t->LocalRect().min(),
                      hi = Vector2(p.x, p.y) + t->LocalRect().max();
        const Rect r = GetRectTransform()->LocalRect();
        const Color32 c(GetColor());
        // The order is fixed by the index table below and by the test that reads vertices 4 and 6;
        // change them together.
        for (Vector2 q :
             {Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMax()), Vector2(r.xMax(), r.yMin()),
              Vector2(r.xMin(), r.yMin()), Vector2(lo.x, hi.y), hi, Vector2(hi.x, lo.y), lo})
            v.AddVertex(Vector3(q.x, q.y, 0), c, Vector2());
        // Two triangles for each side, in the order top, right, bottom, left. All wind clockwise,
        // like the plain quad's (0, 1, 2), and none covers the hole 4-5-6-7.
        const int tris[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
        for (auto& t3 : tris)
            v.AddTriangle(t3[0], t3[1], t3[2]);
    }
};

// Each call makes a page of its own, 128 x 64, so texture coordinates are the rect's x over 128
// and y over 64, and two sprites never share a texture.
std::shared_ptr<Sprite> MakeSprite(Rect rect, Vector4 border = {}, float ppu = 100) {
    auto page = std::make_shared<Texture>("Page", 128, 64);
    SpriteShape shape;
    shape.rect = rect;
    shape.border = border;
    shape.pixelsPerUnit = ppu;
    return std::make_shared<Sprite>("Sprite", page, shape);
}

class GraphicTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // The graphic goes under the canvas's root rect unless a parent is given. The reference
    // belongs to the scene object and ends with it. Tests rely on the new rect being centred on
    // its parent: a size of {100, 50} gives corners at ±50 and ±25.
    template <class G>
    G& MakeGraphic(const char* name, Vector2 size, Transform* parent = nullptr) {
        RectTransform& r = MakeRect(name, parent ? parent : canvas->GetRectTransform());
        r.SetSizeDelta(size);
        return *r.Owner().Add<G>();
    }
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(GraphicTest, PlainRectMeshAndDirtyMarks) {
    auto& g = MakeGraphic<Graphic>("Plain", {100, 50});
    g.SetColor(Color(1, 0, 0, 0.5f));
    int calls = 0;
    // Registered after the colour is set, so only later marks count. The total of 2 below also
    // shows that the first pass does not call it.
    g.AddVerticesDirtyCallback([&] { ++calls; });
    CanvasPass();
    const CanvasMesh& m = *g.Mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    // Lower left 0, upper left 1, upper right 2, lower right 3; triangles (0, 1, 2), (2, 3, 0).
    ExpectNear(m.vertices[0].position, {-50, -25, 0}, 0);
    ExpectNear(m.vertices[1].position, {-50, 25, 0}, 0);
    ExpectNear(m.vertices[2].position, {50, 25, 0}, 0);
    ExpectNear(m.vertices[3].position, {50, -25, 0}, 0);
    EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // Half alpha is 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(m.vertices[0].color, Color32(255, 0, 0, 128));
    ExpectNear(m.vertices[0].normal, {0, 0, -1}, 0);

    // The callback runs inside each mark; the pass rebuilds only what is dirty, once.
    const int builds = g.MeshBuildCount();
    g.MarkVerticesDirty();
    g.MarkVerticesDirty();
    EXPECT_EQ(calls, 2);
    auto& other = MakeGraphic<Graphic>("Other", {10, 10});
    CanvasPass();
    EXPECT_EQ(g.MeshBuildCount(), builds + 1);
    // The two are g, marked twice but queued once, and the newly made other. The next pass finds
    // nothing dirty and counts 0.
    EXPECT_EQ(UiSystem::Current().Stats().graphics, 2);
    CanvasPass();
    EXPECT_EQ(UiSystem::Current().Stats().graphics, 0);
    // A size change rebuilds the mesh; an inactive graphic ignores marks.
    g.GetRectTransform()->SetSizeDelta({10, 10});
    CanvasPass();
    ExpectNear(g.Mesh()->vertices[0].position, {-5, -5, 0}, 0);
    other.SetEnabled(false);
    other.MarkVerticesDirty();
    EXPECT_FALSE(other.VerticesDirty());
}

// Queued work and draw orders hold handles: what dies before the pass is passed over.
TEST_F(GraphicTest, DestroyedGraphicsLeaveTheQueuesAndTheOrder) {
    auto& a = MakeGraphic<Graphic>("A", {10, 10});
    auto& b = MakeGraphic<Graphic>("B", {10, 10});
    EXPECT_EQ(canvas->DrawOrder().size(), 2u);
    // Puts a in the queue right before it dies; the pass must then count b alone, and b moves up
    // from depth 1 to 0.
    a.MarkVerticesDirty();
    rt.DestroyNow(&a.Owner());
    CanvasPass();
    EXPECT_EQ(UiSystem::Current().Stats().graphics, 1);
    ASSERT_EQ(canvas->DrawOrder().size(), 1u);
    EXPECT_EQ(canvas->DrawOrder()[0], &b);
    EXPECT_EQ(b.Depth(), 0);
    // Unlike DestroyNow above, Destroy is followed by a frame before its result is read.
    rt.Destroy(&canvas->Owner());
    rt.Frame();
    EXPECT_EQ(UiSystem::Current().ActiveCanvases().size(), 0u);
}

TEST_F(GraphicTest, HoleFrameOverATarget) {
    RectTransform& target = MakeRect("Target", canvas->GetRectTransform());
    // Centred at (20, 30) and 100 x 50 in size, the target spans x -30 to 70 and y 5 to 55. Vertex
    // 4 is therefore the hole's upper left (-30, 55) and vertex 6 its lower right (70, 5).
    target.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {20, 30}, {100, 50}, {0.5f, 0.5f});
    auto& hole = MakeGraphic<HoleGraphic>("Hole", {400, 300});
    hole.target.Reset(&target);
    hole.MarkVerticesDirty();
    CanvasPass();
    const CanvasMesh& m = *hole.Mesh();
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.indices.size(), 24u);
    ExpectNear(m.vertices[4].position, {-30, 55, 0}, 1e-5f);
    ExpectNear(m.vertices[6].position, {70, 5, 0}, 1e-5f);
}

TEST_F(GraphicTest, ShadowAndOutlineCopiesComeFirst) {
    auto& g = MakeGraphic<Graphic>("Shadowed", {10, 10});
    auto* shadow = g.Owner().Add<Shadow>();
    shadow->SetEffectDistance({2, -3});
    CanvasPass();
    ASSERT_EQ(g.Mesh()->vertices.size(), 8u);
    // The shadow's copy takes vertices 0 to 3, so that it is drawn underneath: the corner (-5, -5)
    // moved by (2, -3) is (-3, -8). The graphic's own quad follows from vertex 4, which is why its
    // first index, number 6, is 4.
    ExpectNear(g.Mesh()->vertices[0].position, {-3, -8, 0}, 0);
    EXPECT_EQ(g.Mesh()->vertices[0].color, Color32(0, 0, 0, 128));
    ExpectNear(g.Mesh()->vertices[4].position, {-5, -5, 0}, 0);
    EXPECT_EQ(g.Mesh()->indices.size(), 12u);
    EXPECT_EQ(g.Mesh()->indices[6], 4);
    // Disabling the effect dirties the graphic; an outline is four shadows.
    shadow->SetEnabled(false);
    EXPECT_TRUE(g.VerticesDirty());
    g.Owner().Add<Outline>();
    CanvasPass();
    // Four copies of four vertices plus the original four; the disabled shadow adds none.
    EXPECT_EQ(g.Mesh()->vertices.size(), 20u);
}

TEST_F(GraphicTest, ImageKinds) {
    auto sprite = MakeSprite(Rect(32, 0, 64, 32), Vector4(8, 4, 8, 4));
    auto& img = MakeGraphic<Image>("Image", {200, 100});
    img.SetSprite(sprite);
    CanvasPass();
    // Simple: the sprite's rect on its page.
    const auto& simple = img.Mesh()->vertices;
    ASSERT_EQ(simple.size(), 4u);
    // The sprite spans x 32 to 96 of 128 and y 0 to 32 of 64, so u runs from 0.25 to 0.75 and v
    // from 0 to 0.5.
    ExpectNear(simple[0].uv0, {0.25f, 0}, 1e-6f);
    ExpectNear(simple[2].uv0, {0.75f, 0.5f}, 1e-6f);
    // Native size: pixels per unit 100 over the canvas's 100; half the reference gives double.
    img.SetNativeSize();
    ExpectNear(img.GetRectTransform()->Size(), {64, 32}, 0);
    EXPECT_FLOAT_EQ(img.PreferredWidth(), 64);
    canvas->SetReferencePixelsPerUnit(200);
    img.SetNativeSize();
    ExpectNear(img.GetRectTransform()->Size(), {128, 64}, 1e-4f);
    // Back to one canvas unit per sprite pixel, which the border sizes expected below depend on.
    canvas->SetReferencePixelsPerUnit(100);
    img.GetRectTransform()->SetSizeDelta({200, 100});

    // Sliced: nine quads, the corners the border's size.
    img.SetType(Image::Type::Sliced);
    CanvasPass();
    ASSERT_EQ(img.Mesh()->vertices.size(), 36u);
    ExpectNear(img.Mesh()->vertices[0].position, {-100, -50, 0}, 1e-4f);
    // The first quad is the lower left corner, 8 wide and 4 high: (-100 + 8, -50 + 4). The
    // preferred width is just the two side borders, 8 + 8.
    ExpectNear(img.Mesh()->vertices[2].position, {-92, -46, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(img.PreferredWidth(), 16);
    img.SetFillCenter(false);
    CanvasPass();
    EXPECT_EQ(img.Mesh()->vertices.size(), 32u);

    // Filled horizontally from the right by 0.25.
    img.SetType(Image::Type::Filled);
    img.SetFillMethod(Image::FillMethod::Horizontal);
    img.SetFillOrigin(1);
    img.SetFillAmount(0.25f);
    CanvasPass();
    ASSERT_EQ(img.Mesh()->vertices.size(), 4u);
    // A quarter of 200 is 50, leaving x 50 to 100. The texture is cut in step: u starts at 0.75 -
    // 0.25 * 0.5 = 0.625.
    ExpectNear(img.Mesh()->vertices[0].position, {50, -50, 0}, 1e-4f);
    ExpectNear(img.Mesh()->vertices[0].uv0, {0.625f, 0}, 1e-6f);
    // Radial 360 from the bottom by a quarter: one quadrant, the lower left, clockwise.
    img.SetFillMethod(Image::FillMethod::Radial360);
    // The fill amount is still 0.25 from the horizontal case. Origin 0 means the bottom for this
    // method.
    img.SetFillOrigin(0);
    CanvasPass();
    ASSERT_EQ(img.Mesh()->vertices.size(), 4u);
    for (const UiVertex& v : img.Mesh()->vertices) {
        EXPECT_LE(v.position.x, 0 + 1e-4f);
        EXPECT_LE(v.position.y, 0 + 1e-4f);
    }
    img.SetFillAmount(0.6f);
    CanvasPass();
    // 0.6 of a turn is two full quadrants and part of a third, with one quad of four vertices for
    // each.
    EXPECT_EQ(img.Mesh()->vertices.size(), 12u);
    img.SetFillAmount(0);
    CanvasPass();
    EXPECT_TRUE(img.Mesh()->vertices.empty());

    // Preserve aspect: a 2:1 sprite in a square rect keeps 2:1, centred on the pivot.
    img.SetType(Image::Type::Simple);
    img.SetPreserveAspect(true);
    img.GetRectTransform()->SetSizeDelta({100, 100});
    CanvasPass();
    // The 100 x 100 rect leaves room for 100 x 50 at 2:1, so the lower left corner is (-50, -25).
    ExpectNear(img.Mesh()->vertices[0].position, {-50, -25, 0}, 1e-4f);
    // The override sprite is shown instead.
    auto other = MakeSprite(Rect(0, 32, 128, 32));
    img.SetOverrideSprite(other);
    CanvasPass();
    // Vertex 1 is the upper left: the override's rect reaches y 64 of 64, hence v = 1.
    ExpectNear(img.Mesh()->vertices[1].uv0, {0, 1}, 1e-6f);
    EXPECT_EQ(img.MainTexture(), other->GetTexture());
}

TEST_F(GraphicTest, RectMaskClipsAndCulls) {
    RectTransform& view = MakeRect("View", canvas->GetRectTransform());
    view.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}, {0.5f, 0.5f});
    view.Owner().Add<RectMask>();
    auto& inside = MakeGraphic<Image>("Inside", {50, 50}, &view);
    auto& outside = MakeGraphic<Image>("Outside", {50, 50}, &view);
    // Relative to the view's centre at x 100, this puts the image at 475 to 525 on the canvas,
    // wholly beyond the clip's right edge at 200.
    outside.GetRectTransform()->SetAnchoredPosition({400, 0});
    auto& free = MakeGraphic<Image>("Free", {50, 50});
    CanvasPass();
    EXPECT_TRUE(inside.Clipped());
    EXPECT_FALSE(inside.Culled());
    EXPECT_TRUE(outside.Culled());
    EXPECT_FALSE(free.Clipped());
    // The clip rect is in the canvas's space.
    EXPECT_FLOAT_EQ(inside.ClipRect().xMin(), 0);
    EXPECT_FLOAT_EQ(inside.ClipRect().xMax(), 200);
    // A non-maskable graphic leaves the mask.
    inside.SetMaskable(false);
    CanvasPass();
    EXPECT_FALSE(inside.Clipped());
}

TEST_F(GraphicTest, DrawOrderIsHierarchyOrder) {
    auto& a = MakeGraphic<Graphic>("A", {10, 10});
    auto& b = MakeGraphic<Graphic>("B", {10, 10});
    auto& c = MakeGraphic<Graphic>("C", {10, 10}, b.GetRectTransform());
    EXPECT_EQ(a.Depth(), 0);
    EXPECT_EQ(b.Depth(), 1);
    EXPECT_EQ(c.Depth(), 2);
    // The move takes a behind b and also behind b's child c, since children are numbered before
    // the next sibling. No pass runs, so depths must follow the hierarchy at once.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(b.Depth(), 0);
    EXPECT_EQ(c.Depth(), 1);
    EXPECT_EQ(a.Depth(), 2);
    // A nested canvas that overrides sorting draws its graphics itself.
    auto* nested = b.Owner().Add<Canvas>();
    nested->SetOverrideSorting(true);
    EXPECT_EQ(a.Depth(), 0);
    EXPECT_EQ(b.Depth(), 0);
    EXPECT_EQ(c.Depth(), 1);
    EXPECT_EQ(canvas->DrawOrder().size(), 1u);
    nested->SetOverrideSorting(false);
    EXPECT_EQ(canvas->DrawOrder().size(), 3u);
}

TEST_F(GraphicTest, CanvasGroupsCombine) {
    RectTransform& outer = MakeRect("Outer", canvas->GetRectTransform());
    auto* g1 = outer.Owner().Add<CanvasGroup>();
    g1->SetAlpha(0.5f);
    RectTransform& inner = MakeRect("Inner", &outer);
    auto* g2 = inner.Owner().Add<CanvasGroup>();
    g2->SetAlpha(0.5f);
    auto& g = MakeGraphic<Graphic>("G", {10, 10}, &inner);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(g.Owner()), 0.25f);
    g1->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(g.Owner()));
    // Cuts g off from g1: only the inner 0.5 alpha counts, and g1's refusal of interaction no
    // longer reaches it.
    g2->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(g.Owner()), 0.5f);
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(g.Owner()));

    // Hit tests: the rect (an overlay canvas: screen point = world point), padding, and the groups.
    CanvasPass();
    const Vector3 centre = g.GetTransform().Position();
    EXPECT_TRUE(g.HitTest({centre.x, centre.y}, nullptr));
    EXPECT_FALSE(g.HitTest({centre.x + 6, centre.y}, nullptr));
    // The third component trims the right side: the edge moves from 5 to 1 off the centre, so a
    // point at 2 misses.
    g.raycastPadding = {0, 0, 4, 0};
    EXPECT_FALSE(g.HitTest({centre.x + 2, centre.y}, nullptr));
    g.raycastPadding = {};
    g1->SetBlocksRaycasts(false);
    EXPECT_TRUE(g.HitTest({centre.x, centre.y}, nullptr));  // hidden behind the inner group
    g2->SetIgnoreParentGroups(false);
    EXPECT_FALSE(g.HitTest({centre.x, centre.y}, nullptr));
}

// A graphic built again the same (shown again, marked without a change) keeps its mesh; a change
// gives it a new one, so that a record holding the old mesh keeps what it was given.
TEST_F(GraphicTest, ShownAgainKeepsAnUnchangedMeshOnly) {
    auto& image = MakeGraphic<Image>("Image", {40, 20});
    auto& text = MakeGraphic<Text>("Text", {200, 40});
    text.SetFont(Font::Default());
    text.SetText("Player 12");
    CanvasPass();
    // The rows run in order on the same graphic, each starting from what the last one left.
    // "colour back" thus expects a new mesh: it is compared with the green one before it, not with
    // the first white one.
    const struct {
        const char* change;
        std::function<void(Graphic&)> apply;
        bool same;
    } changes[] = {
        {"shown again",
         [](Graphic& g) {
             g.Owner().SetActive(false);
             g.Owner().SetActive(true);
         },
         true},
        {"enabled again",
         [](Graphic& g) {
             g.SetEnabled(false);
             g.SetEnabled(true);
         },
         true},
        {"marked dirty", [](Graphic& g) { g.MarkVerticesDirty(); }, true},
        {"colour", [](Graphic& g) { g.SetColor(Color(0, 1, 0, 1)); }, false},
        {"size",
         [](Graphic& g) {
             g.GetRectTransform()->SetSizeDelta({60, 30});
         },
         false},
        {"colour back", [](Graphic& g) { g.SetColor(Color::white); }, false},
        {"shown again after changes",
         [](Graphic& g) {
             g.Owner().SetActive(false);
             g.Owner().SetActive(true);
         },
         true},
    };
    for (Graphic* g : {static_cast<Graphic*>(&image), static_cast<Graphic*>(&text)}) {
        for (const auto& c : changes) {
            // Holding the pointer keeps the old mesh alive, so a new one cannot take its address
            // and the comparison by pointer is reliable.
            const std::shared_ptr<const CanvasMesh> before = g->Mesh();
            const CanvasMesh copy = *before;
            const int builds = g->MeshBuildCount();
            c.apply(*g);
            CanvasPass();
            // The build count rises even where the mesh is kept: the graphic is built once in
            // every case, and only the result decides whether the old mesh stays.
            EXPECT_EQ(g->MeshBuildCount(), builds + 1) << g->GetName() << ": " << c.change;
            EXPECT_EQ(g->Mesh() == before, c.same) << g->GetName() << ": " << c.change;
            // The mesh given out is never changed under its holder.
            EXPECT_EQ(before->vertices.size(), copy.vertices.size()) << g->GetName() << ": " << c.change;
            EXPECT_EQ(before->indices, copy.indices) << g->GetName() << ": " << c.change;
        }
        // Guards against a graphic that passes the comparisons above merely because it ended up
        // with nothing to draw.
        EXPECT_FALSE(g->Mesh()->vertices.empty());
    }
}
