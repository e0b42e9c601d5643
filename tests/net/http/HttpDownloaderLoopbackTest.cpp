#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"
#include "engine/world/SceneObject.h"
#include "net/http/HttpDownloader.h"
#include "support/LoopbackHttp.h"
#include "support/TestRuntime.h"
#include "support/TrickleBody.h"

using namespace std::chrono_literals;

namespace {

class Host : public engine::Component {};

// A file server on a free loopback port, on its own thread for the test's lifetime:
// "/ok/<file>" serves the body, "/cut/<file>" announces 100 bytes, sends 10 and closes,
// "/trickle/<file>" lets the body out a byte at a time (Trickle), any other path is a 404.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/ok/file.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Body(), "application/octet-stream");
        });
        server_.Get("/cut/file.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) return sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        // A body that never ends and announces no length (chunked), and one that announces 8 MiB.
        server_.Get("/endless/file.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 static const std::string block(64 * 1024, 'x');
                                                 sent_ += block.size();
                                                 return !stopping_ && sink.write(block.data(), block.size());
                                             });
        });
        server_.Get("/announced/file.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(8u << 20, "application/octet-stream",
                                     [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, 'y');
                                         const size_t n = std::min(length, block.size());
                                         sent_ += n;
                                         (void)offset;
                                         return !stopping_ && sink.write(block.data(), n);
                                     });
        });
        server_.Get("/trickle/file.bin",
                    [this](const httplib::Request&, httplib::Response& res) { trickle_.Serve(res, Body()); });
        server_.set_tcp_nodelay(true);  // a byte goes out when it is let out
        port_ = testing_support::ListenOnLoopback(server_, thread_);
    }
    ~LoopbackServer() {
        stopping_ = true;
        trickle_.Stop();
        server_.stop();
        thread_.join();
    }
    // Body bytes the server has handed to its sockets.
    uint64_t Sent() const { return sent_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }
    testing_support::TrickleBody& Trickle() { return trickle_; }
    static std::string Body() {
        std::string body(64 * 1024, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>(i * 7 % 251);
        return body;
    }

  private:
    testing_support::TrickleBody trickle_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<uint64_t> sent_{0};
    std::atomic<bool> stopping_{false};
};

// Steps frames until the download ends, or until the server has sent more than `cap` bytes. While
// a request is in flight the clock stands still (so the loopback's own speed can never look like a
// stall) unless mayAdvance says a second may pass; between attempts it moves a second a frame
// through the pauses.
bool RunDownload(testing_support::TestRuntime& rt, engine::WebService& web, HttpDownloader& dl,
                 const LoopbackServer& server, uint64_t cap,
                 const std::function<bool()>& mayAdvance = nullptr) {
    for (int i = 0; i < 20000 && !dl.IsDone() && server.Sent() <= cap; ++i) {
        if (web.InFlight() > 0) {
            rt.Frame(mayAdvance && mayAdvance() ? 1.0f : 0.0f);
            std::this_thread::sleep_for(1ms);
        } else {
            rt.Frame(1.0f);
        }
    }
    return dl.IsDone();
}

// One test's world: the server, a runtime with the real web stack, the log and a host for routines.
struct LoopbackWorld {
    LoopbackServer server;
    testing_support::TestRuntime rt;
    engine::WebService web{rt, std::make_shared<engine::CurlTransport>()};
    engine::LogCapture log;
    Host* host = engine::SceneObject::Create("host")->Add<Host>();
};

}  // namespace

// Against a real HTTP stack: a body cut short and a 404 are failed attempts with the transport's
// texts, five each, and the third address delivers the whole body.
TEST(HttpDownloaderLoopback, ACutBodyAndA404AreRetriedThenTheNextAddressDelivers) {
    engine::Log::SetConsoleEnabled(false);
    LoopbackWorld w;
    auto& [server, rt, web, log, host] = w;
    ASSERT_GT(server.Port(), 0);

    auto dl = std::make_shared<HttpDownloader>(
        std::vector<std::string>{server.Url("/cut"), server.Url("/missing"), server.Url("/ok")});
    host->StartRoutine(dl->Download("/file.bin"));
    ASSERT_TRUE(RunDownload(rt, web, *dl, server, UINT64_MAX));
    EXPECT_EQ(dl->Error(), "");
    ASSERT_TRUE(dl->Data());
    EXPECT_TRUE(*dl->Data() == LoopbackServer::Body());

    std::vector<std::string> warnings;
    for (auto& e : log.Entries())
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.text);
    ASSERT_EQ(warnings.size(), 10u);
    for (int n = 0; n < 5; ++n) {
        const std::string cut = "[HttpDownloader]" + server.Url("/cut/file.bin") + ",error:";
        EXPECT_EQ(warnings[n].rfind(cut, 0), 0u) << warnings[n];
        EXPECT_GT(warnings[n].size(), cut.size() + std::string(",retry:1").size()) << "a transport text";
        EXPECT_TRUE(warnings[n].ends_with(",retry:" + std::to_string(n + 1))) << warnings[n];
        EXPECT_EQ(warnings[5 + n], "[HttpDownloader]" + server.Url("/missing/file.bin") +
                                       ",error:HTTP/1.1 404 Not Found,retry:" + std::to_string(n + 1));
    }
    EXPECT_EQ(dl->BaseUrls().front(), server.Url("/ok"));
    engine::Log::SetConsoleEnabled(true);
}

