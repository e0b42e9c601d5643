// bench-libs: engine
// The gesture kit's per-frame cost with ten registered recognisers (the camera and drag controls'
// kinds: pans, taps, long presses and a whole-screen any-touch) while two fingers stay down and
// move every frame. The goal is well under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/GestureKit.h"
#include "engine/input/LongPressRecognizer.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/input/Touch.h"

namespace {

void BM_TenRecognisersTwoTouches(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::GestureKit kit;
    int64_t events = 0;
    std::vector<std::shared_ptr<engine::GestureRecognizer>> keep;
    for (int i = 0; i < 4; ++i) {
        auto pan = std::make_shared<engine::PanRecognizer>(0.5f, 1, 2);
        pan->recognized.Add([&events](engine::PanRecognizer&) { ++events; });
        pan->completed.Add([&events](engine::PanRecognizer&) { ++events; });
        keep.push_back(pan);
    }
    for (int i = 0; i < 3; ++i) {
        auto tap = std::make_shared<engine::TapRecognizer>(0.5f, 1.0f);
        tap->recognized.Add([&events](engine::TapRecognizer&) { ++events; });
        keep.push_back(tap);
    }
    for (int i = 0; i < 2; ++i) {
        auto press = std::make_shared<engine::LongPressRecognizer>(0.1f, 1.0f, -1);
        press->recognized.Add([&events](engine::LongPressRecognizer&) { ++events; });
        keep.push_back(press);
    }
    auto any = std::make_shared<engine::AnyTouchRecognizer>(engine::Rect{0, 0, 1920, 1080});
    keep.push_back(any);
    for (const auto& r : keep)
        kit.Add(r);

    std::vector<engine::Touch> touches(2);
    touches[0] = {1, {400, 400}, {0, 0}, engine::TouchPhase::Began};
    touches[1] = {2, {800, 400}, {0, 0}, engine::TouchPhase::Began};
    float now = 0;
    kit.Process(touches, now);
    float step = 3;
    for (auto _ : state) {
        // Both fingers sweep back and forth, so the pans report every frame.
        now += 1.0f / 60;
        if (touches[0].position.x > 1200 || touches[0].position.x < 200) step = -step;
        for (engine::Touch& t : touches) {
            t.deltaPosition = {step, 1};
            t.position = t.position + t.deltaPosition;
            t.phase = engine::TouchPhase::Moved;
        }
        kit.Process(touches, now);
        benchmark::ClobberMemory();
    }
    state.counters["events/frame"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TenRecognisersTwoTouches)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
