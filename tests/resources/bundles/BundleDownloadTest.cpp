#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "BundleFixture.h"
#include "config/localisation/LauncherTexts.h"
#include "engine/io/Files.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebService.h"
#include "net/http/HttpDownloader.h"
#include "resources/bundles/BundleDownloader.h"
#include "resources/bundles/BundleLoadManager.h"
#include "support/LoopbackHttp.h"
#include "support/TrickleBody.h"

using namespace std::chrono_literals;

namespace {

// A resource server on a free loopback port: "/Android/<name>" serves the files set, "bad" ones
// with altered bytes and "cut" ones short for their first requests, trickled ones a byte at a
// time (TrickleBody), anything else is a 404.
class LoopbackFileServer {
  public:
    LoopbackFileServer() {
        server_.Get(R"(/Android/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string name = req.matches[1];
            std::lock_guard lock(mutex_);
            auto it = files_.find(name);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            std::string body = it->second;
            if (faults_[name] > 0) {
                --faults_[name];
                if (cut_[name])
                    body.resize(body.size() / 2);
                else
                    body[body.size() / 2] ^= 0x40;
            }
            ++requests_[name];
            if (trickled_.count(name)) {
                trickle.Serve(res, body);
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
        server_.set_tcp_nodelay(true);  // a trickled byte goes out when it is let out
        port_ = testing_support::ListenOnLoopback(server_, thread_);
    }
    ~LoopbackFileServer() {
        trickle.Stop();
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& name, std::string body, int faults = 0, bool cut = false) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(body);
        faults_[name] = faults;
        cut_[name] = cut;
    }
    void SetTrickled(const std::string& name, bool trickled) {
        std::lock_guard lock(mutex_);
        if (trickled)
            trickled_.insert(name);
        else
            trickled_.erase(name);
    }
    int Requests(const std::string& name) {
        std::lock_guard lock(mutex_);
        return requests_[name];
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }

    testing_support::TrickleBody trickle;

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::set<std::string> trickled_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> faults_;
    std::map<std::string, bool> cut_;
    std::map<std::string, int> requests_;
};

class BundleDownloadTest : public BundleFixture {
  protected:
    void SetUp() override {
        BundleFixture::SetUp();
        ASSERT_GT(server.Port(), 0);
        AssetBundleModule::SetSourceAssetBundleURL(server.Url());
    }
    // Serves a bundle and lists it in the server's file list with its size and MD5.
    std::string Publish(const std::string& name, int faults = 0, bool cut = false) {
        std::string bytes = Bundle(name);
        server.Serve(name, bytes, faults, cut);
        AssetBundleMD5 record{name, static_cast<int64_t>(bytes.size()), "", engine::Md5Hex(bytes)};
        list.Set(name, record);
        services->SetServerABFileList(list);
        return bytes;
    }
    // Frames until the condition holds: still while a request is in flight unless mayAdvance lets
    // a second pass, a second a frame otherwise (the downloader's pauses between attempts).
    bool RunUntil(const std::function<bool()>& done, int limit = 4000,
                  const std::function<bool()>& mayAdvance = nullptr) {
        for (int i = 0; i < limit && !done(); ++i) {
            if (web.InFlight() > 0) {
                rt.Frame(mayAdvance && mayAdvance() ? 1.0f : 0.0f);
                std::this_thread::sleep_for(1ms);
            } else {
                rt.Frame(1.0f);
            }
        }
        return done();
    }

