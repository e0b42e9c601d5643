#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "config/json/Client.h"
#include "config/json/ServerListConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"
#include "engine/prefs/Prefs.h"
#include "resources/update/FileListFormat.h"
#include "shell/notice/NoticeConfig.h"
#include "support/LiveServer.h"
#include "support/ShellCommand.h"
#include "support/ShellState.h"
#include "support/UpdateFixture.h"

namespace files = engine::files;

namespace {

constexpr int kBundles = 16;

bool HaveNginx() {
    return !testing_support::RunFirstLine("command -v nginx || ls /usr/sbin/nginx 2>/dev/null").empty();
}

// nginx on the server folder of a pack; stopped by its pid file at the end.
class Nginx {
  public:
    Nginx(const std::string& served, const std::string& state, const std::string& rate) : state_(state) {
        url_ = testing_support::RunFirstLine(
            (rate.empty() ? std::string() : "RESOURCE_SERVER_RATE=" + rate + " ") + CLIENT_SOURCE_DIR +
            "/scripts/resource-server.sh start '" + served + "' '" + state + "'");
    }
    ~Nginx() {
        testing_support::RunFirstLine(std::string(CLIENT_SOURCE_DIR) + "/scripts/resource-server.sh stop '" +
                                      state_ + "'");
    }
    const std::string& Url() const { return url_; }
    // The bundle requests in the access log from line `from` on, by name.
    std::multiset<std::string> BundleRequests(size_t from) const {
        std::multiset<std::string> names;
        auto lines = files::ReadLines(state_ + "/access.log").value_or(std::vector<std::string>{});
        const std::string marker = "/assets/Android/";
        for (size_t i = from; i < lines.size(); ++i) {
            const size_t at = lines[i].find(marker);
            if (at == std::string::npos) continue;
            const size_t end = lines[i].find(' ', at);
            names.insert(lines[i].substr(at + marker.size(), end - at - marker.size()));
        }
        return names;
    }
    size_t LogLines() const {
        return files::ReadLines(state_ + "/access.log").value_or(std::vector<std::string>{}).size();
    }

