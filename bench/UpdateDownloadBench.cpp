// bench-libs: resources net shell config engine
// The update's download of 200 MB of bundles (100 of 2 MB) from nginx on loopback, each body
// checked against the server list's size and MD5 and stored through a temporary file, fsync and a
// rename, against the curl program fetching the same files over one connection into files in the
// same run. Frames run back to back, as a headless client without a frame-rate cap does. The figure
// is the ratio of the update's throughput to curl's (the goal is 0.9 or more); curl leaves its files
// in the page cache, so the ratio to curl followed by a sync of its folder is printed too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/prefs/Prefs.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebService.h"
#include "engine/world/SceneObject.h"
#include "resources/update/ResourceUpdateModule.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

namespace {

constexpr int kBundles = 100;
constexpr size_t kBundleSize = 2u * 1024 * 1024;

struct Server {
    TempFolder dir;
    std::string url;
    Server() {
        engine::Log::SetConsoleEnabled(false);
        nlohmann::ordered_json list = nlohmann::ordered_json::object();
        std::string bytes(kBundleSize, '\0');
        uint32_t x = 7;
        for (int i = 0; i < kBundles; ++i) {
            for (char& c : bytes) {
                x = x * 1664525u + 1013904223u;
                c = static_cast<char>(x >> 24);
            }
            const std::string name = "b" + std::to_string(i) + ".bndl";
            dir.Write("server/Android/" + name, bytes);
            list[name] = {
                {"name", name}, {"size", bytes.size()}, {"assetsMD5", ""}, {"MD5", engine::Md5Hex(bytes)}};
        }
        const std::string text = list.dump(1);
        dir.Write("server/Android/FileList.json", text);
        dir.Write("server/Android/FileList.json.md5", engine::Md5Hex(text));
        dir.Write("package/assets/Android/Android", "");  // a built-in manifest
        url = testing_support::RunFirstLine(std::string(CLIENT_SOURCE_DIR) +
                                            "/scripts/resource-server.sh start '" + (dir / "server") + "' '" +
                                            (dir / "state") + "'");
    }
    ~Server() {
        testing_support::RunFirstLine(std::string(CLIENT_SOURCE_DIR) + "/scripts/resource-server.sh stop '" +
                                      (dir / "state") + "'");
    }
};

Server& Shared() {
    static Server s;
    return s;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One full download by the update into an empty cache; false when it did not finish.
bool UpdateDownload(Server& s) {
    testing_support::TestRuntime rt;
    engine::WebService web{rt, std::make_shared<engine::CurlTransport>()};
    engine::Prefs::Get().Open("");
    auto* m = engine::SceneObject::Create("ResourceUpdate")->Add<ResourceUpdateModule>();
    m->SetManualStart(true);
    UpdatePaths p;
    p.builtInFolder = s.dir / "package/assets";
    p.cacheRoot = s.dir / "cache/";
    p.persistentPath = s.dir / "cache";
    p.platform = "Android";
    m->Configure(p);
    m->SetClientVersionType(ClientVersionType::DPathToServerNew);
    m->SetUrl(s.url + "launcher/g1/assets");
    const auto start = std::chrono::steady_clock::now();
    auto frame = [&] {
        rt.realTime = Seconds(std::chrono::steady_clock::now() - start);
        rt.RunFrame(0.001f);
    };
    m->TryDownloadFileTxt(true);
    while (!m->IsFileListMd5Ok() && rt.realTime < 60)
        frame();
    m->CheckLocalPathABFileList();
    m->CheckPatchABFileDiff();
    const double listed = rt.realTime;
    m->StartRoutine(m->DownloadPatchABFiles());
    int frames = 0;
    while (!m->PatchDownloadDone() && rt.realTime < 120) {
        frame();
        ++frames;
    }
    std::fprintf(stderr, "file list %.3f s, bundles %.3f s in %d frames\n", listed, rt.realTime - listed,
                 frames);
    const bool done = m->PatchDownloadDone() && m->Verify().Records().Size() == kBundles;
    rt.DestroyNow(&m->Owner());
    return done;
}

void CurlDownload(Server& s) {
    std::string command = "curl -s --fail";
    for (int i = 0; i < kBundles; ++i) {
        const std::string name = "b" + std::to_string(i) + ".bndl";
        command +=
            " -o '" + (s.dir / ("curl/" + name)) + "' '" + s.url + "launcher/g1/assets/Android/" + name + "'";
    }
    testing_support::RunFirstLine(command);
}

// Puts what curl wrote on the disk, as the update does for every file it stores.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

void BM_BundleDownloadAgainstCurl(benchmark::State& state) {
    Server& s = Shared();
    if (s.url.empty()) {
        state.SkipWithError("nginx did not start (scripts/install-deps.sh installs nginx-light)");
        return;
    }
    using clock = std::chrono::steady_clock;
    clock::duration ours{}, curl{}, curlSync{};
    for (auto _ : state) {
        std::filesystem::remove_all(s.dir / "cache");
        std::filesystem::remove_all(s.dir / "curl");
        std::filesystem::create_directories(s.dir / "curl");
        SyncFolder(s.dir.Path());
        auto t0 = clock::now();
        if (!UpdateDownload(s)) {
            state.SkipWithError("the update's download did not finish");
            return;
        }
        auto t1 = clock::now();
        CurlDownload(s);
        auto t2 = clock::now();
        SyncFolder(s.dir / "curl");
        auto t3 = clock::now();
        ours += t1 - t0;
        curl += t2 - t1;
        curlSync += t3 - t1;
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double mb =
        static_cast<double>(kBundles * kBundleSize) / 1e6 * static_cast<double>(state.iterations());
    state.counters["update MB/s"] = mb / Seconds(ours);
    state.counters["curl MB/s"] = mb / Seconds(curl);
    state.counters["curl+sync MB/s"] = mb / Seconds(curlSync);
    state.counters["ratio"] = Seconds(curl) / Seconds(ours);
    state.counters["ratio to curl+sync"] = Seconds(curlSync) / Seconds(ours);
}
BENCHMARK(BM_BundleDownloadAgainstCurl)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
