#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/MathExpect.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "ui/mesh/UICircleImage.h"
#include "ui/mesh/UIImageMirror.h"
#include "ui/tools/UITools.h"

using namespace engine;

namespace {

// A 64 x 32 sprite in the lower-left quarter of a 128 x 64 page: outer UVs (0, 0) to (0.5, 0.5).
std::shared_ptr<Sprite> HalfPageSprite() {
    SpriteShape shape;
    shape.rect = Rect(0, 0, 64, 32);
    shape.pixelsPerUnit = 100;
    return std::make_shared<Sprite>("Half", std::make_shared<Texture>("Page", 128, 64), shape);
}

struct V {
    float x, y, u, v;
};

class MeshEffectsTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // A rect of that size with its pivot at the centre, on the canvas.
    RectTransform& Rect(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        RectTransform& r = MakeRect("Shape", &canvas->GetTransform());
        r.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, pivot);
        return r;
    }
    static std::vector<V> Vertices(const Graphic& g) {
        std::vector<V> out;
        for (const UiVertex& v : g.Mesh()->vertices)
            out.push_back({v.position.x, v.position.y, v.uv0.x, v.uv0.y});
        return out;
    }
    static void ExpectVertices(const Graphic& g, const std::vector<V>& expected) {
        const std::vector<V> got = Vertices(g);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-4f) << "x of " << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 1e-4f) << "y of " << i;
            EXPECT_NEAR(got[i].u, expected[i].u, 1e-5f) << "u of " << i;
            EXPECT_NEAR(got[i].v, expected[i].v, 1e-5f) << "v of " << i;
        }
    }
    Canvas* canvas = nullptr;
};

}  // namespace

