// bench-libs: resources net shell config engine
// The update's download of about 52 MB of bundles from nginx on loopback, as many small bundles
// (2,000 of 25.6 KB) and as a few large ones (50 of 1 MB), each body checked against the server
// list's size and MD5 and stored through a temporary file, a rename and a flush. Frames run at the
// client's default rate, 30 a second of wall time, and the transfers go on between them. The
// figures are the seconds of each download (its own time, from its first request to its last
// bundle on the disk and its records written: not rounded up to the frame that saw the end, which
// is "seen s"), the frames it took, its throughput and the ratio of that throughput to a plain
// libcurl updater doing the same work in the same run: ten transfers in flight on libcurl's multi
// interface, each body hashed (MD5) as it arrives and written to a temporary file, then checked
// against the list's size and MD5, closed with its write to the disk started, and renamed into
// place and flushed in batches by one more thread, one flush of the file system a batch, as the
// update batches them. The goal: the small bundles within 1.5 times the large ones' time.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchBrief.h"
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

std::string BundleName(int i) {
    return "b" + std::to_string(i) + ".bndl";
}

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
    // Each download goes into folders of its own, and the files of the rounds before are emptied,
    // not deleted, until the end: the file system passes over the inodes of files deleted in the
    // last minutes when it makes new ones, so every new file of a round after a deletion scans
    // for a free inode (thousands of small bundles far more than a few large ones).
    int round = 0;
    std::string Cache() const { return dir / ("cache" + std::to_string(round)); }
    std::string Curl() const { return dir / ("curl" + std::to_string(round)); }
    void NextRound() {
        std::error_code ec;
        for (const std::string& folder : {Cache(), Curl()})
            for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
                if (e.is_regular_file(ec)) std::filesystem::resize_file(e.path(), 0, ec);
        ++round;
        std::filesystem::create_directories(Curl());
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
    double seconds = 0;      // the download's own time (ResourceUpdateModule::PatchDownloadSeconds)
    double seenSeconds = 0;  // from its start to the frame that saw its end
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
    p.cacheRoot = s.Cache() + "/";
    p.persistentPath = s.Cache();
    p.platform = "Android";
    m->Configure(p);
    m->SetClientVersionType(ClientVersionType::DPathToServerNew);
    m->SetUrl(s.url + "launcher/g1/assets");
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));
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
    outcome.seenSeconds = Seconds(clock::now() - listed);
    outcome.seconds = m->PatchDownloadSeconds();
    outcome.done = m->PatchDownloadDone() && m->Verify().Records().Size() == static_cast<size_t>(s.count);
    rt.DestroyNow(&m->Owner());
    return outcome;
}

// The anchor's commits, batched as the update batches them: a thread takes every file closed since
// its last batch, renames each into place and makes the batch durable with one flush of the file
// system (the targets are new: nothing is flushed before its rename).
class BatchCommitter {
  public:
    explicit BatchCommitter(std::string folder) : folder_(std::move(folder)), thread_([this] { Run(); }) {}
    ~BatchCommitter() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // A file written whole and closed, to be renamed from `part` to `name`.
    void Add(std::string part, std::string name) {
        {
            std::lock_guard lock(mutex_);
            waiting_.emplace_back(std::move(part), std::move(name));
        }
        wake_.notify_all();
    }
    // Waits until `count` files are on the disk in place; empty, or what failed.
    std::string WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return committed_ >= count || !failure_.empty(); });
        return failure_;
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            auto batch = std::exchange(waiting_, {});
            lock.unlock();
            std::string failure;
            for (const auto& [part, name] : batch)
                if (std::rename(part.c_str(), name.c_str()) != 0) failure = name + ": not renamed";
            const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || ::syncfs(fd) != 0) failure = folder_ + ": not flushed";
            if (fd >= 0) ::close(fd);
            lock.lock();
            committed_ += batch.size();
            if (!failure.empty()) failure_ = failure;
            done_.notify_all();
        }
    }

    std::string folder_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::pair<std::string, std::string>> waiting_;
    size_t committed_ = 0;
    std::string failure_;
    bool stopping_ = false;
    std::thread thread_;
};

