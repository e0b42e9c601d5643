// bench-libs: demo
// The Voronoi rebuild against Boost.Polygon's Voronoi builder on the same sites in the same run:
// random sites and sites on one row (sorted along it, the order that makes an unbalanced beach
// line linear), 100, 1,000, 10,000, 30,000 and 100,000 of them; and the resident memory over 10,000
// rebuilds. Before either
// is timed, both diagrams of the sites are compared: the number of true vertices (the centres of
// circle events; not the far ends where open edges are cut at the bound) and the pairs of
// neighbouring sites. The sweep works in 32-bit floats with fixed tolerances, not exact arithmetic,
// so dense sites (50,000 and more here, about 6 units apart at coordinates up to 1,024, where a
// float keeps 1e-4) give a few near-degenerate circles another way than Boost.Polygon's exact
// predicates: a size whose neighbour pairs differ by at most 1% is timed and prints the
// difference (counters "pairs_only_ours", "pairs_only_boost"); beyond that it is an error.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <boost/polygon/voronoi.hpp>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BenchBrief.h"
#include "BenchMedians.h"
#include "demo/voronoi/VoronoiDiagram.h"

namespace {

// Integer positions (Boost.Polygon takes integers); ours get the same points scaled by 1/1024,
// which floats hold exactly.
struct Point {
    int x, y;
};

std::vector<Point> RandomPoints(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coord(-(1 << 20), 1 << 20);
    std::set<std::pair<int, int>> taken;
    std::vector<Point> out;
    while (int(out.size()) < n) {
        Point p{coord(rng), coord(rng)};
        if (taken.insert({p.x, p.y}).second) out.push_back(p);
    }
    return out;
}

std::vector<Point> RowPoints(int n) {
    std::vector<Point> out;
    for (int i = 0; i < n; ++i)
        out.push_back({-(1 << 20) + i * 16, 12345});
    return out;
}

std::shared_ptr<VoronoiDiagram::SiteList> SitesOf(const std::vector<Point>& points) {
    auto sites = std::make_shared<VoronoiDiagram::SiteList>();
    for (const Point& p : points)
        sites->push_back(std::make_shared<VoronoiSite>(float(p.x) / 1024.0f, float(p.y) / 1024.0f));
    return sites;
}

using SitePairs = std::set<std::pair<int, int>>;

void AddPair(SitePairs& pairs, int a, int b) {
    if (a != b) pairs.insert({std::min(a, b), std::max(a, b)});
}

// Our diagram's true vertices and neighbouring sites (by their index in the list).
std::size_t OurVertices(const VoronoiDiagram& diagram, SitePairs& pairs) {
    std::map<const VoronoiSite*, int> index;
    for (std::size_t i = 0; i < diagram.GetSites()->size(); ++i)
        index[(*diagram.GetSites())[i].get()] = int(i);
    for (const HalfEdge* h : diagram.GetHalfEdges())
        if (h->GetTwin()) AddPair(pairs, index.at(h->GetSite()), index.at(h->GetTwin()->GetSite()));
    return std::size_t(std::count_if(diagram.GetVertices().begin(), diagram.GetVertices().end(),
                                     [](const CircleEvent* v) { return v->GetMiddleArc() != nullptr; }));
}

std::size_t BoostVertices(const std::vector<Point>& points, SitePairs& pairs) {
    std::vector<boost::polygon::point_data<int>> input;
    for (const Point& p : points)
        input.emplace_back(p.x, p.y);
    boost::polygon::voronoi_diagram<double> vd;
    boost::polygon::construct_voronoi(input.begin(), input.end(), &vd);
    for (const auto& e : vd.edges())
        AddPair(pairs, int(e.cell()->source_index()), int(e.twin()->cell()->source_index()));
    return vd.num_vertices();
}

struct DiagramDifference {
    std::size_t onlyOurs = 0, onlyBoost = 0, pairs = 0, vertexGap = 0, vertices = 0;
    bool WithinFloatSweep() const {
        return double(onlyOurs + onlyBoost) <= 0.01 * double(pairs) &&
               double(vertexGap) <= 0.01 * double(vertices);
    }
};

// How both diagrams of the points differ; where they do, prints what differs.
DiagramDifference CompareDiagrams(const char* kind, const std::vector<Point>& points,
                                  const VoronoiDiagram& diagram) {
    SitePairs ours, boost;
    const std::size_t ourVertices = OurVertices(diagram, ours), boostVertices = BoostVertices(points, boost);
    DiagramDifference d;
    d.pairs = boost.size();
    d.vertices = boostVertices;
    d.vertexGap = ourVertices > boostVertices ? ourVertices - boostVertices : boostVertices - ourVertices;
    if (ourVertices == boostVertices && ours == boost) return d;
    SitePairs onlyOurs, onlyBoost;
    std::set_difference(ours.begin(), ours.end(), boost.begin(), boost.end(),
                        std::inserter(onlyOurs, onlyOurs.end()));
    std::set_difference(boost.begin(), boost.end(), ours.begin(), ours.end(),
                        std::inserter(onlyBoost, onlyBoost.end()));
    std::fprintf(
        stderr,
        "VoronoiBench: %s, %zu sites: %zu true vertices against Boost.Polygon's %zu; %zu neighbour pairs "
        "against %zu (%zu only ours, %zu only Boost's)\n",
        kind, points.size(), ourVertices, boostVertices, ours.size(), boost.size(), onlyOurs.size(),
        onlyBoost.size());
    auto show = [&](const char* whose, const SitePairs& pairs) {
        int shown = 0;
        for (auto [a, b] : pairs) {
            if (shown++ == 5) break;
            std::fprintf(stderr, "  only %s: sites %d (%d, %d) and %d (%d, %d)\n", whose, a,
                         points[size_t(a)].x, points[size_t(a)].y, b, points[size_t(b)].x,
                         points[size_t(b)].y);
        }
    };
    show("ours", onlyOurs);
    show("Boost's", onlyBoost);
    d.onlyOurs = onlyOurs.size();
    d.onlyBoost = onlyBoost.size();
    return d;
}

void RunOurs(benchmark::State& state, const char* kind, const std::vector<Point>& points) {
    VoronoiDiagram diagram(SitesOf(points));
    diagram.SetBound(4096);
    // Both build arenas in use once, as in a scene that rebuilds every frame.
    diagram.Build();
    diagram.Rebuild();
    // A wrong diagram is not timed: the run reports an error and no ratio.
    const DiagramDifference difference = CompareDiagrams(kind, points, diagram);
    if (!difference.WithinFloatSweep()) {
        state.SkipWithError("the diagram differs from Boost.Polygon's (printed above)");
        return;
    }
    state.counters["pairs_only_ours"] = double(difference.onlyOurs);
    state.counters["pairs_only_boost"] = double(difference.onlyBoost);
    for (auto _ : state) {
        diagram.Rebuild();
        benchmark::DoNotOptimize(diagram.GetVertices().data());
    }
    std::size_t withCell = 0;
    for (const auto& s : *diagram.GetSites())
        withCell += s->GetHalfEdge() != nullptr;
    state.counters["sites_with_cell"] = double(withCell);
    SitePairs pairs;
    state.counters["vertices"] = double(OurVertices(diagram, pairs));
    state.counters["vertices_with_far_ends"] = double(diagram.GetVertices().size());
    state.SetComplexityN(state.range(0));
}
void RunBoost(benchmark::State& state, const std::vector<Point>& points) {
    std::vector<boost::polygon::point_data<int>> input;
    for (const Point& p : points)
        input.emplace_back(p.x, p.y);
    boost::polygon::voronoi_diagram<double> vd;
    boost::polygon::construct_voronoi(input.begin(), input.end(), &vd);
    for (auto _ : state) {
        vd.clear();
        boost::polygon::construct_voronoi(input.begin(), input.end(), &vd);
        benchmark::DoNotOptimize(vd.vertices().data());
    }
    state.counters["vertices"] = double(vd.num_vertices());
    state.SetComplexityN(state.range(0));
}

void BM_VoronoiRandom(benchmark::State& state) {
    RunOurs(state, "random", RandomPoints(int(state.range(0)), 1));
}
void BM_BoostVoronoiRandom(benchmark::State& state) {
    RunBoost(state, RandomPoints(int(state.range(0)), 1));
}
void BM_VoronoiRow(benchmark::State& state) {
    RunOurs(state, "row", RowPoints(int(state.range(0))));
}
void BM_BoostVoronoiRow(benchmark::State& state) {
    RunBoost(state, RowPoints(int(state.range(0))));
}

const std::vector<int> kSiteCounts =
    bench_brief::On() ? std::vector<int>{100, 1000} : std::vector<int>{100, 1000, 10000, 30000, 100000};

void SiteCounts(benchmark::internal::Benchmark* b) {
    for (int n : kSiteCounts)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}
BENCHMARK(BM_VoronoiRandom)->Apply(SiteCounts);
BENCHMARK(BM_BoostVoronoiRandom)->Apply(SiteCounts);
BENCHMARK(BM_VoronoiRow)->Apply(SiteCounts);
BENCHMARK(BM_BoostVoronoiRow)->Apply(SiteCounts);

double ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// 10,000 rebuilds of 1,000 moving sites, as the moving-site scene does every frame: the resident
// memory after the first 100 and after the last.
const int kRebuilds = bench_brief::Size(10000, 200);
void BM_VoronoiRebuildMemory(benchmark::State& state) {
    auto sites = SitesOf(RandomPoints(1000, 3));
    VoronoiDiagram diagram(sites);
    diagram.SetBound(4096);
    diagram.Build();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> step(-0.25f, 0.25f);
    double early = 0, late = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRebuilds; ++i) {
            for (auto& s : *sites)
                s->SetPosition({s->GetX() + step(rng), s->GetY() + step(rng), 0});
            try {
                diagram.Rebuild();
            } catch (const std::exception&) {
                // Two sites met: the diagram keeps the last build.
            }
            if (i == 99) early = ResidentKb();
        }
        late = ResidentKb();
    }
    state.counters["rss_after_100_kb"] = early;
    state.counters["rss_after_10000_kb"] = late;
    state.counters["rss_growth_kb"] = late - early;
}
BENCHMARK(BM_VoronoiRebuildMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        std::fprintf(out,
                     "\nVoronoi rebuild / Boost.Polygon construct_voronoi on the same sites (goal at 100000 "
                     "random: <= 1.5):\n");
        for (const char* kind : {"Random", "Row"}) {
            for (int n : kSiteCounts) {
                const std::string suffix = std::string(kind) + "/" + std::to_string(n);
                const double ours = reporter.seconds["BM_Voronoi" + suffix];
                const double boost = reporter.seconds["BM_BoostVoronoi" + suffix];
                if (ours > 0 && boost > 0)
                    std::fprintf(out, "  %-6s %6d sites: %9.3f ms vs %9.3f ms, ratio %.2f\n", kind, n,
                                 ours * 1e3, boost * 1e3, ours / boost);
            }
        }
        std::fprintf(out, "  resident memory over %d rebuilds of 1000 sites: %+.0f kB after the first 100\n",
                     kRebuilds, reporter.Counter("BM_VoronoiRebuildMemory/iterations:1", "rss_growth_kb"));
    });
}