    LoopbackFileServer server;
    engine::WebService web{rt, std::make_shared<engine::CurlTransport>()};
    ABFileList list;
};

TEST_F(BundleDownloadTest, SourceAddressForms) {
    struct Case {
        const char* address;
        const char* url;
    };
    for (const Case& c :
         {Case{"/data/res", "file:///data/res/Android/"}, Case{"http://h/x/", "http://h/x/Android/"},
          Case{"http://h", "http://h/Android/"}}) {
        AssetBundleModule::SetSourceAssetBundleURL(c.address);
        EXPECT_EQ(AssetBundleModule::BaseDownloadingURL(), c.url) << c.address;
    }
}

// Without a resource update the source is the package's own folder: the manifest bundle is opened
// where it lies, with no transfer and nothing saved (the HTTP downloader fetches only http and
// https).
TEST_F(BundleDownloadTest, ThePackagesManifestIsOpenedInPlaceWithoutATransfer) {
    BuiltInBundle("ui/a.vbdl");
    engine::BundleWriter manifest("Android");
    manifest.AddManifest(*MakeManifest());
    dir.Write("pkg/assets/Android/Android", *manifest.Build());
    server.Serve("Android", "not this one");
    AssetBundleModule::SetSourceAssetBundleURL(dir / "pkg/assets");
    services->manifest = nullptr;
    AssetBundleModule* m = AssetBundleModule::Initialize();
    ASSERT_TRUE(m);
    ASSERT_TRUE(RunUntil([&] { return m->AssetBundleManifestObject() != nullptr; }, 20));
    EXPECT_EQ(m->AssetBundleManifestObject()->AllBundles(), (std::vector<std::string>{"ui/a.vbdl"}));
    EXPECT_EQ(server.Requests("Android"), 0);
    EXPECT_FALSE(engine::files::Exists(Cached("AndroidNew")));
    EXPECT_TRUE(box->shown.empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "http"));
}

// A second request joins the running download; the body is saved whole under the download
// folder, and the name leaves the download table.
TEST_F(BundleDownloadTest, ASecondRequestJoinsTheRunningDownload) {
    const std::string bytes = Publish("ui/a.vbdl");
    AssetBundleModule& m = Start();
    EXPECT_TRUE(m.IsInDownLoadList("ui/a.vbdl"));
    EXPECT_EQ(AssetBundleModule::GetDownLoadFileInfo("ui/a.vbdl"), 0.0f);
    m.DownLoadAssetBundle("ui/a.vbdl", nullptr);
    m.DownLoadAssetBundle("ui/a.vbdl", nullptr);
    EXPECT_EQ(m.DownloadingCount(), 1u);
    EXPECT_FALSE(m.IsInDownLoadList("ui/a.vbdl"));
    EXPECT_FALSE(m.IsLoadingAB());  // downloads do not count as loading
    ASSERT_TRUE(RunUntil([&] { return m.IsInDownLoadList("ui/a.vbdl"); }));
    EXPECT_EQ(server.Requests("ui/a.vbdl"), 1);
    EXPECT_EQ(TempFolder::Read(Cached("ui/a.vbdl")), bytes);
    EXPECT_EQ(engine::files::ListFiles(dir / "data/assets/Android/ui"), (std::vector<std::string>{"a.vbdl"}));
    EXPECT_TRUE(box->shown.empty());
}

// Altered and cut bodies are rejected before anything is saved, counted as failed transfers and
// fetched again once the player confirms the retry box; only the failed ones start again.
TEST_F(BundleDownloadTest, CorruptedOrTruncatedBodiesAreRejectedAndRetried) {
    const std::string good = Publish("good.vbdl");
    const std::string bad = Publish("bad.vbdl", 1);
    const std::string cut = Publish("cut.vbdl", 1, true);
    AssetBundleModule& m = Start();
    for (const char* name : {"good.vbdl", "bad.vbdl", "cut.vbdl"})
        m.DownLoadAssetBundle(name, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !box->shown.empty(); }));
    EXPECT_TRUE(m.DownloadFailed());
    EXPECT_FALSE(box->shown.back().showCancel);
    // The box is asked for in every frame until the player confirms; nothing is saved meanwhile.
    const size_t asked = box->shown.size();
    Frames(3);
    EXPECT_EQ(box->shown.size(), asked + 3);
    EXPECT_FALSE(engine::files::Exists(Cached("bad.vbdl")));
    EXPECT_FALSE(engine::files::Exists(Cached("cut.vbdl")));

    // The player confirms every box until nothing is left to fetch (the two faulty bodies may
    // fail in one step or in two).
    int confirmed = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (m.DownloadFailed() && !box->shown.empty()) {
            box->shown.back().onOk();
            ++confirmed;
        }
        return m.DownloadingCount() == 0;
    }));
    EXPECT_GE(confirmed, 1);
    EXPECT_LE(confirmed, 2);
    EXPECT_EQ(box->closed, confirmed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BundleDownloader] bad.vbdl rejected: MD5 differs"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BundleDownloader] cut.vbdl rejected: size"));
    EXPECT_EQ(server.Requests("good.vbdl"), 1);
    EXPECT_EQ(server.Requests("bad.vbdl"), 2);
    EXPECT_EQ(server.Requests("cut.vbdl"), 2);
    EXPECT_EQ(TempFolder::Read(Cached("good.vbdl")), good);
    EXPECT_EQ(TempFolder::Read(Cached("bad.vbdl")), bad);
    EXPECT_EQ(TempFolder::Read(Cached("cut.vbdl")), cut);
}

