// bench-libs: resources
// The bundle module's frame cost with 0, 100 and 1,000 pending asset requests (goal: no
// allocation and near zero cost when idle), and adding and removing a holder of a bundle with
// 1,000 holders. Allocations per frame are counted with every allocation function (CountingNew.h);
// the comparisons are printed after the runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "BenchMedians.h"
#include "CountingNew.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleServices.h"
#include "resources/bundles/LoadedAB.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

// Measures the bundle module's update and a bundle's holder bookkeeping on a small world built
// afresh for each benchmark run. World writes a bundle to a temporary folder, installs these
// services with a one-entry manifest, starts the module and runs frames to load the bundle. The
// benchmarks then call the module or the bundle's record directly and leave their allocation
// figures in a global map. After the runs, main joins that map by benchmark name with the times
// kept by the reporter and prints both.
class BenchServices : public BundleServices {
  public:
    std::shared_ptr<engine::BundleManifest> manifest;
    std::shared_ptr<engine::BundleManifest> GetMainBundleManifest() override { return manifest; }
};

constexpr int kAssets = 1000;

// A runtime, a module and one open bundle of 1,000 small assets in a built-in folder.
struct World {
    // Declared first so that it is destroyed last: the destructor's body runs while the runtime
    // and the folder both exist, then the folder goes, then the runtime.
    testing_support::TestRuntime rt;
    TempFolder dir;
    AssetBundleModule* module = nullptr;

    World() {
        engine::Log::SetConsoleEnabled(false);
        auto& app = engine::Application::Get();
        app.streamingAssetsPath = dir / "pkg/assets";
        app.persistentDataPath = dir / "data";
        engine::BundleWriter w("bench.vbdl");
        for (int i = 0; i < kAssets; ++i)
            w.AddText("asset_" + std::to_string(i), "small asset " + std::to_string(i));
        engine::files::CreateFolders(dir / "pkg/assets/Android");
        engine::files::WriteAtomic(dir / "pkg/assets/Android/bench.vbdl", *w.Build());
        auto services = std::make_shared<BenchServices>();
        // The entry's name must equal the bundle's file name written above and the name requested
        // from the module below.
        services->manifest = std::make_shared<engine::BundleManifest>(
            std::vector<engine::BundleManifest::Entry>{{"bench.vbdl", {}, {}, "h"}});
        // The services are installed before the module starts, so the manifest is already
        // available when the bundle is requested.
        BundleServices::Set(services);
        module = AssetBundleModule::Initialize();
        module->LoadAssetBundle("bench.vbdl", AssetBundleModule::RootReference,
                                ABReleaseType::RELEASE_BY_HOLDERS, nullptr);
        // Loading advances with frames, so a few are run here. The loop stops as soon as nothing
        // is loading and after five frames at the latest.
        for (int i = 0; i < 5 && module->IsLoadingAB(); ++i)
            rt.Frame();
    }
    ~World() {
        // Teardown runs in this order so that the services are still installed while the module
        // resets and the bundles are unloaded.
        module->AssetBundleModuleReset();
        engine::AssetBundle::UnloadAll(true);
        BundleServices::Set(nullptr);
    }
    // Starts n asset requests that stay pending: their loads run in a frame's input phase, and
    // the benchmark calls the module's update without running frames.
    void Pending(int n) {
        // Each request names a different asset. n must not exceed kAssets, or the later names
        // would not exist in the bundle; the largest argument, 1000, asks for asset_0 to
        // asset_999.
        for (int i = 0; i < n; ++i)
            module->LoadBundleAsset(
                "bench.vbdl", "asset_" + std::to_string(i), ABReleaseType::RELEASE_BY_HOLDERS,
                [](std::shared_ptr<engine::Asset>) {}, "", std::nullopt, true);
    }
};

// Keyed by the benchmark's reported name, such as BM_ModuleFrame/100. The library may call a
// benchmark several times with different iteration counts, and the last call's figure replaces the
// earlier ones.
std::map<std::string, double> g_allocationsPerOp;

void BM_ModuleFrame(benchmark::State& state) {
    World world;
    world.Pending(static_cast<int>(state.range(0)));
    // Confirms that the module really holds the requested number before anything is timed, as the
    // figure would otherwise describe a different load.
    if (static_cast<int64_t>(world.module->AssetRequestCount()) != state.range(0))
        state.SkipWithError("the requests are not pending");
    // Read after the setup, so building the world and its requests is not counted.
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        world.module->OnUpdate();
    // The right side of an assignment is evaluated first, so the allocations for this key and its
    // map entry stay out of the count. 50 allocations over 1,000 iterations would give 0.05.
    g_allocationsPerOp[std::string("BM_ModuleFrame/") + std::to_string(state.range(0))] =
        double(g_allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_ModuleFrame)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kNanosecond);

void BM_HolderAddRemove(benchmark::State& state) {
    World world;
    LoadedAB* record = world.module->FindLoaded("bench.vbdl");
    for (int i = 0; i < state.range(0); ++i)
        record->AddDependenciesBy("holder_" + std::to_string(i));
    // Built before the counter is read, so its own storage is not counted. The name matches none
    // of the numbered holders, so the pair below adds and removes a holder of its own.
    const std::string holder = "holder_new";
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        record->AddDependenciesBy(holder);
        record->RemoveDependecciesBy(holder);
    }
    g_allocationsPerOp[std::string("BM_HolderAddRemove/") + std::to_string(state.range(0))] =
        double(g_allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_HolderAddRemove)->Arg(1)->Arg(1000)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_report::Main<MedianTimes>(argc, argv, [&](MedianTimes& reporter, std::FILE* out) {
        std::fprintf(
            out,
            "\nBundle module frame (ns per frame; allocations per frame; goal: none and near zero idle):\n");
        // These numbers must follow the Arg values registered above. Fixing the repetitions or
        // iterations at registration would add a suffix to the reported name, and the lookup would
        // then miss it.
        for (int n : {0, 100, 1000}) {
            const std::string name = "BM_ModuleFrame/" + std::to_string(n);
            // A benchmark left out by a filter has no entry, and its row is skipped; indexing the
            // map without this check would insert a zero and print it.
            if (!reporter.seconds.count(name)) continue;
            std::fprintf(out, "  %4d pending: %10.1f ns  %6.2f allocations\n", n,
                         reporter.seconds[name] * 1e9, g_allocationsPerOp[name]);
        }
        std::fprintf(out, "Holder add + remove (ns per pair; allocations per pair):\n");
        for (int n : {1, 1000}) {
            const std::string name = "BM_HolderAddRemove/" + std::to_string(n);
            if (!reporter.seconds.count(name)) continue;
            std::fprintf(out, "  %4d holders: %10.1f ns  %6.2f allocations\n", n,
                         reporter.seconds[name] * 1e9, g_allocationsPerOp[name]);
        }
        // The ratio needs both runs. 50 ns with one holder and 60 ns with 1,000 would print 1.2x;
        // a value near 1 means the cost does not grow with the number of holders.
        const std::string a = "BM_HolderAddRemove/1", b = "BM_HolderAddRemove/1000";
        if (reporter.seconds.count(a) && reporter.seconds.count(b))
            std::fprintf(out, "  1,000 holders against 1: %.1fx\n",
                         reporter.seconds[b] / reporter.seconds[a]);
    });
}