  private:
    std::string state_;
    std::string url_;
};

// The content of one server version: the client version, the bundles, the launcher configuration.
void WriteServerContent(const TempFolder& tmp, const std::string& folder, const std::string& version,
                        const std::map<std::string, std::string>& bundles) {
    update_test::WriteContent(tmp, folder, version, bundles);
    update_test::WriteLauncher(tmp, folder, "1.0.0", version);
}

// kBundles bundles of about 60 KB; the changed ones differ by generation.
void WriteServerContent(const TempFolder& tmp, const std::string& folder, const std::string& version,
                        const std::set<int>& changed, uint32_t generation) {
    std::map<std::string, std::string> bundles;
    for (int i = 0; i < kBundles; ++i)
        bundles["b" + std::to_string(i) + ".bndl"] = update_test::Noise(
            60000 + 1000 * i, static_cast<uint32_t>(i) + (changed.count(i) ? generation : 0));
    WriteServerContent(tmp, folder, version, bundles);
}

UpdatePaths PathsIn(const TempFolder& tmp) {
    UpdatePaths p;
    p.builtInFolder = tmp / "pkg/package/assets";
    p.cacheRoot = tmp / "data/kelvoprj/";
    p.persistentPath = tmp / "data";
    p.platform = "Android";
    return p;
}

// One start of the client against the server: true when the resources ended up loaded with no box.
bool StartOnce(const TempFolder& tmp, const std::string& url) {
    testing_support::TestRuntime rt;
    engine::WebService web{rt, std::make_shared<engine::CurlTransport>()};
    auto boxes = std::make_shared<update_test::BoxRecorder>();
    shell::Port<shell::MessageBoxPort>::Set(boxes);
    engine::Prefs::Get().Open(tmp / "data/prefs.json");
    ResourceUpdateModule::ResetClassState();
    LauncherConfigLoader::ResetInstance();
    GameNoticeInfo::NoticeConfig::ResetInstance();
    LauncherConfigLoader::Instance().fileServerUrl = url + "launcher/";
    auto* m = engine::SceneObject::Create(ResourceUpdateModule::kObjectName)->Add<ResourceUpdateModule>();
    m->Configure(PathsIn(tmp));
    auto panel = std::make_shared<HeadlessUpdatePanel>(m);
    m->SetPanel(panel);
    const auto start = std::chrono::steady_clock::now();
    // Real time drives the clocks, so the downloader's stall limit holds as in the client.
    for (int frame = 0; frame < 400000; ++frame) {
        if ((panel->finished && m->isDown()) || panel->failed || !boxes->shown.empty()) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) break;
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const float dt = static_cast<float>(now - rt.realTime);
        rt.realTime = now;
        rt.RunFrame(dt);
        engine::Prefs::Get().SaveIfDirty();  // as the client's frame loop does
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    for (const std::string& box : boxes->shown)
        ADD_FAILURE() << "box: " << box;
    const bool ok = panel->finished && m->isDown() && !panel->failed;
    rt.DestroyNow(&m->Owner());
    engine::Prefs::Get().Save();
    shell::Port<shell::MessageBoxPort>::Set(nullptr);
    return ok;
}

// Every bundle of the server's list is in the cache exactly as the list records it, and so is the
// verify list's record of it.
void ExpectCacheHoldsServerList(const TempFolder& tmp) {
    auto server = FileListFormat::Load(tmp / "out/server/Android/FileList.json");
    auto verify = FileListFormat::Load(tmp / "data/kelvoprj/assets/Android/FileList_verify.json");
    ASSERT_TRUE(server && verify);
    for (const AssetBundleMD5& r : server->Records()) {
        const std::string path = tmp / ("data/kelvoprj/assets/Android/" + r.name);
        EXPECT_EQ(engine::FileMd5Hex(path).value_or("missing"), r.MD5) << r.name;
        if (r.name != "Android") {
            ASSERT_TRUE(verify->Find(r.name)) << r.name;
            EXPECT_EQ(verify->Find(r.name)->MD5, r.MD5) << r.name;
        }
    }
}

}  // namespace

// A first start downloads and checks every bundle the package lacks, even after a start killed in
// the middle of its downloads; after the content changes and is repacked, the next start fetches
// only the changed bundles.
TEST(ResourceServerIntegration, FirstStartAfterAKilledOneThenAPatchOfTheChangedBundles) {
    if (!HaveNginx()) LIVE_SERVER_MISSING() << "nginx is not installed (scripts/install-deps.sh)";
    engine::Log::SetConsoleEnabled(false);
    TempFolder tmp;
    update_test::WriteContent(tmp, "c0", "1.0.0", {});
    WriteServerContent(tmp, "c1", "1.0.1", {}, 0);
    ASSERT_TRUE(update_test::Pack(tmp, "c0", "pkg"));
    ASSERT_TRUE(update_test::Pack(tmp, "c1", "out"));

    {
        // A slow server, and a start killed once its first bundles are stored.
        Nginx slow(tmp / "out/server", tmp / "rs", "20k");
        ASSERT_FALSE(slow.Url().empty());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StartOnce(tmp, slow.Url());
            ::_exit(0);
        }
        bool stored = false;
        for (int i = 0; i < 6000 && !stored; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            stored = files::Exists(tmp / "data/kelvoprj/assets/Android/b1.bndl");
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(stored);
        EXPECT_TRUE(WIFSIGNALED(status)) << "killed in the middle of its downloads";
        // Ten downloads at once, in name order: the last one starts only once six earlier ones
        // have arrived, and the server is slow enough that a loaded machine still stores the
        // first ones (the flush of a batch waits for the disk) before it has arrived.
        EXPECT_FALSE(files::Exists(tmp / "data/kelvoprj/assets/Android/b9.bndl"))
            << "the last bundle in order";
    }

    Nginx nginx(tmp / "out/server", tmp / "rs", "");
    ASSERT_FALSE(nginx.Url().empty());
    const size_t firstStart = nginx.LogLines();
    ASSERT_TRUE(StartOnce(tmp, nginx.Url()));
    ExpectCacheHoldsServerList(tmp);
    EXPECT_EQ(
        *FileListFormat::ClientVersionOf(*files::ReadText(tmp / "data/kelvoprj/assets/Android/client.json")),
        "1.0.1");
    // Once each; the client-version bundle also for the version check.
    const auto requested = nginx.BundleRequests(firstStart);
    for (const std::string& name : requested)
        EXPECT_LE(requested.count(name), name.starts_with("lua/") ? 2u : 1u) << name;
    EXPECT_EQ(requested.count("b9.bndl"), 1u);

    const std::set<int> changed = {2, 7, 11};
    WriteServerContent(tmp, "c2", "1.0.2", changed, 100);
    ASSERT_TRUE(update_test::Pack(tmp, "c2", "out"));
    const size_t before = nginx.LogLines();
    ASSERT_TRUE(StartOnce(tmp, nginx.Url()));
    ExpectCacheHoldsServerList(tmp);
    std::set<std::string> fetched;
    for (const std::string& name : nginx.BundleRequests(before))
        if (name.ends_with(".bndl") && !name.starts_with("lua/")) fetched.insert(name);
    EXPECT_EQ(fetched, (std::set<std::string>{"b2.bndl", "b7.bndl", "b11.bndl"}));
    EXPECT_EQ(
        *FileListFormat::ClientVersionOf(*files::ReadText(tmp / "data/kelvoprj/assets/Android/client.json")),
        "1.0.2");

    engine::Prefs::Get().Open("");
    testing_support::ResetShellState();
    engine::Log::SetConsoleEnabled(true);
}