// A 100 x 40 rect centred on its pivot: R from (-50, -20) to (50, 20).
TEST_F(MeshEffectsTest, TheMirrorSqueezesAndReflectsInEachDirection) {
    struct Case {
        MirrorDirection direction;
        std::vector<V> vertices;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {MirrorDirection::Horizontal,
         {{-50, -20, 0, 0},
          {-50, 20, 0, 0.5f},
          {0, 20, 0.5f, 0.5f},
          {0, -20, 0.5f, 0},
          {50, -20, 0, 0},
          {50, 20, 0, 0.5f}},
         {0, 1, 2, 2, 3, 0, 2, 4, 3, 2, 5, 4}},
        {MirrorDirection::Vertical,
         {{-50, -20, 0, 0},
          {-50, 0, 0, 0.5f},
          {50, 0, 0.5f, 0.5f},
          {50, -20, 0.5f, 0},
          {-50, 20, 0, 0},
          {50, 20, 0.5f, 0}},
         {0, 1, 2, 2, 3, 0, 2, 1, 4, 2, 4, 5}},
        {MirrorDirection::Quarter,
         {{-50, -20, 0, 0},
          {-50, 0, 0, 0.5f},
          {0, 0, 0.5f, 0.5f},
          {0, -20, 0.5f, 0},
          {50, -20, 0, 0},
          {50, 0, 0, 0.5f},
          {-50, 20, 0, 0},
          {0, 20, 0.5f, 0},
          {50, 20, 0, 0}},
         {0, 1, 2, 2, 3, 0, 2, 4, 3, 2, 5, 4, 7, 1, 6, 7, 2, 1, 7, 5, 2, 7, 8, 5}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Rect({100, 40});
        auto* image = r.Owner().Add<Image>();
        image->SetSprite(HalfPageSprite());
        r.Owner().Add<UIImageMirror>()->_direction = c.direction;
        CanvasPass();
        SCOPED_TRACE(static_cast<int>(c.direction));
        ExpectVertices(*image, c.vertices);
        EXPECT_EQ(image->Mesh()->indices, c.indices);
    }
}

TEST_F(MeshEffectsTest, TheMirrorLeavesOtherKindsAndUnknownDirectionsAlone) {
    RectTransform& r = Rect({100, 40});
    auto* image = r.Owner().Add<Image>();
    image->SetSprite(HalfPageSprite());
    auto* mirror = r.Owner().Add<UIImageMirror>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    CanvasPass();
    ExpectVertices(*image, {{-50, -20, 0, 0}, {-50, 20, 0, 0.5f}, {50, 20, 0.5f, 0.5f}, {50, -20, 0.5f, 0}});
    image->SetType(Image::Type::Simple);
    mirror->_direction = static_cast<MirrorDirection>(3);
    image->MarkVerticesDirty();
    CanvasPass();
    EXPECT_EQ(image->Mesh()->vertices.size(), 4u);
    mirror->SetEnabled(false);
    mirror->_direction = MirrorDirection::Horizontal;
    CanvasPass();
    EXPECT_EQ(image->Mesh()->vertices.size(), 4u) << "a disabled mirror changes nothing";

    // The native size: the drawn quarter shows the 64 x 32 sprite at its size.
    mirror->SetEnabled(true);
    mirror->_direction = MirrorDirection::Quarter;
    mirror->SetNativeSize();
    ExpectNear(r.SizeDelta(), Vector2(128, 64), 1e-4f);
    mirror->_direction = static_cast<MirrorDirection>(7);
    mirror->SetNativeSize();
    ExpectNear(r.SizeDelta(), Vector2(128, 64), 1e-4f);  // an unknown direction keeps the size
}

TEST_F(MeshEffectsTest, TheCircleFillsDiscsAndRingsBySegments) {
    struct Case {
        float fill;
        bool disc;
        size_t vertices;
        size_t triangles;
    };
    const Case cases[] = {
        {1, true, 21, 20},     {0.99f, true, 21, 19}, {0.5f, true, 11, 9},
        {0, true, 1, 0},       {1, false, 40, 40},    {0.99f, false, 40, 38},
        {0.5f, false, 20, 18}, {0, false, 0, 0},      {1.2f, true, 25, 23},
    };
    for (const Case& c : cases) {
        RectTransform& r = Rect({100, 100});
        auto* circle = r.Owner().Add<UICircleImage>();
        circle->SetSprite(HalfPageSprite());
        circle->FillPercent = c.fill;
        circle->Fill = c.disc;
        circle->MarkVerticesDirty();
        CanvasPass();
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << (c.disc ? " disc" : " ring"));
        const CanvasMesh& m = *circle->Mesh();
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.indices.size(), 3 * c.triangles);
        if (c.fill == 1 && c.disc) {
            // The centre, then the right-hand point; UVs follow the position over the rect.
            ExpectNear(m.vertices[0].position, Vector3(0, 0, 0), 1e-4f);
            ExpectNear(m.vertices[1].position, Vector3(50, 0, 0), 1e-4f);
            ExpectNear(m.vertices[1].uv0, Vector2(0.5f, 0.25f), 1e-5f);
            ExpectNear(m.vertices[6].position, Vector3(0, 50, 0), 1e-3f);
            EXPECT_EQ(std::vector<int>(m.indices.begin(), m.indices.begin() + 3),
                      (std::vector<int>{1, 0, 2}));
            EXPECT_EQ(std::vector<int>(m.indices.end() - 3, m.indices.end()), (std::vector<int>{20, 0, 1}));
        }
        if (c.fill == 1 && !c.disc) {
            // The inner point (radius 45) before the outer one, and the closing quad last.
            ExpectNear(m.vertices[0].position, Vector3(45, 0, 0), 1e-4f);
            ExpectNear(m.vertices[1].position, Vector3(50, 0, 0), 1e-4f);
            EXPECT_EQ(std::vector<int>(m.indices.end() - 6, m.indices.end()),
                      (std::vector<int>{39, 38, 1, 38, 0, 1}));
        }
    }
}

