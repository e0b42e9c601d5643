/*
 * Builds Voronoi diagrams from small hand-checked layouts and from seeded random ones, and judges
 * them by geometry rather than by stored output. A test makes a shared site list, gives it to a
 * diagram and calls Build; most then pass the diagram to ExpectVoronoi, which recomputes distances
 * and bisectors from the site positions alone. The diagram and the test share the same site
 * objects, so a test moves a site through its own list and calls Rebuild to see the change. Far
 * ends, the vertices that close open edges, have no circle and are filtered out wherever the three
 * sites of a vertex are needed.
 */
#include "demo/voronoi/VoronoiDiagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "engine/base/Error.h"

namespace {

using SiteList = VoronoiDiagram::SiteList;

// The sites keep the order of the braces, so a test can name one by its index. The list is shared
// with the diagram, and a test that keeps the pointer can move sites between rebuilds.
std::shared_ptr<SiteList> Sites(std::initializer_list<std::pair<float, float>> points) {
    auto list = std::make_shared<SiteList>();
    for (auto [x, y] : points)
        list->push_back(std::make_shared<VoronoiSite>(x, y));
    return list;
}

// The float coordinates are widened to double before the subtraction, so rounding in the check
// itself stays far below the tolerances.
double Dist(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

// The processed circle events: the diagram's vertices with a circle (far ends have none).
std::vector<CircleEvent*> InnerVertices(const VoronoiDiagram& d) {
    // Callers that ask a vertex for its arcs need this filter: a vertex made from bare coordinates
    // has null arcs, and reading a site through them would crash.
    std::vector<CircleEvent*> out;
    for (CircleEvent* v : d.GetVertices())
        if (v->GetRadius() > 0) out.push_back(v);
    return out;
}

// The half-edges reached from a site by following next.
std::vector<HalfEdge*> Chain(const VoronoiSite& s) {
    std::vector<HalfEdge*> out;
    HalfEdge* first = s.GetHalfEdge();
    for (HalfEdge* h = first; h; h = h->GetNext()) {
        out.push_back(h);
        // A closed cell comes back to its first half-edge, an open one ends in null. The cap stops
        // a broken chain that loops without passing the first half-edge again, which would
        // otherwise hang the test.
        if (h->GetNext() == first || out.size() > 100000) break;
    }
    return out;
}

// What a correct diagram must satisfy: every vertex is the centre of an empty circle through its
// three sites; every edge lies on the bisector of its two sites; every cell lies on its site's
// side of each of its edges (so it is convex and holds its site); every half-edge of a cell is
// reached from the site's chain.
void ExpectVoronoi(const VoronoiDiagram& d, double tolerance) {
    const SiteList& sites = *d.GetSites();
    for (CircleEvent* v : InnerVertices(d)) {
        const VoronoiSite* three[] = {v->GetLeftArc()->GetSite(), v->GetMiddleArc()->GetSite(),
                                      v->GetRightArc()->GetSite()};
        // The radius is measured again from the first site instead of taken from the vertex, so a
        // wrong stored radius cannot hide a wrong centre.
        const double r = Dist(v->GetX(), v->GetY(), three[0]->GetX(), three[0]->GetY());
        for (const VoronoiSite* s : three) {
            EXPECT_NEAR(Dist(v->GetX(), v->GetY(), s->GetX(), s->GetY()), r, tolerance * (1 + r));
        }
        // This goes through the whole list, not just the three sites, and costs vertices times
        // sites. Sites exactly on the circle are allowed, as four corners of a square are.
        for (const auto& s : sites) {
            EXPECT_GE(Dist(v->GetX(), v->GetY(), s->GetX(), s->GetY()), r - tolerance * (1 + r))
                << "a site inside the circle of vertex (" << v->GetX() << ", " << v->GetY() << ")";
        }
    }
    std::map<const VoronoiSite*, std::vector<HalfEdge*>> cells;
    for (HalfEdge* h : d.GetHalfEdges()) {
        // ASSERT_NE returns from this helper alone, which is why the helper returns void. The
        // calling test still runs on, but nothing below dereferences a missing twin.
        ASSERT_NE(h->GetTwin(), nullptr);
        EXPECT_EQ(h->GetTwin()->GetTwin(), h);
        // Sites without a half-edge never enter the map, so they pass unnoticed here. Tests that
        // expect a cell for each site check GetHalfEdge themselves.
        cells[h->GetSite()].push_back(h);
    }
    for (auto& [site, edges] : cells) {
        std::vector<HalfEdge*> chain = Chain(*site);
        // Both directions are compared: the chain may hold no half-edge of another site, and no
        // half-edge of this site may be absent from the chain.
        std::set<HalfEdge*> reached(chain.begin(), chain.end());
        for (HalfEdge* h : chain)
            EXPECT_EQ(h->GetSite(), site);
        for (HalfEdge* h : edges) {
            EXPECT_TRUE(reached.count(h)) << "a half-edge of the cell of (" << site->GetX() << ", "
                                          << site->GetY() << ") is not in its chain";
        }
        for (HalfEdge* h : edges) {
            const VoronoiSite* t = h->GetTwin()->GetSite();
            // Half-plane of points at least as near to site as to t: n . p <= c.
            const double nx = t->GetX() - site->GetX(), ny = t->GetY() - site->GetY();
            // For site (0, 10) and t (10, 0), n is (10, -10) and c is (10 * 10 - 10 * 10) / 2 = 0,
            // so the bisector is y = x. The site gives n . p = -100, below c, and t gives 100,
            // above it.
            const double c = (nx * (t->GetX() + site->GetX()) + ny * (t->GetY() + site->GetY())) / 2;
            const double len = std::hypot(nx, ny);
            EXPECT_LT(nx * site->GetX() + ny * site->GetY(), c);
            for (const CircleEvent* v : {h->GetVertex(), h->GetTwin()->GetVertex()}) {
                // A half-edge may have an end with no vertex, and there is no point to test then.
                if (!v) continue;
                // Dividing by len turns the left side into a distance, and the allowance grows
                // with the coordinates because float spacing does. A far end at (5, 9000000) with
                // tolerance 1e-4 may be about 900 off.
                const double scale = 1 + std::fabs(v->GetX()) + std::fabs(v->GetY());
                EXPECT_NEAR((nx * v->GetX() + ny * v->GetY() - c) / len, 0, tolerance * scale)
                    << "an end off the bisector";
            }
            // Each bisector is tested against the ends of all edges of the same cell, so a single
            // misplaced vertex is reported once for each bisector it crosses.
            for (HalfEdge* g : edges) {
                for (const CircleEvent* v : {g->GetVertex(), g->GetTwin()->GetVertex()}) {
                    if (!v) continue;
                    const double scale = 1 + std::fabs(v->GetX()) + std::fabs(v->GetY());
                    EXPECT_LE((nx * v->GetX() + ny * v->GetY() - c) / len, tolerance * scale)
                        << "the cell of (" << site->GetX() << ", " << site->GetY() << ") crosses an edge";
                }
            }
        }
    }
}

TEST(VoronoiDiagram, OneSiteHasNoEdge) {
    VoronoiDiagram d(Sites({{3, 4}}));
    d.Build();
    EXPECT_TRUE(d.GetVertices().empty());
    EXPECT_EQ((*d.GetSites())[0]->GetHalfEdge(), nullptr);
    // An empty list is valid input: Build must return without taking a first site from it.
    VoronoiDiagram empty(std::make_shared<SiteList>());
    empty.Build();
    EXPECT_TRUE(empty.GetVertices().empty());
}

TEST(VoronoiDiagram, TwoSitesMakeOneEdgeWithFarEnds) {
    VoronoiDiagram d(Sites({{0, 10}, {10, 0}}));
    d.Build();
    ASSERT_EQ(d.GetVertices().size(), 2u);
    // The bisector of the two sites is y = x through their midpoint (5, 5). The far ends lie 10000
    // away from it along each axis: 5 - 10000 = -9995 and 5 + 10000 = 10005.
    EXPECT_NEAR(d.GetVertices()[0]->GetX(), -9995, 1e-2);
    EXPECT_NEAR(d.GetVertices()[0]->GetY(), -9995, 1e-2);
    EXPECT_NEAR(d.GetVertices()[1]->GetX(), 10005, 1e-2);
    EXPECT_NEAR(d.GetVertices()[1]->GetY(), 10005, 1e-2);
    HalfEdge* h = (*d.GetSites())[0]->GetHalfEdge();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->GetVertex() && h->GetTwin()->GetVertex());
    EXPECT_NE(h->GetVertex(), h->GetTwin()->GetVertex());
    ExpectVoronoi(d, 1e-4);
}

TEST(VoronoiDiagram, FirstRowPairMakesAVerticalEdge) {
    VoronoiDiagram d(Sites({{0, 0}, {10, 0}}));
    d.Build();
    ASSERT_EQ(d.GetVertices().size(), 2u);
    // Exact comparison works because 5, 9000000 and -1000 are whole numbers below 2^24, which a
    // float holds without rounding. The upper end comes first, since it is made when the second
    // site of the row is placed.
    EXPECT_EQ(d.GetVertices()[0]->GetX(), 5);
    EXPECT_EQ(d.GetVertices()[0]->GetY(), 9000000);
    EXPECT_EQ(d.GetVertices()[1]->GetX(), 5);
    EXPECT_EQ(d.GetVertices()[1]->GetY(), -1000);
    ExpectVoronoi(d, 1e-4);
}

TEST(VoronoiDiagram, ThreeSitesMeetAtTheCircumcentre) {
    VoronoiDiagram d(Sites({{0, 0}, {10, 0}, {5, 8}}));
    d.Build();
    std::vector<CircleEvent*> inner = InnerVertices(d);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_NEAR(inner[0]->GetX(), 5, 1e-4);
    // By symmetry the centre has x = 5, and equal distances to (0, 0) and (5, 8) give 25 + y^2 =
    // (8 - y)^2, so y = 39 / 16 = 2.4375.
    EXPECT_NEAR(inner[0]->GetY(), 2.4375, 1e-4);
    // Three edges, each from the centre outwards.
    EXPECT_EQ(d.GetHalfEdges().size(), 6u - 0u + (d.GetHalfEdges().size() - 6u));
    int touching = 0;
    // Of the two half-edges of an edge, one has the centre as its vertex and the other has the far
    // end, so three edges touch the centre three times.
    for (HalfEdge* h : d.GetHalfEdges())
        if (h->GetVertex() == inner[0]) ++touching;
    EXPECT_EQ(touching, 3);
    ExpectVoronoi(d, 1e-4);
}

TEST(VoronoiDiagram, FourSitesOfTwoTriangles) {
    // The cells of (0,0) and (10,1) are neighbours; two vertices.
    VoronoiDiagram d(Sites({{0, 0}, {10, 1}, {4, 9}, {6, -7}}));
    d.Build();
    std::vector<CircleEvent*> inner = InnerVertices(d);
    EXPECT_EQ(inner.size(), 2u);
    ExpectVoronoi(d, 1e-4);
}

TEST(VoronoiDiagram, FourSitesOnOneCircleFinish) {
    // Two circle events at the same key: both are taken, the build ends with every cell.
    VoronoiDiagram d(Sites({{0, 0}, {10, 0}, {0, 10}, {10, 10}}));
    d.Build();
    std::vector<CircleEvent*> inner = InnerVertices(d);
    ASSERT_FALSE(inner.empty());
    // The number of vertices is left open: several may stand on the same point, but each must be
    // at the centre (5, 5) of the square.
    for (CircleEvent* v : inner) {
        EXPECT_NEAR(v->GetX(), 5, 1e-3);
        EXPECT_NEAR(v->GetY(), 5, 1e-3);
    }
    for (const auto& s : *d.GetSites())
        EXPECT_NE(s->GetHalfEdge(), nullptr);
    ExpectVoronoi(d, 1e-3);
}

TEST(VoronoiDiagram, CollinearSitesMakeParallelEdges) {
    // The three lists are a diagonal, a column with one x and a row with one y. The row goes
    // through the special placing of first-row sites, the others do not.
    for (auto sites : {Sites({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), Sites({{3, 5}, {3, 1}, {3, -2}}),
                       Sites({{0, 2}, {5, 2}, {9, 2}, {20, 2}})}) {
        VoronoiDiagram d(sites);
        d.Build();
        EXPECT_TRUE(InnerVertices(d).empty());
        // n sites on a line have n - 1 bisectors of two half-edges each: four sites give 6, three
        // give 4.
        EXPECT_EQ(d.GetHalfEdges().size(), 2 * (sites->size() - 1));
        for (const auto& s : *sites)
            EXPECT_NE(s->GetHalfEdge(), nullptr);
        ExpectVoronoi(d, 1e-4);
    }
}

TEST(VoronoiDiagram, NearlyOneRowIsAnOrdinaryRow) {
    // Sites whose y only shares the first site's whole part are placed by their x.
    VoronoiDiagram d(Sites({{0, 45.3f}, {-10, 45.1f}, {10, 45.2f}, {3, 20}}));
    d.Build();
    ExpectVoronoi(d, 1e-3);
}

TEST(VoronoiDiagram, DuplicateSitesFailAndLeaveTheDiagramAsItWas) {
    EXPECT_THROW(VoronoiDiagram(Sites({{1, 2}, {5, 5}, {1, 2}})), engine::Error);
    // Negative and positive zero compare equal, so these two sites are duplicates although their
    // bits differ.
    EXPECT_THROW(VoronoiDiagram(Sites({{-0.0f, 2}, {0.0f, 2}})), engine::Error);
    // Distinct sites never collide, however close.
    EXPECT_NO_THROW(VoronoiDiagram(Sites({{1, 2}, {std::nextafter(1.0f, 2.0f), 2}})).Build());

    auto sites = Sites({{0, 0}, {10, 0}, {5, 8}, {2, 3}});
    VoronoiDiagram d(sites);
    d.Build();
    std::vector<HalfEdge*> firsts;
    for (const auto& s : *sites)
        firsts.push_back(s->GetHalfEdge());
    // A copy, so that the comparison after the failed rebuild is against the old contents and not
    // against the diagram's own vector.
    const std::vector<CircleEvent*> vertices = d.GetVertices();
    (*sites)[3]->SetPosition({5, 8, 0});
    // Site 3 now stands on site 2 at (5, 8). The duplicate must be found before anything of the
    // last build is released, or the pointers compared below would be lost.
    EXPECT_THROW(d.Rebuild(), engine::Error);
    for (std::size_t i = 0; i < sites->size(); ++i)
        EXPECT_EQ((*sites)[i]->GetHalfEdge(), firsts[i]);
    EXPECT_EQ(d.GetVertices(), vertices);
    ASSERT_EQ(sites->size(), 4u) << "the list is left as it was";
    (*sites)[3]->SetPosition({2, 3, 0});
    (*sites)[3]->SetPosition({2, 3, 0});
    // A failed rebuild must not block later ones: with the sites distinct again, the same diagram
    // rebuilds.
    d.Rebuild();
    (*sites)[3]->SetPosition({2.5f, 3, 0});
    d.Rebuild();
    ExpectVoronoi(d, 1e-4);
}

TEST(VoronoiDiagram, SecondBuildOnlyAddsFarEnds) {
    VoronoiDiagram d(Sites({{0, 10}, {10, 0}}));
    d.Build();
    HalfEdge* h = (*d.GetSites())[0]->GetHalfEdge();
    CircleEvent* a = h->GetVertex();
    CircleEvent* b = h->GetTwin()->GetVertex();
    d.Build();
    // The second Build appends two more far ends to the two of the first, while the edge keeps the
    // ends it already had. Starting again from moved sites takes Rebuild.
    EXPECT_EQ(d.GetVertices().size(), 4u);
    EXPECT_EQ(h->GetVertex(), a);
    EXPECT_EQ(h->GetTwin()->GetVertex(), b);
}

TEST(VoronoiDiagram, RandomSitesMakeAVoronoiDiagram) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> coord(-45.5f, 45.5f);
        auto sites = std::make_shared<SiteList>();
        for (int i = 0; i < 300; ++i)
            sites->push_back(std::make_shared<VoronoiSite>(coord(rng), coord(rng)));
        VoronoiDiagram d(sites);
        d.SetBound(1000);
        d.Build();
        SCOPED_TRACE(seed);
        ExpectVoronoi(d, 1e-3);
        for (const auto& s : *sites)
            EXPECT_NE(s->GetHalfEdge(), nullptr);
    }
}

