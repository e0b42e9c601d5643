#include "ui/helpers/Gradient.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/VertexList.h"
#include "support/UiFixture.h"

namespace {

using engine::Color;
using engine::Color32;

// A gradient beside an image, tinting vertex lists handed to it as the image's rebuild would.
class GradientTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::SceneObject& o = MakeRect("Tinted").Owner();
        image = o.Add<engine::Image>();
        gradient = o.Add<Gradient>();
        gradient->vertex1 = Color::red;
        gradient->vertex2 = Color::blue;
    }
    // Quads of four vertices each (top left, top right, bottom right, bottom left), side by side, all
    // of one colour; the triangle stream starts at the top and ends at the bottom.
    static engine::VertexList Quads(int count, Color32 color) {
        engine::VertexList list;
        for (int q = 0; q < count; ++q) {
            const float x = static_cast<float>(q) * 10;
            list.AddVertex({x, 10, 0}, color, {});
            list.AddVertex({x + 10, 10, 0}, color, {});
            list.AddVertex({x + 10, 0, 0}, color, {});
            list.AddVertex({x, 0, 0}, color, {});
            const int b = q * 4;
            list.AddTriangle(b, b + 1, b + 2);
            list.AddTriangle(b, b + 2, b + 3);
        }
        return list;
    }
    static bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

    engine::Image* image = nullptr;
    Gradient* gradient = nullptr;
};

const Color32 kWhite{255, 255, 255, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

}  // namespace

TEST_F(GradientTest, PerQuadCornersTakeTheirColours) {
    gradient->gradientMode = Gradient::GradientMode::PerQuad;
    gradient->gradientDir = Gradient::GradientDir::Vertical;
    engine::VertexList list = Quads(2, kWhite);
    gradient->ModifyMesh(list);
    ASSERT_EQ(list.Count(), 8);
    for (int i : {0, 1, 4, 5})
        EXPECT_TRUE(Same(list.Get(i).color, kRed)) << i;
    for (int i : {2, 3, 6, 7})
        EXPECT_TRUE(Same(list.Get(i).color, kBlue)) << i;

    // Horizontal: the left corners (0 and 3) the first colour.
    gradient->gradientDir = Gradient::GradientDir::Horizontal;
    list = Quads(1, kWhite);
    gradient->ModifyMesh(list);
    EXPECT_TRUE(Same(list.Get(0).color, kRed));
    EXPECT_TRUE(Same(list.Get(1).color, kBlue));
    EXPECT_TRUE(Same(list.Get(3).color, kRed));
}

// Only vertices of the graphic's own colour are tinted: per quad within 0.003 on each channel, over
// the whole mesh only when (almost) equal, so a mid grey stored in 8 bits passes the one and not
// the other.
TEST_F(GradientTest, OnlyTheGraphicsOwnColourIsTinted) {
    struct Case {
        Color graphic;
        Color32 vertex;
        Gradient::GradientMode mode;
        bool tinted;
    };
    const Case cases[] = {
        {{0.998f, 1, 1, 1}, kWhite, Gradient::GradientMode::PerQuad, true},
        {Color::white, {254, 255, 255, 255}, Gradient::GradientMode::PerQuad, false},
        {{0.5f, 0.5f, 0.5f, 1}, {127, 127, 127, 255}, Gradient::GradientMode::PerQuad, true},
        {{0.5f, 0.5f, 0.5f, 1}, {127, 127, 127, 255}, Gradient::GradientMode::WholeMesh, false},
        {Color::white, kWhite, Gradient::GradientMode::WholeMesh, true},
    };
    for (const Case& c : cases) {
        image->SetColor(c.graphic);
        gradient->gradientMode = c.mode;
        gradient->gradientDir = Gradient::GradientDir::Vertical;
        engine::VertexList list = Quads(1, c.vertex);
        gradient->ModifyMesh(list);
        EXPECT_EQ(!Same(list.Get(0).color, c.vertex), c.tinted)
            << static_cast<int>(c.mode) << " " << c.graphic.r;
    }
    // With overwriteAllColor every vertex is tinted.
    image->SetColor(Color::white);
    gradient->overwriteAllColor = true;
    gradient->gradientMode = Gradient::GradientMode::PerQuad;
    engine::VertexList list = Quads(1, {254, 255, 255, 255});
    gradient->ModifyMesh(list);
    EXPECT_EQ(list.Get(0).color.g, 0);
    EXPECT_EQ(list.Get(0).color.b, 0);
}

TEST_F(GradientTest, WholeMeshBlendsAlongItsAxis) {
    gradient->gradientMode = Gradient::GradientMode::WholeMesh;
    gradient->gradientDir = Gradient::GradientDir::Horizontal;
    // The stream's first entry at x = -100, its last at x = 100.
    engine::VertexList list;
    list.AddVertex({-100, 0, 0}, kWhite, {});
    list.AddVertex({0, 10, 0}, kWhite, {});
    list.AddVertex({100, 0, 0}, kWhite, {});
    list.AddTriangle(0, 1, 2);
    gradient->ModifyMesh(list);
    EXPECT_TRUE(Same(list.Get(0).color, kRed));
    EXPECT_TRUE(Same(list.Get(1).color, {127, 0, 127, 255}));
    EXPECT_TRUE(Same(list.Get(2).color, kBlue));

    // A diagonal direction is not blended over a whole mesh: it becomes vertical and stays so.
    gradient->gradientDir = Gradient::GradientDir::DiagonalCross;
    list = Quads(1, kWhite);
    gradient->ModifyMesh(list);
    EXPECT_EQ(gradient->gradientDir, Gradient::GradientDir::Vertical);
    EXPECT_TRUE(Same(list.Get(0).color, kRed));  // the stream's first entry, at the top
    EXPECT_TRUE(Same(list.Get(3).color, kBlue));
}

TEST_F(GradientTest, DisabledOrEmptyChangesNothing) {
    engine::VertexList empty;
    gradient->ModifyMesh(empty);
    EXPECT_EQ(empty.Count(), 0);
    gradient->SetEnabled(false);
    engine::VertexList list = Quads(1, kWhite);
    gradient->ModifyMesh(list);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Same(list.Get(i).color, kWhite)) << i;
}