namespace {

// Starts the client in a process of its own and kills it (SIGKILL) at the `count`th event of
// `events` (inotify) in the cache platform folder: a temporary file of a store created, a file
// renamed over its target. False when the start ended by itself first.
bool StartAndKill(const TempFolder& tmp, const std::string& url, uint32_t events, int count) {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    EXPECT_GE(::inotify_add_watch(watch, (tmp / "data/kelvoprj/assets/Android").c_str(), events), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(watch);
        StartOnce(tmp, url);
        ::_exit(0);
    }
    int seen = 0;
    bool killed = false;
    int status = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    while (!killed) {
        pollfd ready{watch, POLLIN, 0};
        ::poll(&ready, 1, 100);  // the child is looked at between events
        for (ssize_t n; !killed && (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n && !killed;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                if (++seen < count) continue;
                ::kill(child, SIGKILL);
                killed = true;
            }
        }
        if (!killed && ::waitpid(child, &status, WNOHANG) == child) break;
    }
    if (killed) ::waitpid(child, &status, 0);
    ::close(watch);
    return killed;
}

}  // namespace

// A first install of many small bundles killed again and again at seeded random points of its
// downloads (while bundles are written, renamed and recorded in their batches): after every kill
// each bundle the verify list records is in the cache as the server lists it, no record is lost
// by a later start, no bundle stored whole is fetched again, and the last start completes.
TEST(ResourceServerIntegration, AFirstInstallKilledAtRandomPointsKeepsEveryRecordTrue) {
    if (!HaveNginx()) GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh)";
    engine::Log::SetConsoleEnabled(false);
    constexpr int kMany = 240;
    TempFolder tmp;
    update_test::WriteContent(tmp, "c0", "1.0.0", {});
    std::map<std::string, std::string> bundles;
    for (int i = 0; i < kMany; ++i)
        bundles["b" + std::to_string(i) + ".bndl"] =
            update_test::Noise(3000 + 37 * static_cast<size_t>(i), 500 + i);
    WriteServerContent(tmp, "c1", "1.0.1", bundles);
    ASSERT_TRUE(update_test::Pack(tmp, "c0", "pkg"));
    ASSERT_TRUE(update_test::Pack(tmp, "c1", "out"));
    const auto server = FileListFormat::Load(tmp / "out/server/Android/FileList.json");
    const auto builtIn = FileListFormat::Load(tmp / "pkg/package/assets/Android/FileList.json");
    ASSERT_TRUE(server && builtIn);
    const std::string cache = tmp / "data/kelvoprj/assets/Android/";
    ASSERT_TRUE(files::CreateFolders(cache));

    Nginx nginx(tmp / "out/server", tmp / "rs", "");
    ASSERT_FALSE(nginx.Url().empty());
    std::mt19937 random(4501);
    std::map<std::string, std::string> recorded;  // name, MD5: the server's bundles recorded so far
    std::set<std::string> whole;                  // bundles in the cache as the server lists them
    int kills = 0;
    for (int round = 0; round < 8; ++round) {
        const size_t logFrom = nginx.LogLines();
        const uint32_t events = random() % 2 ? IN_CREATE : IN_MOVED_TO;
        const int count = 1 + static_cast<int>(random() % (kMany - whole.size() + 8));
        SCOPED_TRACE("round " + std::to_string(round) + ": killed at event " + std::to_string(count) +
                     (events == IN_CREATE ? " (a file created)" : " (a file renamed)"));
        kills += StartAndKill(tmp, nginx.Url(), events, count) ? 1 : 0;

        // What the last start fetched: nothing that was whole in the cache before it.
        for (const std::string& name : nginx.BundleRequests(logFrom))
            EXPECT_FALSE(whole.count(name)) << name << " was fetched again";
        // Every record is the server's bundle and its file in the cache; none went.
        const auto verify = FileListFormat::Load(cache + "FileList_verify.json");
        const ABFileList none;
        for (const AssetBundleMD5& r : (verify ? *verify : none).Records()) {
            const AssetBundleMD5* listed = server->Find(r.name);
            const AssetBundleMD5* packaged = builtIn->Find(r.name);
            if (packaged && r.MD5 == packaged->MD5) continue;  // the package's copy, seeded
            ASSERT_TRUE(listed) << r.name;
            EXPECT_EQ(r.MD5, listed->MD5) << r.name;
            EXPECT_EQ(engine::FileMd5Hex(cache + r.name).value_or("missing"), r.MD5) << r.name;
        }
        for (const auto& [name, md5] : recorded) {
            const AssetBundleMD5* now = verify ? verify->Find(name) : nullptr;
            EXPECT_TRUE(now && now->MD5 == md5) << name << " lost its record";
        }
        if (verify) {
            for (const AssetBundleMD5& r : verify->Records())
                if (server->Find(r.name) && server->Find(r.name)->MD5 == r.MD5) recorded[r.name] = r.MD5;
        }
        for (const AssetBundleMD5& r : server->Records()) {
            if (r.name.starts_with("b") && engine::FileMd5Hex(cache + r.name).value_or("") == r.MD5)
                whole.insert(r.name);
        }
    }
    EXPECT_GE(kills, 4) << "most starts were killed in the middle of their downloads";

    const size_t lastFrom = nginx.LogLines();
    ASSERT_TRUE(StartOnce(tmp, nginx.Url()));
    ExpectCacheHoldsServerList(tmp);
    for (const std::string& name : nginx.BundleRequests(lastFrom))
        EXPECT_FALSE(whole.count(name)) << name << " was fetched again";
    // Once each, and no temporary file of a killed store is left.
    const std::string verifyText = files::ReadText(cache + "FileList_verify.json").value_or("");
    for (const AssetBundleMD5& r : server->Records()) {
        if (r.name == "Android") continue;  // the manifest has no record
        const std::string member = "\"name\": \"" + r.name + "\"";
        const size_t first = verifyText.find(member);
        EXPECT_TRUE(first != std::string::npos && verifyText.find(member, first + 1) == std::string::npos)
            << r.name;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();

    engine::Prefs::Get().Open("");
    testing_support::ResetShellState();
    engine::Log::SetConsoleEnabled(true);
}
