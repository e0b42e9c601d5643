// bench-libs: ui engine
// BezierCurve.GetPointAt on a 20-point curve at resolution 30, 10,000 calls over the path, against
// the same computation re-sampling every segment's length on every call (as the lengths were
// measured before they were cached), in the same run; the points of both must be identical.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BenchBrief.h"
#include "engine/base/Log.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"
#include "ui/helpers/BezierCurve.h"

using engine::Vector3;

namespace {

constexpr int kPoints = 20;
const int kCalls = bench_brief::Size(10000, 500);

BezierCurve* MakeCurve() {
    auto* curve = engine::SceneObject::Create("Curve")->Add<BezierCurve>();
    curve->resolution = 30;
    for (int i = 0; i < kPoints; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        BezierPoint* p =
            curve->AddPointAt({std::cos(a) * 10, static_cast<float>(i), std::sin(a) * 10}, false);
        p->SetHandle1({std::sin(a) * 2, 0.5f, -std::cos(a) * 2});
        p->SetDirection({0, static_cast<float>(i) * 18, 0});
    }
    return curve;
}

// The path position as it was computed before the segment lengths were kept: every share sampled
// again on every call; only the total is cached.
Vector3 Resampled(BezierCurve& curve, float t, Vector3& direction) {
    const auto& points = curve.GetPoints();
    direction = Vector3::zero;
    if (t <= 0) {
        direction = points.front()->direction();
        return points.front()->position();
    }
    if (t >= 1) {
        direction = points.back()->direction();
        return points.back()->position();
    }
    float start = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const float share =
            BezierCurve::ApproximateLength(points[k].Get(), points[k + 1].Get(), curve.resolution) /
            curve.length();
        if (t < start + share)
            return BezierCurve::GetPoint(points[k].Get(), points[k + 1].Get(), (t - start) / share,
                                         direction);
        start += share;
    }
    direction = points.back()->direction();
    return points.back()->position();
}

void CheckIdentical(BezierCurve& curve) {
    for (int i = 0; i <= kCalls; ++i) {
        const float t = static_cast<float>(i) / kCalls;
        Vector3 d1, d2;
        const Vector3 a = curve.GetPointAt(t, d1), b = Resampled(curve, t, d2);
        if (a.x != b.x || a.y != b.y || a.z != b.z || d1.x != d2.x || d1.y != d2.y || d1.z != d2.z) {
            std::fprintf(stderr, "points differ at t = %g\n", static_cast<double>(t));
            std::abort();
        }
    }
}

void BM_GetPointAtCached(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    BezierCurve* curve = MakeCurve();
    CheckIdentical(*curve);
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) {
            Vector3 d;
            benchmark::DoNotOptimize(curve->GetPointAt(static_cast<float>(i) / kCalls, d));
            benchmark::DoNotOptimize(d);
        }
    state.counters["calls"] = kCalls;
}
BENCHMARK(BM_GetPointAtCached)->Unit(benchmark::kMillisecond);

void BM_GetPointAtResampled(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    BezierCurve* curve = MakeCurve();
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i) {
            Vector3 d;
            benchmark::DoNotOptimize(Resampled(*curve, static_cast<float>(i) / kCalls, d));
            benchmark::DoNotOptimize(d);
        }
    state.counters["calls"] = kCalls;
}
BENCHMARK(BM_GetPointAtResampled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