// A server that lets a bundle out a byte a second: each of the downloader's requests fails as
// stalled once a window has brought less than the rate floor, with a warning that names the
// bundle's URL; nothing is saved and the retry box asks. Once the server delivers, the player's
// retry stores the whole bundle.
TEST_F(BundleDownloadTest, ATrickledBundleFailsAsStalledAndTheRetryStoresIt) {
    const std::string bytes = Publish("slow.vbdl");
    ASSERT_GT(bytes.size(), engine::RateFloor().windowMs / 1000 + 1) << "longer than a window's trickle";
    server.SetTrickled("slow.vbdl", true);
    AssetBundleModule& m = Start();
    m.DownLoadAssetBundle("slow.vbdl", nullptr);
    ASSERT_TRUE(RunUntil(
        [&] { return !box->shown.empty(); }, 40000,
        [&] { return server.trickle.MayAdvance(AssetBundleModule::GetDownLoadFileInfo("slow.vbdl")); }));
    EXPECT_TRUE(m.DownloadFailed());
    EXPECT_FALSE(engine::files::Exists(Cached("slow.vbdl")));
    EXPECT_EQ(server.Requests("slow.vbdl"), HttpDownloader::kAttemptsPerUrl);
    const std::string stalled =
        "[HttpDownloader]" + server.Url() + "/Android/slow.vbdl,error:" + HttpDownloader::kStalledText + ": ";
    int warned = 0;
    for (const auto& e : log.Entries())
        warned += e.level == engine::LogLevel::Warning && e.text.rfind(stalled, 0) == 0;
    EXPECT_EQ(warned, HttpDownloader::kAttemptsPerUrl);

    server.SetTrickled("slow.vbdl", false);
    box->shown.back().onOk();
    ASSERT_TRUE(RunUntil([&] { return m.DownloadingCount() == 0; }));
    EXPECT_EQ(TempFolder::Read(Cached("slow.vbdl")), bytes);
}

// An error raised while a download is saved fails that download (not the one before it in the
// walk); a bundle name that would leave the download folder is refused without a transfer.
TEST_F(BundleDownloadTest, ARaisingSaveFailsItsDownloadAndTraversalNamesAreRefused) {
    Publish("a.vbdl");
    Publish("b.vbdl");
    services->throwFor = "b.vbdl";
    AssetBundleModule& m = Start();
    m.DownLoadAssetBundle("a.vbdl", nullptr);
    m.DownLoadAssetBundle("b.vbdl", nullptr);
    ASSERT_TRUE(RunUntil([&] { return m.DownloadFailed(); }));
    EXPECT_FALSE(m.IsInDownLoadList("b.vbdl"));  // failed: kept for the retry
    EXPECT_FALSE(engine::files::Exists(Cached("b.vbdl")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full"));
    services->throwFor.clear();
    ASSERT_TRUE(RunUntil([&] {
        if (m.DownloadFailed() && !box->shown.empty()) box->shown.back().onOk();
        return m.DownloadingCount() == 0;
    }));
    EXPECT_TRUE(engine::files::Exists(Cached("a.vbdl")));
    EXPECT_TRUE(engine::files::Exists(Cached("b.vbdl")));

    for (const char* name : {"../x.vbdl", "/etc/x.vbdl", "a\\b.vbdl", "./x.vbdl", "a/../../x.vbdl"}) {
        bool called = false;
        LoadedAB* got = reinterpret_cast<LoadedAB*>(1);
        m.DownLoadAssetBundle(name, [&](LoadedAB* r) {
            called = true;
            got = r;
        });
        EXPECT_TRUE(called) << name;
        EXPECT_EQ(got, nullptr) << name;
        EXPECT_TRUE(m.IsInDownLoadList(name)) << name;
    }
}

// Without a manifest at hand, the module downloads the manifest bundle, saves it under its new
// name and opens it from the download folder.
TEST_F(BundleDownloadTest, AMissingManifestIsDownloadedAndOpened) {
    Bundle("ui/a.vbdl.cn");
    Bundle("ui/a.vbdl.en");
    engine::BundleWriter w("Android");
    w.AddManifest(*MakeManifest());
    std::string bytes = *w.Build();
    server.Serve("Android", bytes);
    list.Set("Android",
             AssetBundleMD5{"Android", static_cast<int64_t>(bytes.size()), "", engine::Md5Hex(bytes)});
    services->SetServerABFileList(list);
    AssetBundleModule* m = AssetBundleModule::Initialize();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->AssetBundleManifestObject(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return m->AssetBundleManifestObject() != nullptr; }));
    EXPECT_TRUE(engine::files::Exists(Cached("AndroidNew")));
    EXPECT_EQ(m->AssetBundleManifestObject()->BundlesWithVariant().size(), 2u);
    m->SetLanguageVariantName("en");
    EXPECT_EQ(m->RemapVariantName("ui/a.vbdl"), "ui/a.vbdl.en");
}

}  // namespace

