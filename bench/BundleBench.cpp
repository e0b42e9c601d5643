// bench-libs: engine
// Opening bundles of 1,000 and 50,000 small assets beside libzip's own open of the same archive
// (without the consistency check: the anchor), and loading one asset from a bundle of 1,000.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <map>

#include "BenchBrief.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "support/BenchAnchor.h"
#include "support/TempFolder.h"

namespace {

struct Fixture {
    TempFolder dir;
    std::map<int, std::string> paths;  // by asset count

    const std::string& Path(int assets) {
        auto it = paths.find(assets);
        if (it != paths.end()) return it->second;
        engine::Log::SetConsoleEnabled(false);
        engine::BundleWriter w("bench" + std::to_string(assets) + ".vbdl");
        for (int i = 0; i < assets; ++i)
            w.AddText("asset_" + std::to_string(i) + ".bytes", "small asset number " + std::to_string(i));
        std::string path = dir / ("bench" + std::to_string(assets) + ".vbdl");
        engine::files::WriteAtomic(path, *w.Build());
        return paths[assets] = path;
    }
};

// The larger bundle's count of assets.
const int kLarge = bench_brief::Size(50000, 2000);

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_OpenBundle(benchmark::State& state) {
    const std::string& path = Shared().Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::AssetBundle* b = engine::AssetBundle::OpenFile(path);
        benchmark::DoNotOptimize(b);
        if (!b)
            state.SkipWithError("the bundle did not open");
        else
            b->Unload(true);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenBundle)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

// The anchor: libzip opening the same file, as a reader that checks CRCs on read would.
void BM_LibzipOpen(benchmark::State& state) {
    const std::string& path = Shared().Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int code = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &code);
        benchmark::DoNotOptimize(z);
        if (!z)
            state.SkipWithError("libzip did not open the archive");
        else
            zip_discard(z);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LibzipOpen)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

void BM_OpenAndLoadOneAsset(benchmark::State& state) {
    const std::string& path = Shared().Path(1000);
    for (auto _ : state) {
        engine::AssetBundle* b = engine::AssetBundle::OpenFile(path);
        auto a = b->LoadAsset("asset_517.bytes");
        benchmark::DoNotOptimize(a);
        b->Unload(true);
    }
}
BENCHMARK(BM_OpenAndLoadOneAsset);

void BM_LoadOneAssetFromOpenBundle(benchmark::State& state) {
    engine::AssetBundle* b = engine::AssetBundle::OpenFile(Shared().Path(1000));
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

int main(int argc, char** argv) {
    return bench_anchor::Main(
        argc, argv,
        {{"BM_OpenBundle/1000", "BM_LibzipOpen/1000", false},
         {"BM_OpenBundle/" + std::to_string(kLarge), "BM_LibzipOpen/" + std::to_string(kLarge), false}});
}
