// bench-libs: resources net shell config engine
// The update's download of about 52 MB of bundles from nginx on loopback, as many small bundles
// (2,000 of 25.6 KB) and as a few large ones (50 of 1 MB), each body checked against the server
// list's size and MD5 and stored through a temporary file, fsync and a rename. Frames run at the
// client's default rate, 30 a second of wall time, and the transfers go on between them. The
// figures are the seconds of each download, the frames it took, its throughput and the ratio of
// that throughput to the curl program fetching the same files over one connection into files in
// the same run (curl leaves its files in the page cache, so the ratio to curl followed by a sync of
// its folder is given too). The goal: the small bundles within 1.5 times the large ones' time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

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

constexpr double kFramesPerSecond = 30.0;

std::string BundleName(int i) { return "b" + std::to_string(i) + ".bndl"; }

// nginx over a server folder of `count` bundles of `size` bytes.
struct Server {
    TempFolder dir;
    std::string url;
    int count;
    Server(int bundles, size_t size) : count(bundles) {
        engine::Log::SetConsoleEnabled(false);
        nlohmann::ordered_json list = nlohmann::ordered_json::object();
        std::string bytes(size, '\0');
        uint32_t x = 7;
        for (int i = 0; i < count; ++i) {
            for (char& c : bytes) {
                x = x * 1664525u + 1013904223u;
                c = static_cast<char>(x >> 24);
            }
            const std::string name = BundleName(i);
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

Server& Shared(int count, size_t size) {
    static std::map<std::pair<int, size_t>, std::unique_ptr<Server>> servers;
    auto& s = servers[{count, size}];
    if (!s) s = std::make_unique<Server>(count, size);
    return *s;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Outcome {
    bool done = false;
    double seconds = 0;  // from the start of the bundles' download to its end, seen by a frame
    int frames = 0;
};

// One full download by the update into an empty cache, at 30 frames a second of wall time.
Outcome UpdateDownload(Server& s) {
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
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));
    auto next = start;
    // One frame of the client's loop: the frame, then the rest of its 1/30 s.
    auto frame = [&] {
        rt.realTime = Seconds(clock::now() - start);
        rt.RunFrame(static_cast<float>(1.0 / kFramesPerSecond));
        next += period;
        const auto now = clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;  // a late frame does not make the next ones hurry
    };
    m->TryDownloadFileTxt(true);
    while (!m->IsFileListMd5Ok() && rt.realTime < 60)
        frame();
    m->CheckLocalPathABFileList();
    m->CheckPatchABFileDiff();
    Outcome outcome;
    const auto listed = clock::now();
    m->StartRoutine(m->DownloadPatchABFiles());
    while (!m->PatchDownloadDone() && rt.realTime < 300) {
        frame();
        ++outcome.frames;
    }
    outcome.seconds = Seconds(clock::now() - listed);
    outcome.done = m->PatchDownloadDone() && m->Verify().Records().Size() == static_cast<size_t>(s.count);
    rt.DestroyNow(&m->Owner());
    return outcome;
}

// curl over one connection, its addresses and output files in a configuration file (the command
// line would be too long for thousands of files).
void CurlDownload(Server& s) {
    std::string config;
    for (int i = 0; i < s.count; ++i) {
        const std::string name = BundleName(i);
        config += "url = \"" + s.url + "launcher/g1/assets/Android/" + name + "\"\n";
        config += "output = \"" + (s.dir / ("curl/" + name)) + "\"\n";
    }
    s.dir.Write("curl.config", config);
    testing_support::RunFirstLine("curl -s --fail -K '" + (s.dir / "curl.config") + "'");
}

// Puts what curl wrote on the disk, as the update does for every file it stores.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

// Arguments: the number of bundles and the size of each.
void BM_UpdateDownloadAt30Fps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto size = static_cast<size_t>(state.range(1));
    Server& s = Shared(count, size);
    if (s.url.empty()) {
        state.SkipWithError("nginx did not start (scripts/install-deps.sh installs nginx-light)");
        return;
    }
    using clock = std::chrono::steady_clock;
    double ours = 0;
    clock::duration curl{}, curlSync{};
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(s.dir / "cache");
        std::filesystem::remove_all(s.dir / "curl");
        std::filesystem::create_directories(s.dir / "curl");
        SyncFolder(s.dir.Path());
        const Outcome outcome = UpdateDownload(s);
        if (!outcome.done) {
            state.SkipWithError("the update's download did not finish");
            return;
        }
        auto t1 = clock::now();
        CurlDownload(s);
        auto t2 = clock::now();
        SyncFolder(s.dir / "curl");
        auto t3 = clock::now();
        ours += outcome.seconds;
        frames += outcome.frames;
        curl += t2 - t1;
        curlSync += t3 - t1;
        state.SetIterationTime(outcome.seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    const double mb = static_cast<double>(count) * static_cast<double>(size) / 1e6 * n;
    state.counters["bundles s"] = ours / n;
    state.counters["frames"] = frames / n;
    state.counters["update MB/s"] = mb / ours;
    state.counters["curl MB/s"] = mb / Seconds(curl);
    state.counters["ratio"] = Seconds(curl) / ours;
    state.counters["ratio to curl+sync"] = Seconds(curlSync) / ours;
}
// 2,000 bundles of 25.6 KB and 50 of 1 MB: the same 52.4 MB.
BENCHMARK(BM_UpdateDownloadAt30Fps)
    ->Args({2000, 1048576 / 40})
    ->Args({50, 1048576})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
