// bench-libs: engine
// Opening a bundle of 1,000 small assets, and loading one asset from it.
#include <benchmark/benchmark.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "support/TempFolder.h"

namespace {

struct Fixture {
    TempFolder dir;
    std::string path;
    Fixture() {
        engine::Log::SetConsoleEnabled(false);
        engine::BundleWriter w("bench.vbdl");
        for (int i = 0; i < 1000; ++i)
            w.AddText("asset_" + std::to_string(i) + ".bytes", "small asset number " + std::to_string(i));
        path = dir / "bench.vbdl";
        engine::files::WriteAtomic(path, *w.Build());
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_OpenBundle(benchmark::State& state) {
    const std::string& path = Shared().path;
    for (auto _ : state) {
        engine::AssetBundle* b = engine::AssetBundle::OpenFile(path);
        benchmark::DoNotOptimize(b);
        b->Unload(true);
    }
}
BENCHMARK(BM_OpenBundle);

void BM_OpenAndLoadOneAsset(benchmark::State& state) {
    const std::string& path = Shared().path;
    for (auto _ : state) {
        engine::AssetBundle* b = engine::AssetBundle::OpenFile(path);
        auto a = b->LoadAsset("asset_517.bytes");
        benchmark::DoNotOptimize(a);
        b->Unload(true);
    }
}
BENCHMARK(BM_OpenAndLoadOneAsset);

void BM_LoadOneAssetFromOpenBundle(benchmark::State& state) {
    engine::AssetBundle* b = engine::AssetBundle::OpenFile(Shared().path);
    int i = 0;
    for (auto _ : state) {
        // A different asset each time, so the cache of loaded assets does not answer.
        auto a = b->LoadAsset("asset_" + std::to_string(i++ % 1000) + ".bytes");
        benchmark::DoNotOptimize(a);
        if (i % 1000 == 0) {
            state.PauseTiming();
            engine::AssetRegistry::UnloadUnusedNow();
            state.ResumeTiming();
        }
    }
    b->Unload(true);
}
BENCHMARK(BM_LoadOneAssetFromOpenBundle);

}  // namespace

BENCHMARK_MAIN();
