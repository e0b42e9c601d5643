/*
 * Drives the spline and Bezier path movers along short straight rows of points, where positions
 * can be worked out by hand. The tests advance a mover by time, with or without a speed, then
 * compare its position, direction and callback count. The spline mover travels between the inner
 * points and reports its end once. The cubic mover keeps a clock that runs on past its duration
 * and reports again on later steps.
 */
#include <gtest/gtest.h>

#include "demo/paths/BezierMovers.h"
#include "demo/paths/SplinePathMover.h"
#include "engine/base/Error.h"

namespace {

using engine::Vector3;

PathPointList Line(int n) {
    PathPointList out;
    // Neighbours lie exactly 1 apart, so x shows the distance travelled directly.
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<PathControlPoint>(Vector3(float(i), 0, 0)));
    return out;
}

class MovablePoint : public IPathPoint {
  public:
    Vector3 at;
    Vector3 GetPosition() const override { return at; }
};

TEST(SplinePathMover, FourEvenPointsEndOnceAtTheSecondToLast) {
    int finished = 0;
    SplinePathMover mover(Line(4), [&] { ++finished; });
    EXPECT_EQ(mover.GetCurvature(), 0) << "straight, evenly spaced";
    // Travel starts at point 1, the outer points only shaping the curve: 0.1 s at speed 5 covers
    // 0.5 of a segment of length 1, so x is 1.5.
    EXPECT_EQ(mover.Move(0.1f, 5).x, 1.5f);
    EXPECT_EQ(mover.Move(0.1f, 5).x, 2.0f);
    EXPECT_EQ(mover.GetSegmentT(), 1.0f) << "exactly 1 stays in the segment";
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(mover.Move(0.1f, 5).x, 2.0f);
    EXPECT_TRUE(mover.IsFinished());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mover.Move(0.1f, 5).x, 2.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mover.GetTangent().magnitude(), 0);
    EXPECT_EQ(mover.GetNormal().magnitude(), 0);
    EXPECT_EQ(mover.GetCurvature(), 0);
}

TEST(SplinePathMover, OneSegmentPerCallAndAGrowingPath) {
    PathPointList points = Line(5);
    SplinePathMover mover(points);
    // Emptying the caller's list must not disturb the mover, which needs its own hold on the
    // points.
    points.clear();
    EXPECT_EQ(mover.Move(100, 5).x, 2.0f) << "a huge step crosses one segment and returns the new start";
    EXPECT_FALSE(mover.IsFinished());
    EXPECT_EQ(mover.GetSegmentT(), 0);
    EXPECT_NEAR(mover.Move(0.1f, 5).x, 2.5f, 1e-5);
    // Five points give the segments 1 to 2 and 2 to 3. The sixth adds 3 to 4, so crossing x = 3
    // enters a new segment instead of finishing.
    mover.AddControlPoint(std::make_shared<PathControlPoint>(Vector3(5, 0, 0)));
    EXPECT_EQ(mover.Move(1, 5).x, 3.0f);
    EXPECT_FALSE(mover.IsFinished()) << "the appended point keeps it running";
}

TEST(SplinePathMover, RefusesTooFewPoints) {
    try {
        SplinePathMover mover(Line(3));
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Null or not enough control points.");
    }
    EXPECT_THROW(SplinePathMover(nullptr), engine::Error);
}

TEST(CubicBezierMover, StepsClockAndCallback) {
    PathPointList p = Line(4);
    int finished = 0;
    CubicBezierMover mover(p[0], p[1], p[2], p[3], 2, [&] { ++finished; });
    EXPECT_EQ(mover.GetProgress(), 0);
    EXPECT_EQ(mover.GetDirection().x, 1);
    EXPECT_EQ(mover.GetBendVector().x, -6) << "12t - 6 at t 0, though the curve is straight";
    EXPECT_EQ(mover.GetSideVector().magnitude(), 0);
    // The derivative has length 3 here, so the clock gains 2 * 0.5 * 1.5 / 3 = 0.5 s, giving t =
    // 0.25 and x = 0.75.
    Vector3 at = mover.StepAtSpeed(0.5f, 1.5f);
    EXPECT_EQ(mover.GetElapsed(), 0.5f);
    EXPECT_NEAR(at.x, 0.75f, 1e-5);
    for (int i = 0; i < 3; ++i)
        at = mover.Step(0.5f);
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(finished, 0) << "steps that add up to the duration give the end without the callback";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mover.Step(0.1f).x, 3);
    EXPECT_EQ(finished, 3);
    EXPECT_GT(mover.GetProgress(), 1);
    EXPECT_EQ(mover.GetDirection().magnitude(), 0);
    EXPECT_EQ(mover.GetBendVector().magnitude(), 0);
}

TEST(CubicBezierMover, FollowsMovingPointsAndANewEnd) {
    PathPointList p = Line(4);
    auto moving = std::make_shared<MovablePoint>();
    auto other = std::make_shared<PathControlPoint>(Vector3(9, 9, 9));
    CubicBezierMover mover(moving, p[1], p[2], p[3], 1, nullptr);
    moving->at = {0, 4, 0};
    EXPECT_EQ(mover.Step(0).y, 4);
    moving->at = {0, 8, 0};
    EXPECT_EQ(mover.Step(0).y, 8) << "nothing is cached";
    CubicBezierMover ending(p[0], p[1], p[2], p[3], 1, nullptr);
    ending.SetEndPoint(other);
    EXPECT_EQ(ending.Step(2).x, 9);
    EXPECT_LT(ending.Step(-10).x, 0) << "before the start the curve is extended";
    EXPECT_EQ(ending.GetDirection().magnitude(), 0);
}

TEST(QuadraticBezierMover, SpeedStepAndCallbackThatMovesTheEnd) {
    PathPointList p = Line(3);
    auto other = std::make_shared<PathControlPoint>(Vector3(0, 7, 0));
    // The callback needs the mover's address before the mover exists, so self must be set before
    // the step that finishes.
    QuadraticBezierMover* self = nullptr;
    QuadraticBezierMover mover(p[0], p[1], p[2], 4, [&] { self->SetEndPoint(other); });
    self = &mover;
    mover.StepAtSpeed(0.25f, 1);
    EXPECT_NEAR(mover.GetElapsed(), 4 * 0.25f * 1 / (2 * 1.0f), 1e-6);
    // Getting 7, not the old end's 0, shows that the callback runs before the end position is
    // read.
    EXPECT_EQ(mover.Step(10).y, 7);
}

}  // namespace
