// bench-libs: boot ui
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchBrief.h"
#include "BenchMedians.h"
#include "CountingNew.h"
#include "boot/ClientBoot.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"
#include "ui/scroll/UIScrollRect.h"

using namespace engine;

namespace {

// Frames timed in each iteration, and the divisor of the per-frame figures below. A full run
// scrolls 600 x 20 = 12,000 units.
const int kFrames = bench_brief::Size(600, 10);

// A 600 x 750 list of rows 50 high (an image and a text each) on an overlay canvas, its content
// sized by a vertical layout, filled for each row by a callback that sets the row's text.
struct List {
    List() {
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        SceneObject* root = SceneObject::Create("Canvas");
        root->Add<Canvas>();
        SceneObject* viewObj = SceneObject::Create("View");
        // Kept inactive while the parts are wired, so the list first becomes active with its
        // prefab, viewport, content and callback already set.
        viewObj->SetActive(false);
        auto* viewport = viewObj->Add<RectTransform>();
        viewport->SetParent(&root->GetTransform(), false);
        viewport->SetSizeDelta({600, 750});
        SceneObject* contentObj = SceneObject::Create("Content");
        content = contentObj->Add<RectTransform>();
        content->SetParent(viewport, false);
        // Stretched along the viewport's top edge with the pivot there, so the content grows
        // downwards and a larger y brings up later rows.
        content->SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
        contentObj->Add<VerticalLayout>();
        contentObj->Add<SizeFitter>()->SetVerticalFit(SizeFitter::FitMode::PreferredSize);

        SceneObject* cell = SceneObject::Create("Row");
        cell->Add<RectTransform>()->SetSizeDelta({600, 50});
        // The layout takes each row's height from here, and the fitter sizes the content from the
        // sum. At 50 a row, 15 rows fill the 750 high viewport.
        cell->Add<LayoutElement>()->SetPreferredHeight(50);
        cell->Add<Image>();
        SceneObject* label = SceneObject::Create("Label");
        label->Add<RectTransform>()->SetParent(&cell->GetTransform(), false);
        label->Add<Text>();
        cell->SetActive(false);

        list = viewObj->Add<UIScrollRect>();
        list->Prefab.Reset(cell);
        list->_axis = UIScrollRect::Axis::Vertical;
        list->_moveAxis = UIScrollRect::MoveAxis::Vertical;
        list->_viewport.Reset(viewport);
        list->_content.Reset(content);
        // A row object can come back for another item, so the text is looked up in the row handed
        // over and overwritten from the index.
        list->FillCellAction = [](SceneObject* row, int index) {
            if (Text* text = row->FindInChildren<Text>()) text->SetText("Item " + std::to_string(index));
        };
        viewObj->SetActive(true);
    }
    UIScrollRect* list = nullptr;
    RectTransform* content = nullptr;
};

// 600 frames of a steady scroll, 20 units a frame (240 rows go past): the list spawns and returns
// a row every few frames and fills it. The cost of a frame should not depend on the item count.
void BM_ScrollFrames(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing_support::TestRuntime rt;
    boot::RegisterComponentTypes();
    List l;
    const int items = static_cast<int>(state.range(0));
    int alive = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts again from item 0, outside the timing. Without this, 1,000 items
        // (50,000 units) would run out in the fifth pass of 12,000. The frame after it keeps the
        // first layout out of the timing too.
        l.list->RefillCells(items, 0);
        rt.Frame();
        state.ResumeTiming();
        const uint64_t before = g_allocations.load();
        for (int f = 0; f < kFrames; ++f) {
            // The position is read back every frame rather than summed up here, so a shift made by
            // the list itself is kept.
            const Vector2 p = l.content->AnchoredPosition();
            l.content->SetAnchoredPosition({p.x, p.y + 20.0f});
            rt.Frame(1.0f / 60.0f);
        }
        allocations += g_allocations.load() - before;
        // Rows present after the last scroll. With rows reused, this stays near the 15 visible
        // ones for both item counts.
        alive = l.content->ChildCount();
    }
    state.counters["frames"] = kFrames;
    state.counters["rowObjects"] = alive;
    state.counters["allocs/frame"] = double(allocations) / (double(state.iterations()) * kFrames);
}
BENCHMARK(BM_ScrollFrames)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench_brief::Size(3, 1));

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        auto& s = reporter.seconds;
        // The keys must match the registered name, arguments and repetition count. A brief run has
        // one repetition, so its names differ and the summary is left out.
        const double small = s["BM_ScrollFrames/1000/repeats:3"],
                     large = s["BM_ScrollFrames/100000/repeats:3"];
        if (small > 0 && large > 0)
            std::fprintf(out, "per frame: %.1f us over 1,000 items, %.1f us over 100,000 items (%.2fx)\n",
                         small / kFrames * 1e6, large / kFrames * 1e6, large / small);
    });
}
