// bench-libs: engine
// A burst of window input injected at once (what a stalled frame hands the input from the window's
// event queue): taps of three fingers with moves between, the back key pressed and let go, clicks
// of the right mouse button, wheel turns and typed text, 3,000 to 24,000 events. The input applies
// each finger's, button's and key's changes one frame at a time, so the burst drains over
// thousands of frames; the time per event (and per frame) must stay flat as the burst grows, not
// grow with its size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "support/TestRuntime.h"

namespace {

// One round is 12 events.
void InjectBurst(engine::InputSystem& input, int64_t events) {
    for (int64_t i = 0; i * 12 < events; ++i) {
        const int finger = static_cast<int>(i % 3);
        const float x = static_cast<float>(i % 500);
        input.TouchDown(finger, {x, 100});
        input.TouchMove(finger, {x + 5, 104});
        input.TouchMove(finger, {x + 9, 110});
        input.TouchUp(finger);
        input.KeyDown(engine::KeyCode::Escape);
        input.KeyUp(engine::KeyCode::Escape);
        input.MouseDown(1);
        input.MouseUp(1);
        input.MouseMove({x, 300});
        input.MouseScroll({0, 1});
        input.TypeText("ab");
    }
}

void BM_InputBurstDrain(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    engine::InputSystem input{rt};
    int64_t frames = 0;
    using clock = std::chrono::steady_clock;
    clock::duration spent{};
    for (auto _ : state) {
        InjectBurst(input, state.range(0));
        const auto t0 = clock::now();
        while (input.Pending() > 0) {
            rt.Frame(1.0f / 60.0f);
            ++frames;
        }
        rt.Frames(2, 1.0f / 60.0f);  // every finger lifted and gone
        spent += clock::now() - t0;
    }
    const double events = static_cast<double>(state.iterations() * state.range(0));
    state.counters["ns/event"] = std::chrono::duration<double, std::nano>(spent).count() / events;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InputBurstDrain)->Arg(3000)->Arg(6000)->Arg(12000)->Arg(24000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