// The anchor: every bundle of the server's list through libcurl's multi interface, ten at a time on
// reused handles, each hashed while it is written to "<name>.part", then checked, closed with its
// write to the disk started, and renamed to its name in the folder "curl" and flushed in batches
// (BatchCommitter). Empty when all arrived intact and are on the disk, else what went wrong.
std::string CurlDownload(Server& s) {
    struct Wanted {
        std::string name, md5;
        size_t size = 0;
    };
    std::vector<Wanted> wanted;
    {
        std::ifstream in(s.dir / "server/Android/FileList.json");
        const nlohmann::json list = nlohmann::json::parse(in);
        for (const auto& [name, entry] : list.items())
            wanted.push_back({name, entry["MD5"].get<std::string>(), entry["size"].get<size_t>()});
    }
    struct Transfer {
        CURL* easy = curl_easy_init();
        EVP_MD_CTX* md5 = EVP_MD_CTX_new();
        const Wanted* file = nullptr;
        int fd = -1;
        size_t got = 0;
        bool writeFailed = false;
        ~Transfer() {
            if (fd >= 0) ::close(fd);
            EVP_MD_CTX_free(md5);
            curl_easy_cleanup(easy);
        }
    };
    auto onBody = [](char* data, size_t, size_t n, void* user) -> size_t {
        auto* t = static_cast<Transfer*>(user);
        EVP_DigestUpdate(t->md5, data, n);
        t->got += n;
        for (size_t done = 0; done < n;) {
            const ssize_t w = ::write(t->fd, data + done, n - done);
            if (w <= 0) {
                t->writeFailed = true;
                return 0;
            }
            done += size_t(w);
        }
        return n;
    };
    const std::string folder = s.Curl();
    BatchCommitter committer(folder);
    CURLM* multi = curl_multi_init();
    std::vector<std::unique_ptr<Transfer>> transfers;
    size_t next = 0, stored = 0;
    std::string failure;
    auto start = [&](Transfer& t) {
        t.file = &wanted[next++];
        t.got = 0;
        t.fd = ::open((folder + "/" + t.file->name + ".part").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (t.fd < 0) return false;
        EVP_DigestInit_ex(t.md5, EVP_md5(), nullptr);
        const std::string url = s.url + "launcher/g1/assets/Android/" + t.file->name;
        curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, +onBody);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(t.easy, CURLOPT_FAILONERROR, 1L);
        curl_multi_add_handle(multi, t.easy);
        return true;
    };
    // Checks a finished body and hands it to the committer; false when it is not what the list says.
    auto finish = [&](Transfer& t, CURLcode result) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(t.md5, digest, &length);
        char hex[2 * EVP_MAX_MD_SIZE + 1];
        for (unsigned int i = 0; i < length; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        const std::string part = folder + "/" + t.file->name + ".part";
        bool ok = result == CURLE_OK && !t.writeFailed && t.got == t.file->size && t.file->md5 == hex;
        ::sync_file_range(t.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ok = ::close(t.fd) == 0 && ok;
        t.fd = -1;
        if (ok) committer.Add(part, folder + "/" + t.file->name);
        if (!ok)
            failure = t.file->name + ": " +
                      (result == CURLE_OK ? "wrong size or MD5, or not stored" : curl_easy_strerror(result));
        return ok;
    };
    for (int i = 0; i < 10 && next < wanted.size(); ++i) {
        transfers.push_back(std::make_unique<Transfer>());
        if (!start(*transfers.back())) failure = "cannot create a file in " + folder;
    }
    int running = 1;
    while (failure.empty() && stored < wanted.size()) {
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            const CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, t->easy);
            if (!finish(*t, result)) break;
            ++stored;
            if (next < wanted.size() && !start(*t)) failure = "cannot create a file in " + folder;
        }
        if (failure.empty() && stored < wanted.size()) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& t : transfers)
        curl_multi_remove_handle(multi, t->easy);
    transfers.clear();
    curl_multi_cleanup(multi);
    if (failure.empty()) failure = committer.WaitFor(wanted.size());
    return failure;
}

// Puts what the folder holds on the disk, so that one download's writes do not slow the next.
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
    double ours = 0, seen = 0;
    clock::duration curl{};
    int frames = 0;
    for (auto _ : state) {
        s.NextRound();
        SyncFolder(s.dir.Path());
        const Outcome outcome = UpdateDownload(s);
        if (!outcome.done) {
            state.SkipWithError("the update's download did not finish");
            return;
        }
        auto t1 = clock::now();
        const std::string curlFailure = CurlDownload(s);
        auto t2 = clock::now();
        if (!curlFailure.empty()) {
            const std::string why = "the libcurl anchor's download failed: " + curlFailure;
            state.SkipWithError(why.c_str());
            return;
        }
        ours += outcome.seconds;
        seen += outcome.seenSeconds;
        frames += outcome.frames;
        curl += t2 - t1;
        state.SetIterationTime(outcome.seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    const double mb = static_cast<double>(count) * static_cast<double>(size) / 1e6 * n;
    state.counters["bundles s"] = ours / n;
    state.counters["seen s"] = seen / n;
    state.counters["frames"] = frames / n;
    state.counters["update MB/s"] = mb / ours;
    state.counters["curl MB/s"] = mb / Seconds(curl);
    state.counters["ratio"] = Seconds(curl) / ours;
}
// 2,000 bundles of 25.6 KB and 50 of 1 MB: the same 52.4 MB (the test build's brief run: 40 and
// 1, once).
BENCHMARK(BM_UpdateDownloadAt30Fps)
    ->Args({bench_brief::Size(2000, 40), 1048576 / 40})
    ->Args({bench_brief::Size(50, 1), 1048576})
    ->Iterations(bench_brief::Size(3, 1))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
