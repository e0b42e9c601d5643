/*
 * Tests the parts of the sweep one at a time: the order of the event queue, the small records, the
 * breakpoint of two arcs, the circle through three sites and the tree of the beach line. The sweep
 * runs from large y to small, so an arc is a parabola above the sweep line, and a circle is due at
 * its lowest point. Nodes and arcs of the tree tests come from a VoronoiArena that is declared
 * first and so outlives the beach line using it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "demo/voronoi/BeachLine.h"
#include "demo/voronoi/Breakpoint.h"
#include "demo/voronoi/CircleEvent.h"
#include "demo/voronoi/VoronoiArena.h"

namespace {

// A result of -1 means that a is taken first. NaN counts as below the other numbers, which puts it
// last as a queueY and first as an x; two NaN queueY values tie and x decides.
TEST(EventOrderComparer, GreaterQueueYFirstThenSmallerX) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        QueueKey a, b;
        int expected;
    } cases[] = {
        {{0, 5}, {3, 5}, -1},   {{3, 5}, {0, 5}, 1},      {{9, 6}, {0, 5}, -1},
        {{2, 5}, {2, 5}, 0},    {{-0.0f, 5}, {0, 5}, 0},  {{0, nan}, {0, -1000000}, 1},
        {{nan, 5}, {0, 5}, -1}, {{0, nan}, {3, nan}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventOrderComparer::Compare(c.a, c.b), c.expected)
            << c.a.x << "," << c.a.queueY << " vs " << c.b.x << "," << c.b.queueY;
    }
}

TEST(VoronoiRecords, KeysSitesAndClones) {
    VoronoiSite site(4, 7);
    QueueKey k{SiteEvent(&site)};
    EXPECT_EQ(k.x, 4);
    EXPECT_EQ(k.queueY, 7);
    site.SetPosition({1, 2, 7});
    // Sites are flat: the z passed to SetPosition is dropped.
    EXPECT_EQ(site.GetPosition().z, 0);
    EXPECT_EQ(site.GetX(), 1);
    EXPECT_EQ(k.x, 4) << "a key keeps its numbers when the site moves";

    CircleEvent far(2, -1000);
    EXPECT_EQ(far.GetQueueY(), -1000);
    EXPECT_EQ(far.GetLeftArc(), nullptr);

    VoronoiArena arena;
    HalfEdge h(&site), other(&site);
    ArcSite arc(&site);
    arc.SetHalfEdge(&h);
    // The clone takes over the site and the current half-edge but has its own half-edge pointer,
    // so changing one arc later leaves the other as it was.
    ArcSite* copy = arc.Clone(arena);
    EXPECT_EQ(copy->GetSite(), &site);
    EXPECT_EQ(copy->GetHalfEdge(), &h);
    copy->SetHalfEdge(&other);
    EXPECT_EQ(arc.GetHalfEdge(), &h);
}

TEST(Breakpoint, CrossingOfTwoArcs) {
    VoronoiSite a(0, 10), b(4, 10), c(4, 6), d(4, -5);
    ArcSite A(&a), B(&b), C(&c), D(&d);

    Breakpoint level(&A, &B);
    EXPECT_EQ(level.GetX(), 0);
    ASSERT_TRUE(level.ComputePosition(0));
    // With the line at 0, equal heights put the crossing midway at x = 2, where a's parabola is
    // (2^2 + 10^2) / 20 = 5.2.
    EXPECT_NEAR(level.GetX(), 2, 1e-5);
    EXPECT_NEAR(level.GetY(), 5.2, 1e-5);

    // Both arcs cross where x^2 - 20x - 20 = 0, so at 10 - 10.95445 and 10 + 10.95445. The order
    // of the arcs picks the root: the lower site c owns the stretch between them, so (A, C) is the
    // left crossing and (C, A) the right one.
    Breakpoint lr(&A, &C), rl(&C, &A);
    ASSERT_TRUE(lr.ComputePosition(0));
    EXPECT_NEAR(lr.GetX(), -0.95445, 1e-4);
    EXPECT_NEAR(lr.GetY(), 5.04555, 1e-4);
    ASSERT_TRUE(rl.ComputePosition(0));
    EXPECT_NEAR(rl.GetX(), 20.95445, 1e-3);
    EXPECT_NEAR(rl.GetY(), 26.95445, 1e-3);

    Breakpoint apart(&A, &D);
    apart.SetX(3);
    apart.SetY(4);
    // Site d is below the line, so its parabola opens downwards and never meets a's. The call then
    // reports false and keeps the old position.
    EXPECT_FALSE(apart.ComputePosition(0));
    EXPECT_EQ(apart.GetX(), 3);
    EXPECT_EQ(apart.GetY(), 4);

    // A site on the sweep line is a ray at its x: the breakpoint is finite and there.
    Breakpoint onLine(&A, &C);
    ASSERT_TRUE(onLine.ComputePosition(6));
    EXPECT_EQ(onLine.GetX(), 4);
    EXPECT_TRUE(std::isfinite(onLine.GetY()));
}

TEST(CircleEvent, CircleThroughThreeSites) {
    struct Case {
        float p[2], m[2], r[2];
        bool exists;
        float cx, cy, radius;
        bool clockwise;
    } cases[] = {
        // Two sites share a y: the turned frame.
        {{-1, 0}, {0, 0.5f}, {1, 0}, true, 0, -0.75f, 1.25f, true},
        {{1, 0}, {0, 0.5f}, {-1, 0}, true, 0, -0.75f, 1.25f, false},
        {{0, 10}, {4, 6}, {9, 8}, true, 4.92857f, 10.92857f, 5.01528f, false},
        {{0, 0}, {1, 1}, {2, 2}, false, 0, 0, 0, true},
        {{3, 5}, {3, 1}, {3, -2}, false, 0, 0, 0, true},
        {{0, 3}, {2, 1}, {0, 3}, false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        VoronoiSite P(c.p[0], c.p[1]), M(c.m[0], c.m[1]), R(c.r[0], c.r[1]);
        ArcSite a(&P), b(&M), d(&R);
        CircleEvent e(&a, &b, &d);
        EXPECT_EQ(e.Exists(), c.exists) << c.m[0] << "," << c.m[1];
        EXPECT_NEAR(e.GetX(), c.cx, 1e-4);
        EXPECT_NEAR(e.GetY(), c.cy, 1e-4);
        EXPECT_NEAR(e.GetRadius(), c.radius, 1e-4);
        // The key is the lowest point of the circle: for the first case -0.75 - 1.25 = -2. Without
        // a circle, centre and radius stay 0 and so does the key.
        EXPECT_NEAR(e.GetQueueY(), c.cy - c.radius, 1e-4);
        if (c.exists) {
            // Collinear or repeated sites have no direction of turn, so the value in those rows is
            // not compared.
            EXPECT_EQ(CircleEvent::IsClockwise(e), c.clockwise);
        }
    }
}

TEST(BeachLine, NodesWalkAndSplit) {
    VoronoiArena arena;
    BeachLine line(arena);
    VoronoiSite s(0, 10), t(1, 5);
    ArcNode* A = arena.Make<ArcNode>(arena.Make<ArcSite>(&s));
    EXPECT_EQ(A->GetLeft(), nullptr);
    // An arc is a leaf: setting a child and refreshing must leave its x at that of its site.
    A->SetLeft(A);
    A->Refresh(3);
    EXPECT_EQ(A->GetRight(), nullptr);
    EXPECT_EQ(A->GetX(), 0);
    line.SetRoot(A);
    line.SetFirstRowY(10);

    std::vector<CircleEvent*> vertices;
    SiteEvent e(&t);
    ArcNode* above = line.FindArcAbove(vertices, line.GetRoot(), e);
    ASSERT_EQ(above, A);
    // The new site lies under the only arc and splits it. The tree becomes N1(A, N2(M, R)), which
    // reads from left to right as the sites s, t, s.
    BeachLine::NewEvents made = line.InsertArc(above, arena.Make<ArcSite>(&t));
    EXPECT_EQ(made.count, 0) << "splitting the only arc makes no circle";
    BeachLineNode* N1 = line.GetRoot();
    ASSERT_FALSE(N1->IsArc());
    EXPECT_EQ(N1->GetLeft(), A);
    BeachLineNode* N2 = N1->GetRight();
    ASSERT_FALSE(N2->IsArc());
    ArcNode* M = N2->GetLeft()->AsArc();
    ArcNode* R = N2->GetRight()->AsArc();
    ASSERT_TRUE(M && R);
    EXPECT_EQ(M->GetArcSite()->GetSite(), &t);
    EXPECT_EQ(R->GetArcSite()->GetSite(), &s);
    EXPECT_EQ(R->GetArcSite()->GetHalfEdge(), A->GetArcSite()->GetHalfEdge());
    EXPECT_EQ(line.HalfEdges.size(), 2u);

    EXPECT_EQ(BeachLine::NextArc(A), M);
    EXPECT_EQ(BeachLine::NextArc(R), nullptr);
    EXPECT_EQ(BeachLine::PreviousArc(A), nullptr);
    EXPECT_EQ(BeachLine::Successor(R), nullptr);
    EXPECT_EQ(BeachLine::Predecessor(A), nullptr);
    // Successor and Predecessor step through breakpoints as well, in the order A, N1, M, N2, R,
    // while NextArc and PreviousArc skip to the next leaf.
    EXPECT_EQ(BeachLine::Successor(A), N1);
    EXPECT_EQ(BeachLine::Predecessor(R), N2);
}

TEST(BeachLine, FirstRowSitesGoToTheRightEnd) {
    VoronoiArena arena;
    BeachLine line(arena);
    VoronoiSite a(0, 0), b(10, 0);
    ArcNode* Q = arena.Make<ArcNode>(arena.Make<ArcSite>(&a));
    line.SetRoot(Q);
    line.SetFirstRowY(0);
    std::vector<CircleEvent*> vertices;
    // Null tells the caller that the site is already in the tree and there is no arc to split. A
    // site on the first row has no parabola above it, so it is joined at the right end, with a
    // vertex at the middle x, (0 + 10) / 2 = 5.
    EXPECT_EQ(line.FindArcAbove(vertices, line.GetRoot(), SiteEvent(&b)), nullptr);
    BeachLineNode* N = line.GetRoot();
    ASSERT_FALSE(N->IsArc());
    EXPECT_EQ(N->GetLeft(), Q);
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices[0]->GetX(), 5);
    EXPECT_EQ(vertices[0]->GetY(), 9000000);
}

}  // namespace
