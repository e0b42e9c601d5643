// bench-libs: boot ui
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchBrief.h"
#include "BenchMedians.h"
#include "CountingNew.h"
#include "boot/ClientBoot.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolModule.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"
#include "ui/scroll/ReScrollRect.h"
#include "ui/scroll/UIDiffSizeWarpContent.h"
#include "ui/scroll/UIGroupWarpContent.h"
#include "ui/scroll/UIWarpContent.h"

using namespace engine;

namespace {

// At the full count, a scroll of 20 units a frame covers 600 * 20 = 12,000 units.
const int kFrames = bench_brief::Size(600, 10);
const int kChatLines = bench_brief::Size(5000, 200);
// This count becomes part of each benchmark's name, and main looks up names ending in repeats:3,
// so its comparison lines need the full value.
const int kRepeats = bench_brief::Size(3, 1);
using testing_support::TestRuntime;

// A 200 x 600 vertical scroll view on an overlay canvas over a running game manager, whose pool
// registry gives the lists their pools; the content stays where each frame puts it.
struct View {
    // A ReScrollRect when asked (the variable-size list needs one).
    explicit View(bool reScroll = false) {
        Application::Get().device.screenWidth = 1334;
        Application::Get().device.screenHeight = 750;
        // Clears shell state left from before, as the destructor does again for the next
        // benchmark. The component types and the PoolModule factory go in before the game manager
        // is registered, so they are there to be asked for.
        testing_support::ResetShellState();
        boot::RegisterComponentTypes();
        GameModuleFactories::Install("PoolModule", [] { return std::make_shared<PoolModule>(); });
        SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        SceneObject* root = SceneObject::Create("Canvas");
        root->Add<Canvas>();
        viewObj = SceneObject::Create("View");
        auto* viewport = viewObj->Add<RectTransform>();
        viewport->SetParent(&root->GetTransform(), false);
        viewport->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 600}, {0, 1});
        // Inactive while the scroll rect is added and configured, so that it first becomes active
        // with its settings and content in place.
        viewObj->SetActive(false);
        // Both branches convert to ScrollRect*, so the rest of the set-up is the same for either
        // kind.
        scroll = reScroll ? viewObj->Add<ReScrollRect>() : viewObj->Add<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        // With inertia or a bounded movement type the scroll rect could move the content itself,
        // and the frames would no longer follow the fixed steps.
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        content = SceneObject::Create("Content")->Add<RectTransform>();
        content->SetParent(viewport, false);
        // Anchored and pivoted at the top left, so a growing y lifts the content and brings later
        // rows into view.
        content->SetPlacement({0, 1}, {0, 1}, {0, 0}, {200, 0}, {0, 1});
        scroll->content.Reset(content);
        viewObj->SetActive(true);
    }
    ~View() { testing_support::ResetShellState(); }
    // The template hangs under the view and not under the content, so it is never part of the
    // child count that Scroll returns. It stays inactive, as it serves only to be copied.
    SceneObject* Template(const char* name, float height) {
        SceneObject* o = SceneObject::Create(name);
        o->Add<RectTransform>()->SetPlacement({0, 1}, {0, 1}, {0, 0}, {200, height}, {0, 1});
        o->GetTransform().SetParent(&viewObj->GetTransform(), false);
        o->SetActive(false);
        return o;
    }
    // 600 frames of a steady scroll of `step` units a frame from the top; the objects under the
    // content afterwards. The allocations of those frames add to `allocations`.
    int Scroll(TestRuntime& rt, float step) {
        // The jump back to the top gets a frame of its own before the counter is read, so its
        // allocations are left out, though its time still counts towards the iteration.
        content->SetAnchoredPosition({0, 0});
        rt.Frame();
        const uint64_t before = g_allocations.load();
        for (int f = 0; f < kFrames; ++f) {
            content->SetAnchoredPosition({0, step * static_cast<float>(f + 1)});
            rt.Frame(1.0f / 60.0f);
        }
        allocations += g_allocations.load() - before;
        // The sign that recycling works: this number should depend on the view's height and not on
        // the number of records.
        return content->ChildCount();
    }
    // Allocations per scrolling frame over the benchmark's iterations.
    double AllocationsPerFrame(const benchmark::State& state) const {
        // Valid only once the loop has ended, with one Scroll call per iteration, since the total
        // is kept over all calls.
        return double(allocations) / (double(state.iterations()) * kFrames);
    }
    uint64_t allocations = 0;
    SceneObject* viewObj = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// The equal-cell list: rows 50 high, 20 units a frame (240 rows go past).
void BM_EqualCells(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // Declared before the view, so it is destroyed after it: ~View resets the shell state while
    // the runtime still exists.
    TestRuntime rt;
    View v;
    auto* list = v.viewObj->Add<UIWarpContent>();
    list->arrangement = UIWarpContent::Arrangement::Vertical;
    list->cellWidth = 200;
    list->cellHeight = 50;
    // The view shows 600 / 50 = 12 whole rows, or parts of 13 when it stands between rows, which
    // leaves one to spare.
    list->viewCount = 14;
    list->scrollRect.Reset(v.scroll);
    list->content.Reset(v.content);
    list->goItemPrefab.Reset(v.Template("Cell", 50));
    int filled = 0;
    // The callback only counts, so the time is that of the list itself and not of filling cells.
    list->onInitializeItem = [&](SceneObject*, int32_t) { ++filled; };
    list->Init(static_cast<int32_t>(state.range(0)));
    int objects = 0;
    for (auto _ : state)
        objects = v.Scroll(rt, 20);
    state.counters["frames"] = kFrames;
    state.counters["cellObjects"] = objects;
    state.counters["allocs/frame"] = v.AllocationsPerFrame(state);
}
BENCHMARK(BM_EqualCells)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepeats);

