#include "ui/helpers/BezierCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/TestRuntime.h"

using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// An L of two straight segments, 10 long each: (0,0,0) -> (10,0,0) -> (10,10,0), the points
// turned 0, 90 and 180 degrees about y.
class BezierCurveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        curve = engine::SceneObject::Create("Curve")->Add<BezierCurve>();
        p0 = curve->AddPointAt({0, 0, 0}, false);
        p1 = curve->AddPointAt({10, 0, 0}, false);
        p2 = curve->AddPointAt({10, 10, 0}, false);
        p1->SetDirection({0, 90, 0});
        p2->SetDirection({0, 180, 0});
    }
    testing_support::TestRuntime rt;
    BezierCurve* curve = nullptr;
    BezierPoint *p0 = nullptr, *p1 = nullptr, *p2 = nullptr;
};

}  // namespace

TEST_F(BezierCurveTest, PointsAreNamedAndAppendedInOrder) {
    ASSERT_EQ(curve->pointCount(), 3);
    EXPECT_EQ(curve->Item(0)->Owner().GetName(), "Point_00");
    EXPECT_EQ(curve->Item(2)->Owner().GetName(), "Point_02");
    EXPECT_EQ(curve->lastPt(), p2);
    EXPECT_EQ(curve->Item(3), nullptr);
    EXPECT_EQ(curve->GetPointIndex(p1), 1);
    EXPECT_EQ(&p1->Owner().GetTransform().Parent()->Owner(), &curve->Owner());
}

// The ends hold beyond 0 and 1 (a closed curve too); a fraction on the running sum of the shares
// belongs to the next segment.
TEST_F(BezierCurveTest, GetPointAtEndsBoundaryAndClosedCurve) {
    Vector3 dir;
    EXPECT_FLOAT_EQ(curve->length(), 20);
    for (float t : {0.0f, -0.5f}) {
        ExpectNear(curve->GetPointAt(t, dir), {0, 0, 0});
        ExpectNear(dir, {0, 0, 0});
    }
    for (float t : {1.0f, 1.5f}) {
        ExpectNear(curve->GetPointAt(t, dir), {10, 10, 0});
        ExpectNear(dir, {0, 180, 0});
    }
    ExpectNear(curve->GetPointAt(0.25f, dir), {5, 0, 0});
    ExpectNear(dir, {0, 45, 0});
    ExpectNear(curve->GetPointAt(0.5f, dir), {10, 0, 0});
    ExpectNear(dir, {0, 90, 0});  // the second segment's start, not the first's end

    curve->SetClose(true);
    EXPECT_TRUE(curve->dirty());
    const float closing = std::sqrt(200.0f);
    EXPECT_NEAR(curve->length(), 20 + closing, 1e-4f);
    ExpectNear(curve->GetPointAt(1.0f, dir), {10, 10, 0});
    ExpectNear(curve->GetPointAt((20 + closing / 2) / (20 + closing), dir), {5, 5, 0});
    ExpectNear(dir, {0, 90, 0});
    // Writing the same value marks nothing.
    curve->SetClose(true);
    EXPECT_FALSE(curve->dirty());
}

TEST_F(BezierCurveTest, HandleRules) {
    curve->length();
    p1->SetHandle1({1, 2, 0});
    EXPECT_TRUE(curve->dirty());
    ExpectNear(p1->handle2(), {-1, -2, 0});
    curve->length();
    p1->SetHandle1({1, 2, 0});
    EXPECT_FALSE(curve->dirty()) << "the value it already has";

    p2->handleStyle = HandleStyle::None;
    p2->SetHandle2({0, 3, 0});
    EXPECT_EQ(p2->handleStyle, HandleStyle::Broken);
    ExpectNear(p2->handle1(), {0, 0, 0});
    p2->SetHandle1({4, 0, 0});
    ExpectNear(p2->handle2(), {0, 3, 0});

    curve->ModifyPoint(0, {0, 1, 0}, {1, 0, 0}, {0, 0, 5}, true);
    ExpectNear(p0->handle1(), {0, 0, -5});
    ExpectNear(p0->handle2(), {0, 0, 5});
    ExpectNear(p0->localPosition(), {0, 1, 0});
}

// The segment takes the shape its inner handles give; at resolution 1 its length is its chord.
TEST_F(BezierCurveTest, SegmentShapesAndTheChordAtResolutionOne) {
    Vector3 dir;
    ExpectNear(BezierCurve::GetPoint(p0, p1, 0.5f, dir), {5, 0, 0});
    p0->SetHandle2({5, 10, 0});  // a quadratic through (5, 10, 0)
    ExpectNear(BezierCurve::GetPoint(p0, p1, 0.5f, dir), {5, 5, 0});
    p1->SetHandle1({0, 10, 0});  // now cubic: handles at (5, 10, 0) and (10, 10, 0)
    ExpectNear(BezierCurve::GetPoint(p0, p1, 0.5f, dir), {6.875f, 7.5f, 0});
    EXPECT_FLOAT_EQ(BezierCurve::ApproximateLength(p0, p1, 1), 10);
    EXPECT_GT(BezierCurve::ApproximateLength(p0, p1, 30), 10);
    EXPECT_EQ(BezierCurve::ApproximateLength(p0, p1, -1), 0);
}

// A moved point marks its clean curve dirty in the next frame, and the cached lengths follow; a
// turn does not.
TEST_F(BezierCurveTest, MovedPointsRefreshTheCachedLengths) {
    // Each point notes where it stands at its first check of a clean curve.
    for (int i = 0; i < 4; ++i) {
        rt.Frame();
        EXPECT_FLOAT_EQ(curve->length(), 20);
    }
    rt.Frame();
    EXPECT_FALSE(curve->dirty());
    p2->Owner().GetTransform().SetLocalEulerAngles({0, 30, 0});
    rt.Frame();
    EXPECT_FALSE(curve->dirty());
    p2->SetPosition({10, 20, 0});
    rt.Frame();
    EXPECT_TRUE(curve->dirty());
    Vector3 dir;
    ExpectNear(curve->GetPointAt(2.0f / 3.0f, dir), {10, 10, 0});
    EXPECT_FLOAT_EQ(curve->length(), 30);

    curve->RemovePoint(p2);
    EXPECT_FLOAT_EQ(curve->length(), 10);
}

TEST(BezierCurveMath, PointFormulas) {
    ExpectNear(BezierCurve::GetLinearPoint({0, 0, 0}, {2, 0, 0}, 1.5f), {3, 0, 0});
    ExpectNear(BezierCurve::GetQuadraticCurvePoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 2.0f), {2, 0, 0});
    ExpectNear(BezierCurve::GetCatmullRomCurvePoint({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f),
               {1.5f, 0, 0});
    ExpectNear(BezierCurve::GetPoint(0.3f, {}), {0, 0, 0});
    ExpectNear(BezierCurve::GetPoint(0.3f, {{4, 5, 6}}), {4, 5, 6});
    ExpectNear(BezierCurve::GetPoint(2.0f, {{0, 0, 0}, {4, 0, 0}}), {4, 0, 0});
    // Twenty equal positions: the weights still add up to one (no factorial overflow).
    const std::vector<Vector3> same(20, Vector3(1, 2, 3));
    ExpectNear(BezierCurve::GetPoint(0.37f, same), {1, 2, 3});
}