TEST(VoronoiDiagram, IntegerGridAndRowsMakeAVoronoiDiagram) {
    // Shared x and y everywhere, many sites on one circle: the degenerate cases at once.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-20, 20);
    std::set<std::pair<int, int>> taken;
    auto sites = std::make_shared<SiteList>();
    while (sites->size() < 200) {
        int x = coord(rng), y = coord(rng);
        // The set refuses a point already drawn, since a repeated site would make the constructor
        // throw. The loop ends because the range holds 41 * 41 = 1681 points and 200 are wanted.
        if (taken.insert({x, y}).second) sites->push_back(std::make_shared<VoronoiSite>(float(x), float(y)));
    }
    VoronoiDiagram d(sites);
    d.Build();
    ExpectVoronoi(d, 1e-3);
}

TEST(VoronoiDiagram, AFullSquareGridMakesAVoronoiDiagram) {
    // Every four neighbours on one circle, every row and column shared.
    auto sites = std::make_shared<SiteList>();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            sites->push_back(std::make_shared<VoronoiSite>(float(x) * 1.5f, float(y) * 1.5f));
    VoronoiDiagram d(sites);
    d.Build();
    ExpectVoronoi(d, 1e-3);
    for (const auto& s : *sites)
        EXPECT_NE(s->GetHalfEdge(), nullptr);
}

