// bench-libs: engine
// The tween runner ticking N active tweens of transforms' local positions (registered accessor
// pairs, out-quad), against a plain loop that applies the same interpolation to the same
// properties of the same transforms, in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "support/BenchAnchor.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLong = 1e6f;  // no tween completes while measured

std::vector<engine::Transform*> MakeObjects(size_t n) {
    std::vector<engine::Transform*> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(&engine::SceneObject::Create("t")->GetTransform());
    return out;
}

void BM_TweenRunner(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    const auto n = static_cast<size_t>(state.range(0));
    auto objects = MakeObjects(n);
    auto& runner = engine::TweenRunner::Current();
    for (size_t i = 0; i < n; ++i) {
        runner.ToProperty<engine::Vector3>(*objects[i], "localPosition", engine::Vector3(1, 2, 3), kLong)
            ->SetEase(engine::Ease::OutQuad);
    }
    runner.Tick(kFrame, kFrame);  // every tween started
    for (auto _ : state) runner.Tick(kFrame, kFrame);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The anchor: the same eased interpolation written straight into the same property.
void BM_PlainLoop(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    const auto n = static_cast<size_t>(state.range(0));
    struct Item {
        engine::Transform* transform;
        engine::Vector3 from, to;
        double elapsed;
        float duration;
    };
    std::vector<Item> items;
    items.reserve(n);
    for (engine::Transform* t : MakeObjects(n)) items.push_back({t, t->LocalPosition(), {1, 2, 3}, 0, kLong});
    for (auto _ : state) {
        for (Item& item : items) {
            item.elapsed += kFrame;
            const float e = engine::EaseValue(engine::Ease::OutQuad, static_cast<float>(item.elapsed / item.duration));
            item.transform->SetLocalPosition(item.from + (item.to - item.from) * e);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TweenRunner)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv,
                              {{"BM_TweenRunner/1000", "BM_PlainLoop/1000", false},
                               {"BM_TweenRunner/10000", "BM_PlainLoop/10000", false},
                               {"BM_TweenRunner/100000", "BM_PlainLoop/100000", false}});
}