TEST_F(MeshEffectsTest, TheCircleStaysInItsRectWithAnyPivotAndClampsItsThickness) {
    // A wide rect with its pivot at the lower left: the circle is centred in it, radius 50.
    RectTransform& r = Rect({200, 100}, {0, 0});
    auto* circle = r.Owner().Add<UICircleImage>();
    circle->Fill = false;
    circle->Segements = 4;
    circle->Thickness = 500;
    r.SetSizeDelta({200, 100.5f});
    r.SetSizeDelta({200, 100});
    EXPECT_EQ(circle->Thickness, 100) << "clamped to half the width";
    circle->Thickness = 80;  // an inner radius of -30
    circle->MarkVerticesDirty();
    CanvasPass();
    const CanvasMesh& m = *circle->Mesh();
    ASSERT_EQ(m.vertices.size(), 8u);
    ExpectNear(m.vertices[0].position, Vector3(70, 50, 0), 1e-4f);  // the inner point on the far side
    ExpectNear(m.vertices[1].position, Vector3(150, 50, 0), 1e-4f);
    ExpectNear(m.vertices[0].uv0, Vector2(0, 0), 1e-6f);  // no sprite, no texture coordinates
    // A point past the rect's edge is clamped onto it: on a 100 x 40 rect (radius 20) a thickness
    // of 50 puts the inner point at a quarter turn 10 below the bottom edge.
    r.SetSizeDelta({100, 40});
    circle->Thickness = 50;
    circle->MarkVerticesDirty();
    CanvasPass();
    const CanvasMesh& clamped = *circle->Mesh();
    ExpectNear(clamped.vertices[2].position, Vector3(50, 0, 0), 1e-3f);
}

// The renderer draws the built geometry: on a 160 x 90 screen, a white disc of radius 20 centred at
// (40, 45), a ring around (120, 45), and a red-to-blue sprite mirrored on a strip at the bottom.
TEST_F(MeshEffectsTest, CapturesShowTheCircleAndTheMirror) {
    TempFolder folder;
    SetScreen(160, 90);
    Application::Get().dataPath = folder.Path();
    canvas = &MakeCanvas("SmallScreen");
    auto place = [this](Vector2 at, Vector2 size) -> RectTransform& {
        RectTransform& r = Rect(size);
        r.SetAnchoredPosition(at);
        return r;
    };
    place({-40, 0}, {40, 40}).Owner().Add<UICircleImage>()->Segements = 40;
    auto* ring = place({40, 0}, {40, 40}).Owner().Add<UICircleImage>();
    ring->Fill = false;
    ring->Segements = 40;
    ring->Thickness = 6;
    auto page = std::make_shared<Texture>("RedBlue", 2, 1);
    page->SetPixel(0, 0, {255, 0, 0, 255});
    page->SetPixel(1, 0, {0, 0, 255, 255});
    page->wrapMode = WrapMode::Clamp;
    SpriteShape shape;
    shape.rect = engine::Rect(0, 0, 2, 1);
    RectTransform& strip = place({0, -35}, {80, 10});
    strip.Owner().Add<Image>()->SetSprite(std::make_shared<Sprite>("RedBlue", page, shape));
    strip.Owner().Add<UIImageMirror>();
    rt.Frame();
    auto shot = UITools::CaptureScreen(engine::Rect(0, 0, 160, 90));
    ASSERT_TRUE(shot);
    auto at = [&](int x, int y) { return shot->GetPixel(x, y); };
    const Color32 white(255, 255, 255, 255), black(0, 0, 0, 255);
    EXPECT_EQ(at(40, 45), white) << "the disc's centre";
    EXPECT_EQ(at(40 + 12, 45 + 12), white) << "inside the disc";
    EXPECT_EQ(at(40 + 18, 45 + 18), black) << "the rect's corner lies outside the circle";
    EXPECT_EQ(at(120, 45), black) << "the ring's hole";
    EXPECT_EQ(at(120 + 17, 45), white) << "on the ring";
    // The strip spans x 40..120 and rows 75..85 from the top: red at both ends, blue at the centre.
    const Color32 left = at(41, 80), middle = at(80, 80), right = at(118, 80);
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(middle.b, middle.r);
    EXPECT_GT(right.r, right.b) << "the right half is the left half reflected";
}