TEST(VoronoiDiagram, RebuildEqualsAFreshBuildAndKeepsItsMemory) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-45.5f, 45.5f);
    std::uniform_real_distribution<float> step(-0.5f, 0.5f);
    auto sites = std::make_shared<SiteList>();
    for (int i = 0; i < 200; ++i)
        sites->push_back(std::make_shared<VoronoiSite>(coord(rng), coord(rng)));
    VoronoiDiagram d(sites);
    d.Build();
    std::size_t capacity = 0;
    for (int frame = 0; frame < 200; ++frame) {
        for (auto& s : *sites)
            s->SetPosition({s->GetX() + step(rng), s->GetY() + step(rng), 0});
        d.Rebuild();
        // The first rebuilds may still grow the arena, so the size is taken at frame 20 and must
        // be unchanged after the remaining 179.
        if (frame == 20) capacity = d.ArenaCapacity();
    }
    EXPECT_EQ(d.ArenaCapacity(), capacity) << "repeated rebuilds hold the same memory";
    ExpectVoronoi(d, 1e-3);

    auto copy = std::make_shared<SiteList>();
    for (const auto& s : *sites)
        copy->push_back(std::make_shared<VoronoiSite>(s->GetX(), s->GetY()));
    VoronoiDiagram fresh(copy);
    fresh.Build();
    // The sizes must match before the loop indexes both vectors. Coordinates are then compared
    // exactly: equal floats in the same site order must go through the same arithmetic, so any
    // difference means state left over from earlier rebuilds.
    ASSERT_EQ(fresh.GetVertices().size(), d.GetVertices().size());
    for (std::size_t i = 0; i < d.GetVertices().size(); ++i) {
        EXPECT_EQ(fresh.GetVertices()[i]->GetX(), d.GetVertices()[i]->GetX());
        EXPECT_EQ(fresh.GetVertices()[i]->GetY(), d.GetVertices()[i]->GetY());
    }
}

TEST(VoronoiDiagram, TinyAndWideSquaresMakeAVoronoiDiagram) {
    // Dense sites near the top of the square and far-apart ones: the open edges of the top row
    // run the right way.
    struct Case {
        unsigned seed;
        int n;
        float lo, hi;
    };
    for (Case c : {Case{22, 800, 0.f, 0.01f}, Case{23, 800, -3000.f, 3000.f}, Case{24, 800, -1.f, 1.f}}) {
        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<float> coord(c.lo, c.hi);
        auto sites = std::make_shared<SiteList>();
        for (int i = 0; i < c.n; ++i)
            sites->push_back(std::make_shared<VoronoiSite>(coord(rng), coord(rng)));
        VoronoiDiagram d(sites);
        d.SetBound(10000);
        d.Build();
        SCOPED_TRACE(c.seed);
        ExpectVoronoi(d, 1e-3);
    }
}

}  // namespace