// The grouped list: groups of 10 items (30 high) under 40-high headers, every other group open.
void BM_Groups(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    TestRuntime rt;
    View v;
    auto* list = v.viewObj->Add<UIGroupWarpContent>();
    list->headerHeight = 40;
    list->cellHeight = 30;
    list->viewPixel = 600;
    list->scrollRect.Reset(v.scroll);
    list->content.Reset(v.content);
    list->goItemPrefab.Reset(v.Template("Item", 30));
    list->goHeaderPrefab.Reset(v.Template("Header", 40));
    // The argument counts items, not groups. The smallest run has 100 groups: 100 * 40 for headers
    // plus 50 * 10 * 30 for open items is 19,000 units, more than the 12,000 scrolled, so the list
    // does not run out.
    const int32_t groups = static_cast<int32_t>(state.range(0)) / 10;
    list->Init(std::vector<int32_t>(static_cast<size_t>(groups), 10));
    for (int32_t g = 0; g < groups; g += 2)
        list->SetGroupOpen(g, true);
    list->RefreshAll();
    int objects = 0;
    for (auto _ : state)
        objects = v.Scroll(rt, 20);
    state.counters["frames"] = kFrames;
    state.counters["rowObjects"] = objects;
    state.counters["allocs/frame"] = v.AllocationsPerFrame(state);
}
BENCHMARK(BM_Groups)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepeats);

// The variable-size list as a chat: 5,000 lines of 40 to 100 units appended one by one, then a
// scroll from the end to the top in 600 frames. Arg 1 keeps the list's cached running sums, arg 0
// walks the items as the plain algorithm does: the anchor of the same run.
void BM_ChatLines(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    TestRuntime rt;
    View v(true);
    // Switched off again while the scrollbar and the list are added, so that the list becomes
    // active with cacheOffsets and its prefab already set.
    v.viewObj->SetActive(false);
    ScrollRect* scroll = v.scroll;
    SceneObject* bar = SceneObject::Create("Bar");
    bar->Add<RectTransform>()->SetParent(&v.viewObj->GetTransform(), false);
    bar->Add<Image>();
    scroll->SetVerticalScrollbar(bar->Add<Scrollbar>());
    auto* list = v.viewObj->Add<UIDiffSizeWarpContent>();
    list->cacheOffsets = state.range(0) != 0;
    list->itemPrefab.Reset(v.Template("Line", 40));
    list->spacing = {0, 4};
    v.viewObj->SetActive(true);
    rt.Frame();
    double worst = 0;
    int worstAt = 0;
    uint64_t scrollAllocations = 0;
    for (auto _ : state) {
        // Each iteration appends from an empty list. Clearing and appending count in the
        // benchmark's time but not in the worst frame or the allocations.
        list->ClearItems();
        for (int i = 0; i < kChatLines; ++i)
            list->AddItem(i, {200, 40.0f + static_cast<float>((i * 37) % 61)});
        rt.Frame();
        const float end = list->_Content()->AnchoredPosition().y;
        const uint64_t before = g_allocations.load();
        // Starting at 1 makes the first frame move already and the last land exactly on 0. Over
        // 600 frames that is some 600 units each, about a whole view, so nearly every visible line
        // is replaced in each frame.
        for (int f = 1; f <= kFrames; ++f) {
            // The benchmark's own time covers a whole iteration and would hide a single slow
            // frame, so each frame is timed here. The worst is kept over all iterations, with its
            // number counted from 1.
            const auto t0 = std::chrono::steady_clock::now();
            list->_Content()->SetAnchoredPosition({0, end * (1.0f - static_cast<float>(f) / kFrames)});
            rt.Frame(1.0f / 60.0f);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (took > worst) {
                worst = took;
                worstAt = f;
            }
        }
        scrollAllocations += g_allocations.load() - before;
    }
    state.counters["worstFrameUs"] = worst * 1e6;
    state.counters["worstFrame"] = worstAt;
    // Of the scrolling frames only (the appending allocates by design).
    state.counters["allocs/frame"] = double(scrollAllocations) / (double(state.iterations()) * kFrames);
}
BENCHMARK(BM_ChatLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        auto& s = reporter.seconds;
        for (const char* name : {"BM_EqualCells", "BM_Groups"}) {
            const double small = s[std::string(name) + "/1000/repeats:3"];
            const double large = s[std::string(name) + "/100000/repeats:3"];
            // A benchmark left out by a filter has no time, so both must be above 0 before
            // dividing. One iteration is kFrames frames: 0.06 s over 600 frames prints as 100 us.
            if (small > 0 && large > 0)
                std::fprintf(out, "%s per frame: %.1f us over 1,000 records, %.1f us over 100,000 (%.2fx)\n",
                             name, small / kFrames * 1e6, large / kFrames * 1e6, large / small);
        }
        const double cached = s["BM_ChatLines/1/repeats:3"], plain = s["BM_ChatLines/0/repeats:3"];
        if (cached > 0 && plain > 0)
            std::fprintf(
                out,
                "chat of 5,000 lines, appended and scrolled end to end: %.1f ms cached, %.1f ms plain "
                "(%.1fx); worst frame %.0f us cached, %.0f us plain\n",
                cached * 1e3, plain * 1e3, plain / cached,
                reporter.Counter("BM_ChatLines/1/repeats:3", "worstFrameUs"),
                reporter.Counter("BM_ChatLines/0/repeats:3", "worstFrameUs"));
    });
}
