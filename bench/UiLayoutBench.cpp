// bench-libs: engine
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchBrief.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Panels of 1,000 to 20,000 nodes.
const int k1000 = bench_brief::Size(1000, 100), k2000 = bench_brief::Size(2000, 200),
          k5000 = bench_brief::Size(5000, 500), k20000 = bench_brief::Size(20000, 1000);

// A panel of cards: each card a grid of 19 cells, texts and images in turn, so 20 nodes a card. A
// card is a layout root of its own, as the cards of a list or a bag are.
struct Panel {
    explicit Panel(int nodes) {
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        SceneObject* root = SceneObject::Create("Panel");
        canvas = root->Add<Canvas>();
        for (int card = 0; card < nodes / 20; ++card) {
            SceneObject* c = SceneObject::Create("Card");
            c->Add<RectTransform>()->SetParent(&root->GetTransform(), false);
            auto* grid = c->Add<GridLayout>();
            grid->SetCellSize({60, 24});
            grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
            grid->SetConstraintCount(4);
            for (int cell = 0; cell < 19; ++cell) {
                SceneObject* o = SceneObject::Create("Cell");
                o->Add<RectTransform>()->SetParent(&c->GetTransform(), false);
                if (cell % 2) {
                    graphics.push_back(o->Add<Image>());
                } else {
                    Text* t = o->Add<Text>();
                    t->SetText("Item " + std::to_string(card) + "." + std::to_string(cell));
                    texts.push_back(t);
                    graphics.push_back(t);
                }
            }
            grids.push_back(grid);
        }
        Canvas::ForceUpdateCanvases();
    }
    Canvas* canvas = nullptr;
    std::vector<GridLayout*> grids;
    std::vector<Text*> texts;
    std::vector<Graphic*> graphics;
};

// One text changes, then the canvas pass rebuilds what that dirtied: its card's layout and its
// mesh. The time should not grow with the panel.
void BM_OneTextChanged(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Panel panel(static_cast<int>(state.range(0)));
    Text* text = panel.texts[panel.texts.size() / 2];
    int n = 0;
    for (auto _ : state) {
        text->SetText(++n % 2 ? "Gold x 1200" : "Gold x 980");
        Canvas::ForceUpdateCanvases();
    }
    const auto& stats = UiSystem::Current().Stats();
    state.counters["layoutRoots"] = stats.layoutRoots;
    state.counters["meshes"] = stats.graphics;
    state.counters["nodes"] = static_cast<double>(panel.grids.size() * 20);
}
BENCHMARK(BM_OneTextChanged)->Arg(k2000)->Arg(k20000)->Unit(benchmark::kMicrosecond);

// The same change in a whole frame: the canvas pass, then the record, which makes again the batch
// of the one changed text and keeps every other.
void BM_OneTextChangedFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Panel panel(static_cast<int>(state.range(0)));
    Text* text = panel.texts[panel.texts.size() / 2];
    rt.Frame();
    int n = 0;
    for (auto _ : state) {
        text->SetText(++n % 2 ? "Gold x 1200" : "Gold x 980");
        rt.Frame();
    }
    state.counters["nodes"] = static_cast<double>(panel.grids.size() * 20);
}
BENCHMARK(BM_OneTextChangedFrame)->Arg(k2000)->Arg(k20000)->Unit(benchmark::kMicrosecond);

// Everything dirty: every card's layout and every mesh.
void BM_FullRebuild(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Panel panel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Graphic* g : panel.graphics)
            g->MarkAllDirty();
        Canvas::ForceUpdateCanvases();
    }
    const auto& stats = UiSystem::Current().Stats();
    state.counters["layoutRoots"] = stats.layoutRoots;
    state.counters["meshes"] = stats.graphics;
}
BENCHMARK(BM_FullRebuild)->Arg(k2000)->Arg(k20000)->Unit(benchmark::kMillisecond);

// A whole frame of an unchanged panel: the canvas pass finds nothing to do, and the record of the
// overlay canvas hands on the batches the canvas kept from the frame before.
void BM_IdleFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    Panel panel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        rt.Frame();
}
BENCHMARK(BM_IdleFrame)->Arg(k1000)->Arg(k2000)->Arg(k5000)->Arg(k20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
