// bench-libs: scenes
// Scene switches through the scheduler: the frames from the request to the end of the switch and
// the time of a switch, for a scene that has to be loaded (from the temporary scene of a full
// clear, behind the loading panel) and for one already loaded (hidden and shown again); then the
// resident memory after visiting 10 distinct scenes and clearing, round after round, which should
// not grow. Scenes are documents of 400 objects read from a folder; the loading panel is a plain
// object handed over at once, so the figures are the scheduler's and the scene loads'.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <fstream>
#include <string>

#include "BenchBrief.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "scenes/scheduler/SceneSchedulerNative.h"
#include "script/ui/PanelManager.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "ui/root/UIManager.h"

namespace {

constexpr int kScenes = 10;

// 20 rooms of 20 props each, with a trigger box on every room.
std::string SceneText(int n) {
    std::string rooms;
    for (int r = 0; r < 20; ++r) {
        std::string props;
        for (int p = 0; p < 19; ++p)
            props += std::string(p ? "," : "") + R"({"name": "Prop)" + std::to_string(p) +
                     R"(", "position": [)" + std::to_string(p) + ", 0, " + std::to_string(r) + "]}";
        rooms +=
            std::string(r ? "," : "") + R"({"name": "Room)" + std::to_string(r) +
            R"(", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 3, 4]}}],
                 "children": [)" +
            props + "]}";
    }
    return R"({"format": 1, "roots": [{"name": "Scene)" + std::to_string(n) + R"(Root", "children": [)" +
           rooms + "]}]}";
}

class Panels : public ClientFramework::PanelManager::PanelStandIn {
  public:
    void CreatePanel(const std::string& path, bool, std::function<void(engine::SceneObject*)> done) override {
        engine::SceneObject* panel = engine::SceneObject::Create(path);
        engine::Runtime::Current().KeepAcrossScenes(*panel);
        done(panel);
    }
    void ClosePanelUI(engine::SceneObject* panel, bool) override {
        engine::Runtime::Current().DestroyNow(panel);
    }
};

// A runtime with the scene folder, the UI root and the scheduler.
struct World {
    World() {
        engine::Log::SetConsoleEnabled(false);
        for (int n = 1; n <= kScenes; ++n)
            folder.Write("scenes/Scene" + std::to_string(n) + ".json", SceneText(n));
        scenes.AddSource(std::make_shared<engine::FolderSceneSource>(folder / "scenes"));
        ClientFramework::PanelManager::SetStandInForTesting(std::make_shared<Panels>());
        UIManager::GetInst();
        engine::SceneObject* app = engine::SceneObject::Create("GameManager");
        runtime.KeepAcrossScenes(*app);
        app->Add<SceneSchedulerNative>();
        SceneSchedulerNative::gcMode = SceneSchedulerGCMode::REQUEST_ONLY;
        Register();
    }
    ~World() { ClientFramework::PanelManager::SetStandInForTesting(nullptr); }
    void Register() {
        for (int n = 1; n <= kScenes; ++n) {
            SceneSchedulerNative::AddScene(n, "Scene" + std::to_string(n));
            SceneSchedulerNative::SetMainScene(n, "Scene" + std::to_string(n));
        }
    }
    // Frames from the request to the end of the switch (0: over before Goto returned).
    int Switch(int alias) {
        SceneSchedulerNative::Goto(alias, nullptr, nullptr, nullptr, 0);
        int frames = 0;
        while (SceneSchedulerNative::IsBusy() && frames < 1000) {
            runtime.Frame();
            ++frames;
        }
        return frames;
    }
    testing_support::TestRuntime runtime;
    engine::SceneManager scenes{runtime};
    TempFolder folder;
};

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_SwitchUncached(benchmark::State& state) {
    World world;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneSchedulerNative::ClearScene();
        world.Register();
        world.runtime.Frame();
        state.ResumeTiming();
        frames = world.Switch(1 + static_cast<int>(state.iterations() % kScenes));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SwitchUncached)->Unit(benchmark::kMicrosecond);

void BM_SwitchCached(benchmark::State& state) {
    World world;
    world.Switch(1);
    world.Switch(2);
    int frames = 0;
    int alias = 1;
    for (auto _ : state) {
        frames = world.Switch(alias);
        alias = 3 - alias;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SwitchCached)->Unit(benchmark::kMicrosecond);

// Each iteration: every one of the 10 scenes visited, then a full clear. The counters give the
// resident memory before the first round, after the first round and after the last.
void BM_VisitTenScenesAndClear(benchmark::State& state) {
    World world;
    world.runtime.Frames(2);
    const long before = ResidentKb();
    long afterFirst = 0;
    long peak = 0;
    for (auto _ : state) {
        for (int n = 1; n <= kScenes; ++n)
            world.Switch(n);
        peak = std::max(peak, ResidentKb());
        SceneSchedulerNative::ClearScene();
        world.Register();
        world.runtime.Frames(2);
        if (!afterFirst) afterFirst = ResidentKb();
    }
    state.counters["rss_before_kb"] = static_cast<double>(before);
    state.counters["rss_peak_kb"] = static_cast<double>(peak);
    state.counters["rss_after_first_kb"] = static_cast<double>(afterFirst);
    state.counters["rss_after_last_kb"] = static_cast<double>(ResidentKb());
    state.counters["objects_left"] = static_cast<double>(world.runtime.ObjectCount());
}
BENCHMARK(BM_VisitTenScenesAndClear)->Unit(benchmark::kMillisecond)->Iterations(bench_brief::Size(20, 1));

}  // namespace

BENCHMARK_MAIN();
