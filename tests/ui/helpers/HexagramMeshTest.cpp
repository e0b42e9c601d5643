/*
 * Checks the geometry of a six-cornered value chart through its stored positions, texture
 * coordinates and values. A chart of size 200 reaches 100 from its centre at value 1, and each
 * test draws values and measures the corners by their direction on screen. Drawing and rebuilding
 * go together in one helper, because a new size shows up only after both.
 */
#include "ui/helpers/HexagramMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Error.h"
#include "support/UiFixture.h"

namespace {

class HexagramMeshTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        chart = MakeRect("Chart", &canvas.GetTransform()).Owner().Add<HexagramMesh>();
        chart->ModifySize(200);
    }
    void Show(const std::vector<float>& values) {
        chart->Draw(values);
        chart->Rebuild();
    }
    // The corner on screen direction (degrees, counter-clockwise from the right), as stored: axis i
    // at (60 i + 30) degrees in positions[(i + 3) mod 6].
    engine::Vector3 Corner(int degrees) const {
        // Degrees must be one of 30, 90 and so on up to 330. For 90 the axis is 1 and the index 4;
        // for 270 the axis is 4 and the index wraps from 7 to 1.
        const int axis = (degrees - 30) / 60;
        return chart->Positions()[static_cast<size_t>((axis + 3) % 6)];
    }
    float Length(int degrees) const {
        const engine::Vector3 c = Corner(degrees);
        return std::sqrt(c.x * c.x + c.y * c.y);
    }

    HexagramMesh* chart = nullptr;
};

}  // namespace

TEST_F(HexagramMeshTest, CornersOfTheFullChart) {
    Show({1, 1, 1, 1, 1, 1});
    EXPECT_NEAR(Corner(90).x, 0, 1e-4);
    EXPECT_NEAR(Corner(90).y, 100, 1e-4);
    // 100 cos 30° is 86.6025 and 100 sin 30° is 50.
    EXPECT_NEAR(Corner(30).x, 86.6025, 1e-3);
    EXPECT_NEAR(Corner(30).y, 50, 1e-3);
    EXPECT_NEAR(chart->Uvs()[4].x, 0.5f, 1e-5);  // the top corner
    EXPECT_NEAR(chart->Uvs()[4].y, 1.0f, 1e-5);
}

// Draw's values run clockwise on screen from the bottom corner; each is clamped to 0..1.
TEST_F(HexagramMeshTest, ValuesByTheirCornersClamped) {
    // The fourth value belongs to the top corner, three steps round from the bottom one.
    Show({0, 0, 0, 1, 0, 0});
    for (int degrees : {30, 150, 210, 270, 330})
        EXPECT_NEAR(Length(degrees), 0, 1e-4) << degrees;
    EXPECT_NEAR(Length(90), 100, 1e-4);

    Show({1, 0.5f, 1, 0.5f, 1, 0.5f});
    const struct {
        int degrees;
        float value;
    } corners[] = {{270, 1}, {210, 0.5f}, {150, 1}, {90, 0.5f}, {30, 1}, {330, 0.5f}};
    for (const auto& c : corners)
        EXPECT_NEAR(Length(c.degrees), c.value * 100, 1e-3) << c.degrees;

    // The bottom corner collapses to the centre instead of crossing it, and 1.7 stops at 100
    // instead of 170.
    Show({-0.5f, 1.7f, 1, 1, 1, 1});
    EXPECT_NEAR(Length(270), 0, 1e-4);
    EXPECT_NEAR(Length(210), 100, 1e-3);
}

TEST_F(HexagramMeshTest, FewerValuesFailAndTheSizeShowsAtTheNextDraw) {
    Show({1, 1, 1, 1, 1, 1});
    // The failed call must leave the earlier six values untouched, which the loop checks.
    EXPECT_THROW(chart->Draw({0.5f, 0.5f}), engine::Error);
    for (float v : chart->Values())
        EXPECT_EQ(v, 1);

    chart->ModifySize(300);
    // A rebuild alone keeps the length of 100; the draw below then gives half of 300.
    chart->Rebuild();
    EXPECT_NEAR(Length(90), 100, 1e-3);
    Show({1, 1, 1, 1, 1, 1});
    EXPECT_NEAR(Length(90), 150, 1e-3);
}
