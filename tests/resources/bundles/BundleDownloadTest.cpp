#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "BundleFixture.h"
#include "engine/io/Files.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebService.h"
#include "resources/bundles/BundleDownloader.h"

using namespace std::chrono_literals;

namespace {

// A resource server on a free loopback port: "/Android/<name>" serves the files set, "bad" ones
// with altered bytes and "cut" ones short for their first requests, anything else is a 404.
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
            res.set_content(body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackFileServer() {
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& name, std::string body, int faults = 0, bool cut = false) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(body);
        faults_[name] = faults;
        cut_[name] = cut;
    }
    int Requests(const std::string& name) {
        std::lock_guard lock(mutex_);
        return requests_[name];
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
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
    // Frames until the condition holds: still while a request is in flight, a second a frame
    // otherwise (the downloader's pauses between attempts).
    bool RunUntil(const std::function<bool()>& done, int limit = 4000) {
        for (int i = 0; i < limit && !done(); ++i) {
            if (web.InFlight() > 0) {
                rt.Frame(0.0f);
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
    for (const Case& c : {Case{"/data/res", "file:///data/res/Android/"}, Case{"http://h/x/", "http://h/x/Android/"},
                          Case{"http://h", "http://h/Android/"}}) {
        AssetBundleModule::SetSourceAssetBundleURL(c.address);
        EXPECT_EQ(AssetBundleModule::BaseDownloadingURL(), c.url) << c.address;
    }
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
    EXPECT_FALSE(m.IsInDownLoadList("bad.vbdl"));  // failed downloads stay in the table
    EXPECT_FALSE(engine::files::Exists(Cached("bad.vbdl")));
    EXPECT_FALSE(engine::files::Exists(Cached("cut.vbdl")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BundleDownloader] bad.vbdl rejected: MD5 differs"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BundleDownloader] cut.vbdl rejected: size"));
    EXPECT_FALSE(box->shown.back().showCancel);

    // The box is asked for in every frame until the player confirms.
    Frames(3);
    EXPECT_GE(box->shown.size(), 3u);
    box->shown.back().onOk();
    EXPECT_EQ(box->closed, 1);
    EXPECT_FALSE(m.DownloadFailed());
    ASSERT_TRUE(RunUntil([&] { return m.DownloadingCount() == 0; }));
    EXPECT_EQ(server.Requests("good.vbdl"), 1);
    EXPECT_EQ(server.Requests("bad.vbdl"), 2);
    EXPECT_EQ(server.Requests("cut.vbdl"), 2);
    EXPECT_EQ(TempFolder::Read(Cached("good.vbdl")), good);
    EXPECT_EQ(TempFolder::Read(Cached("bad.vbdl")), bad);
    EXPECT_EQ(TempFolder::Read(Cached("cut.vbdl")), cut);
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
    Frames(1);
    EXPECT_TRUE(m.IsInDownLoadList("a.vbdl"));
    EXPECT_FALSE(m.IsInDownLoadList("b.vbdl"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full"));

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
    list.Set("Android", AssetBundleMD5{"Android", static_cast<int64_t>(bytes.size()), "", engine::Md5Hex(bytes)});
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
