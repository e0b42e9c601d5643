#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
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

std::string Launcher(const std::string& maxVersion) {
    return R"({"id":1,"name":"local","version_min":"1.0.0","version_max":")" + maxVersion +
           R"(","games":[]})";
}

// The content of one server version: the client version, the bundles, the launcher configuration.
void WriteServerContent(const TempFolder& tmp, const std::string& folder, const std::string& version,
                        const std::set<int>& changed, uint32_t generation) {
    std::map<std::string, std::string> bundles;
    for (int i = 0; i < kBundles; ++i)
        bundles["b" + std::to_string(i) + ".bndl"] = update_test::Noise(
            60000 + 1000 * i, static_cast<uint32_t>(i) + (changed.count(i) ? generation : 0));
    update_test::WriteContent(tmp, folder, version, bundles);
    tmp.Write(folder + "/Launcher/package.json", R"([{"id":0,"packages":["com.kelvo.client"]}])");
    tmp.Write(folder + "/Launcher/package_config.json", "[]");
    tmp.Write(
        folder + "/Launcher/group.json",
        R"([{"id":1,"version":"9.9","group":"g1","channels":[{"id":360000,"urls":["https://store.invalid/app"]}]}])");
    tmp.Write(folder + "/Launcher/g1/server_list.json", Launcher(version));
    tmp.Write(folder + "/Launcher/g1/notice.json", "[]");
    tmp.Write(folder + "/Launcher/g1/debug.json", "{}");
    tmp.Write(folder + "/Launcher/g1/web_config.json", "{}");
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
