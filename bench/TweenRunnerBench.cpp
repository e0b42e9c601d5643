// bench-libs: engine
// The tween runner ticking N active tweens of transforms' local positions (registered accessor
// pairs, out-quad), against a careful plain loop doing the same work on the same properties of the
// same transforms in the same run: it skips a destroyed target, checks each item for its end
// (writing the end value and dropping it, the others keeping their order) and writes the same
// eased value through the same setter. Both answers are checked against the easing worked out
// apart. Nine repetitions in random interleaving; run it a few times and read the ratios' range
// beside the cv each line ends with.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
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
const engine::Vector3 kTo(1, 2, 3);

std::vector<engine::Transform*> MakeObjects(size_t n) {
    std::vector<engine::Transform*> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        engine::Transform& t = engine::SceneObject::Create("t")->GetTransform();
        t.SetLocalPosition(engine::Vector3(static_cast<float>(i % 7), 0, -1));  // each its own start
        out.push_back(&t);
    }
    return out;
}

// Every transform where `frames` steps of a frame put it; an error on the state otherwise.
void CheckPositions(benchmark::State& state, const std::vector<engine::Transform*>& objects, int64_t frames) {
    double elapsed = 0;
    for (int64_t f = 0; f < frames; ++f)
        elapsed += kFrame;
    const float eased = engine::EaseValue(engine::Ease::OutQuad, static_cast<float>(elapsed) / kLong);
    for (size_t i = 0; i < objects.size(); ++i) {
        const engine::Vector3 from(static_cast<float>(i % 7), 0, -1);
        const engine::Vector3 want = from + (kTo - from) * eased, got = objects[i]->LocalPosition();
        const float slack = 1e-4f * eased * 8 + 1e-6f;
        if (std::fabs(got.x - want.x) > slack || std::fabs(got.y - want.y) > slack ||
            std::fabs(got.z - want.z) > slack) {
            state.SkipWithError(
                ("transform " + std::to_string(i) + " is not where its tween puts it").c_str());
            return;
        }
    }
}

void Counters(benchmark::State& state, size_t n) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TweenRunner(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    const auto n = static_cast<size_t>(state.range(0));
    auto objects = MakeObjects(n);
    auto& runner = engine::TweenRunner::Current();
    for (size_t i = 0; i < n; ++i) {
        runner.ToProperty<engine::Vector3>(*objects[i], "localPosition", kTo, kLong)
            ->SetEase(engine::Ease::OutQuad);
    }
    runner.Tick(kFrame, kFrame);  // every tween started (and one frame on)
    for (auto _ : state)
        runner.Tick(kFrame, kFrame);
    CheckPositions(state, objects, state.iterations() + 1);
    Counters(state, n);
}

// The anchor: what a plain loop must do for the same tweens, written straight in.
void BM_PlainLoop(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    const auto n = static_cast<size_t>(state.range(0));
    struct Item {
        std::shared_ptr<engine::ObjectLife> life;
        engine::Transform* transform;
        engine::Vector3 from, to;
        double elapsed;
        float duration;
    };
    std::vector<Item> items;
    items.reserve(n);
    const auto objects = MakeObjects(n);
    for (engine::Transform* t : objects)
        items.push_back({t->Life(), t, t->LocalPosition(), kTo, 0, kLong});
    for (auto _ : state) {
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (!item.life->object) continue;  // destroyed: dropped, never touched
            item.elapsed += kFrame;
            if (item.elapsed >= item.duration) {
                item.transform->SetLocalPosition(item.to);
                continue;
            }
            const float e =
                engine::EaseValue(engine::Ease::OutQuad, static_cast<float>(item.elapsed) / item.duration);
            item.transform->SetLocalPosition(item.from + (item.to - item.from) * e);
            if (kept != i) items[kept] = std::move(item);
            ++kept;
        }
        items.resize(kept);
        benchmark::ClobberMemory();
    }
    CheckPositions(state, objects, state.iterations());
    Counters(state, n);
}

BENCHMARK(BM_TweenRunner)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_anchor::Main(argc, argv,
                              {{"BM_TweenRunner/1000", "BM_PlainLoop/1000", false},
                               {"BM_TweenRunner/10000", "BM_PlainLoop/10000", false},
                               {"BM_TweenRunner/100000", "BM_PlainLoop/100000", false}},
                              9);
}
