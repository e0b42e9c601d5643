// bench-libs: engine
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// An overlay canvas with a raycaster and n images of 40 x 40 laid over a grid of 50 x 28 places
// (layer over layer once the grid is full). The point lies over the grid's middle place.
struct Screen {
    explicit Screen(int n) {
        Application::Get().device.screenWidth = 2560;
        Application::Get().device.screenHeight = 1440;
        SceneObject* root = SceneObject::Create("Canvas");
        root->Add<Canvas>();
        root->Add<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
        SceneObject* es = SceneObject::Create("EventSystem");
        system = es->Add<EventSystem>();
        Transform* parent = &root->GetTransform();
        for (int i = 0; i < n; ++i) {
            SceneObject* o = SceneObject::Create("Image");
            auto* r = o->Add<RectTransform>();
            r->SetParent(parent, false);
            r->SetSizeDelta({40, 40});
            // Column and row come from i, so image 51 lands in column 1, row 1, at (75, 75).
            // Images 50 apart and 40 wide leave a gap of 10, and the modulo by 28 puts image 1400
            // back on image 0.
            const float x = 25.0f + 50.0f * static_cast<float>(i % 50);
            const float y = 25.0f + 50.0f * static_cast<float>((i / 50) % 28);
            r->SetPosition({x, y, 0});
            o->Add<Image>();
        }
        // The canvas pass over the new images runs here, outside the timed loop.
        Canvas::ForceUpdateCanvases();
        data = PointerEventData(system);
        // This is (1275, 725), the place of image 725 and of each 1400th after it. So 200 images,
        // which fill only four rows, put nothing under the point, 2000 put one there and 20000 put
        // 14.
        data.position = {25.0f + 50.0f * 25, 25.0f + 50.0f * 14};
    }
    EventSystem* system = nullptr;
    PointerEventData data;
};

// Raycast-all at one point: every graphic of the canvas is tested against it, the hits sorted.
void RaycastAt(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // Declared before the screen, so the runtime exists while the constructor creates scene
    // objects and is destroyed after the screen.
    testing_support::TestRuntime rt;
    Screen screen(static_cast<int>(state.range(0)));
    // Kept outside the loop so that the counter below can read what the last call left.
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        screen.system->RaycastAll(screen.data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["graphics"] = static_cast<double>(state.range(0));
}
BENCHMARK(RaycastAt)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        const double base = reporter.seconds["RaycastAt/200"];
        // The names must match the registered benchmark and its arguments. Dropping the ten
        // characters of "RaycastAt/" leaves the image count, so 500 us for "RaycastAt/2000" prints
        // as 0.250 us a graphic.
        for (const char* n : {"RaycastAt/200", "RaycastAt/2000", "RaycastAt/20000"})
            if (reporter.seconds.count(n))
                std::fprintf(out, "%-18s %9.1f us  %6.2fx the 200-graphic screen, %.3f us a graphic\n", n,
                             reporter.seconds[n] * 1e6, base > 0 ? reporter.seconds[n] / base : 0.0,
                             reporter.seconds[n] * 1e6 / std::stod(std::string(n).substr(10)));
    });
}