namespace {

class Host : public engine::Component {};

// The resource update's totals for the patch progress.
class PatchServices : public FakeBundleServices {
  public:
    std::vector<std::string> patches;
    int64_t total = 0;
    std::vector<std::string> texts;
    std::vector<std::string> verified;
    std::vector<std::string> PatchABFileDiffList() override { return patches; }
    int64_t NeedDownLoadAllSize() override { return total; }
    void SetUIText(const std::string& a, const std::string& b, const std::string&) override {
        texts.push_back(a + "|" + b);
    }
    void AddToFileTxtVerify(const std::string& name) override { verified.push_back(name); }
};

class PatchDownloadTest : public BundleDownloadTest {
  protected:
    void SetUp() override {
        BundleDownloadTest::SetUp();
        patch = std::make_shared<PatchServices>();
        services = patch;
        BundleServices::Set(patch);
        BundleLoadManager::GetInst()->ResetDownload();
    }
    std::shared_ptr<PatchServices> patch;
};

// Patch bundles downloaded from the server: each finished one is verified once, the progress
// rises to exactly 1 and the shown size to the total, and the display ends with launcher text 205.
TEST_F(PatchDownloadTest, PatchBundlesDownloadAndTheProgressReachesTheTotal) {
    for (const char* name : {"p1.vbdl", "p2.vbdl", "p3.vbdl"}) {
        patch->total += static_cast<int64_t>(Publish(name).size());
        patch->patches.push_back(name);
    }
    Start();
    auto* manager = BundleLoadManager::GetInst();
    auto* host = engine::SceneObject::Create("host")->Add<Host>();
    host->StartRoutine(manager->DownloadPatchBundles());
    std::vector<float> progress;
    ASSERT_TRUE(RunUntil([&] {
        progress.push_back(BundleLoadManager::LoadedProcess());
        return manager->LoadedCount() == 3 && manager->DownloadQueueSize() == 0;
    }));
    // One more display update after the last bundle is seen finished.
    RunUntil([&] { return BundleLoadManager::LoadedProcess() >= 1.0f; }, 10);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_EQ(BundleLoadManager::LoadedProcess(), 1.0f);
    EXPECT_EQ(manager->ShownBytes(), patch->total);
    std::sort(patch->verified.begin(), patch->verified.end());  // in the order they finished
    EXPECT_EQ(patch->verified, (std::vector<std::string>{"p1.vbdl", "p2.vbdl", "p3.vbdl"}));
    ASSERT_FALSE(patch->texts.empty());
    EXPECT_EQ(patch->texts.back(), LauncherTexts::GetText(205).value_or("") + "|");
}

// With ten downloads queued the routine starts no eleventh until one has finished.
TEST_F(PatchDownloadTest, NoMoreThanTenDownloadsAreQueued) {
    for (int i = 0; i < 12; ++i)
        patch->patches.push_back("q" + std::to_string(i) + ".vbdl");
    AssetBundleModule::SetSourceAssetBundleURL("http://127.0.0.1:9/");  // nothing answers: none finishes
    AssetBundleModule& m = Start();
    auto* manager = BundleLoadManager::GetInst();
    auto* host = engine::SceneObject::Create("host")->Add<Host>();
    host->StartRoutine(manager->DownloadPatchBundles());
    Frames(5);
    EXPECT_EQ(manager->DownloadQueueSize(), 10u);
    EXPECT_EQ(m.DownloadingCount(), 10u);
    EXPECT_FALSE(m.IsInDownLoadList("q9.vbdl"));
    EXPECT_TRUE(m.IsInDownLoadList("q10.vbdl"));
    m.AssetBundleModuleReset();  // every download dropped: the step sees them finished
    Frames(3);
    EXPECT_FALSE(m.IsInDownLoadList("q10.vbdl"));
}

}  // namespace