// A body never grows past its expected size, nor, without one, past the limit for bodies whose
// length nobody announces: an endless body, or one announced longer than expected, fails at once
// (each of the five attempts) instead of filling the memory while bytes keep arriving.
TEST(HttpDownloaderLoopback, AnEndlessOrOversizedBodyFailsAtItsLimit) {
    engine::Log::SetConsoleEnabled(false);
    const struct {
        const char* path;
        std::optional<uint64_t> expected;
        uint64_t unsizedLimit;
        uint64_t limit;  // in the error text
    } cases[] = {
        {"/endless", 300 * 1024, HttpDownloader::kUnsizedLimitBytes, 300 * 1024},
        {"/endless", std::nullopt, 200 * 1024, 200 * 1024},
        {"/announced", 100 * 1024, HttpDownloader::kUnsizedLimitBytes, 100 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LoopbackWorld w;
        auto& [server, rt, web, log, host] = w;
        ASSERT_GT(server.Port(), 0);
        auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{server.Url(c.path)});
        if (c.expected) dl->SetExpectedSize(*c.expected);
        dl->SetUnsizedLimit(c.unsizedLimit);
        host->StartRoutine(dl->Download("/file.bin"));
        // Without a limit the body would grow for as long as the test ran.
        ASSERT_TRUE(RunDownload(rt, web, *dl, server, 64u << 20)) << "sent " << server.Sent();
        EXPECT_EQ(dl->Error(), engine::WebRequest::TooLargeText(c.limit));
        EXPECT_FALSE(dl->Data());
        int warnings = 0;
        for (auto& e : log.Entries())
            if (e.level == engine::LogLevel::Warning) ++warnings;
        EXPECT_EQ(warnings, HttpDownloader::kAttemptsPerUrl) << "a failed request like any other";
        EXPECT_EQ(web.InFlight(), 0u);
        EXPECT_EQ(static_cast<engine::CurlTransport&>(web.Transport()).Transfers(), 0u)
            << "the transfers stopped";
        rt.DestroyNow(&host->Owner());
    }
    engine::Log::SetConsoleEnabled(true);
}

// A server that lets its body out a byte a second is not kept alive by each byte: every request
// ends as stalled once a window of its transfer has brought less than the rate floor, is retried
// like any failure and logged with its URL, and nothing of the body is kept.
TEST(HttpDownloaderLoopback, ATrickleOfAByteASecondFailsAsStalled) {
    engine::Log::SetConsoleEnabled(false);
    LoopbackWorld w;
    auto& [server, rt, web, log, host] = w;
    ASSERT_GT(server.Port(), 0);
    auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{server.Url("/trickle")});
    host->StartRoutine(dl->Download("/file.bin"));
    const double start = rt.realTime;
    ASSERT_TRUE(RunDownload(rt, web, *dl, server, UINT64_MAX,
                            [&] { return server.Trickle().MayAdvance(dl->Progress()); }));
    const engine::RateFloor floor;
    const std::string stalled = std::string(HttpDownloader::kStalledText) + ": ";
    EXPECT_EQ(dl->Error().rfind(stalled, 0), 0u) << dl->Error();
    const std::string below = "less than " + std::to_string(floor.bytesPerSecond) + " bytes/s";
    EXPECT_NE(dl->Error().find(below), std::string::npos) << dl->Error();
    EXPECT_FALSE(dl->Data());
    std::vector<std::string> warnings;
    for (auto& e : log.Entries())
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.text);
    ASSERT_EQ(warnings.size(), static_cast<size_t>(HttpDownloader::kAttemptsPerUrl));
    for (int n = 0; n < HttpDownloader::kAttemptsPerUrl; ++n) {
        const std::string failure =
            "[HttpDownloader]" + server.Url("/trickle/file.bin") + ",error:" + stalled;
        EXPECT_EQ(warnings[n].rfind(failure, 0), 0u) << warnings[n];
        EXPECT_TRUE(warnings[n].ends_with(",retry:" + std::to_string(n + 1))) << warnings[n];
    }
    // Each request ends with its first short window, well before a byte a second could fill the
    // floor's bytes: five windows and the pauses between them.
    EXPECT_LE(rt.realTime - start, 5 * (floor.windowMs / 1000.0 + 2) + 15);
    EXPECT_EQ(static_cast<engine::CurlTransport&>(web.Transport()).Transfers(), 0u);
    engine::Log::SetConsoleEnabled(true);
}
