#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/Files.h"
#include "engine/text/Format.h"
#include "resources/update/UpdateBoxes.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "support/LoopbackHttp.h"
#include "support/TempFolder.h"
#include "support/TrickleBody.h"
#include "tools/packer/BundlePacker.h"

namespace update_test {

// What the file server does to one path, for a number of requests.
enum class Fault { None, Cut, WrongBody, NotFound, Stall, Slow, Trickle };

// A file server on a free loopback port serving a folder, on its own thread for the test's
// lifetime. "/.../assets/<path>" serves the folder's <path> as well (the patch address of
// every channel group). Faults are set per path and used up one request at a time; every request
// is counted by path.
class FolderServer {
  public:
    explicit FolderServer(std::string root) : root_(std::move(root)) {
        server_.Get(R"(/(.*))",
                    [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // One request a connection, so that stopping never waits for an idle kept-alive one.
        server_.set_keep_alive_max_count(1);
        server_.set_tcp_nodelay(true);  // a trickled byte goes out when it is let out
        port_ = testing_support::ListenOnLoopback(server_, thread_);
    }
    ~FolderServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        trickle.Stop();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Port() const { return port_; }

    void SetFault(const std::string& path, Fault fault, int times = 1000) {
        std::lock_guard lock(mutex_);
        faults_[path] = {fault, times};
    }
    void ClearFaults() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return requests_[path];
    }
    std::map<std::string, int> AllRequests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Lets the bodies of Fault::Trickle out a byte at a time.
    testing_support::TrickleBody trickle;

  private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::string path = req.path.substr(1);
        const size_t assets = path.find("/assets/");
        if (assets != std::string::npos) path = path.substr(assets + 8);
        Fault fault = Fault::None;
        {
            std::lock_guard lock(mutex_);
            ++requests_[path];
            auto it = faults_.find(path);
            if (it != faults_.end() && it->second.second > 0) {
                fault = it->second.first;
                --it->second.second;
            }
        }
        std::optional<std::string> bytes;
        if (auto file = engine::files::JoinInside(root_, path)) bytes = engine::files::ReadBytes(*file);
        if (!bytes || fault == Fault::NotFound) {
            res.status = 404;
            return;
        }
        auto body = std::make_shared<std::string>(std::move(*bytes));
        switch (fault) {
            case Fault::None:
            case Fault::NotFound:
                res.set_content(*body, "application/octet-stream");
                break;
            case Fault::WrongBody:
                (*body)[body->size() / 2] ^= 0x5a;
                res.set_content(*body, "application/octet-stream");
                break;
            case Fault::Cut:
                res.set_content_provider(body->size(), "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset != 0) return false;
                                             return sink.write(body->data(), body->size() / 2);
                                         });
                break;
            case Fault::Stall:
                // Half the body, then nothing until the server stops.
                res.set_content_provider(body->size(), "application/octet-stream",
                                         [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset == 0)
                                                 return sink.write(body->data(), body->size() / 2);
                                             std::unique_lock lock(mutex_);
                                             wake_.wait(lock, [this] { return stopping_; });
                                             return false;
                                         });
                break;
            case Fault::Trickle:
                trickle.Serve(res, *body);
                break;
            case Fault::Slow:
                // The whole body in small pieces with pauses between them.
                res.set_content_provider(body->size(), "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                             const size_t n = std::min<size_t>(512, body->size() - offset);
                                             return sink.write(body->data() + offset, n);
                                         });
                break;
        }
    }

    std::string root_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, std::pair<Fault, int>> faults_;
    std::map<std::string, int> requests_;
};

// Records the message boxes and presses their OK on request.
class BoxRecorder : public shell::MessageBoxPort {
  public:
    bool ShowMessageBox(const shell::MessageBoxRequest& request) override {
        shown.push_back(request.content);
        open.push_back(request);
        return true;
    }
    void CloseMessageBox() override {}
    void CloseAll() override {
        ++closedAll;
        open.clear();
    }
    // Presses OK on the oldest open box; false when none is open.
    bool PressOk() {
        if (open.empty()) return false;
        shell::MessageBoxRequest box = open.front();
        open.erase(open.begin());
        if (box.onOk) box.onOk();
        return true;
    }
    std::vector<std::string> shown;
    std::vector<shell::MessageBoxRequest> open;
    int closedAll = 0;
};

// A content folder for the packer: the client-version bundle with its version, and the given
// bundles (name -> one text asset's bytes).
inline void WriteContent(const TempFolder& tmp, const std::string& folder, const std::string& version,
                         const std::map<std::string, std::string>& bundles) {
    std::filesystem::remove_all(tmp / folder);
    tmp.Write(folder + "/lua/lua_config_client.bndl/client.json.bytes",
              R"([["id","version"],[1,")" + version + R"("]])");
    for (const auto& [name, bytes] : bundles)
        tmp.Write(folder + "/" + name + "/data.bytes", bytes);
}

// The launcher configuration of a content folder: one channel group "g1" for the package's
// channel, whose server list accepts client versions from versionMin to versionMax, with no
// notices and empty debug and web configurations.
inline void WriteLauncher(const TempFolder& tmp, const std::string& folder, const std::string& versionMin,
                          const std::string& versionMax) {
    tmp.Write(folder + "/Launcher/package.json", R"([{"id":0,"packages":["com.kelvo.client"]}])");
    tmp.Write(folder + "/Launcher/package_config.json", "[]");
    tmp.Write(
        folder + "/Launcher/group.json",
        R"([{"id":1,"version":"9.9","group":"g1","channels":[{"id":360000,"urls":["https://store.invalid/app"]}]}])");
    tmp.Write(folder + "/Launcher/g1/server_list.json", R"({"id":1,"name":"local","version_min":")" +
                                                            versionMin + R"(","version_max":")" + versionMax +
                                                            R"(","games":[]})");
    tmp.Write(folder + "/Launcher/g1/notice.json", "[]");
    tmp.Write(folder + "/Launcher/g1/debug.json", "{}");
    tmp.Write(folder + "/Launcher/g1/web_config.json", "{}");
}

// With a signing key (a file), the file list and the launcher files are signed and the package
// carries the public key.
inline bool Pack(const TempFolder& tmp, const std::string& content, const std::string& output,
                 const std::string& signingKey = "") {
    engine::PackOptions options;
    options.source = tmp / content;
    options.output = tmp / output;
    options.signingKey = signingKey;
    return engine::BundlePacker::Pack(options).ok;
}

// Bytes that differ by seed and do not compress much.
inline std::string Noise(size_t size, uint32_t seed) {
    std::string s(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

// The retry box's text for a file (launcher text 105).
inline std::string Text105(const std::string& what) {
    return engine::Format(update_boxes::LauncherText(105), {what});
}

// The text asset "data.bytes" of a bundle file (as WriteContent makes them), or "" when the file
// does not open as a bundle.
inline std::string BundleData(const std::string& path) {
    engine::AssetBundle* b = engine::AssetBundle::OpenFile(path);
    if (!b) return {};
    auto asset = b->LoadAsset<engine::TextAsset>("data.bytes");
    std::string text = asset ? asset->Text() : std::string();
    b->Unload(true);
    return text;
}

}  // namespace update_test
