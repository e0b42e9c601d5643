#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebService.h"
#include "engine/world/SceneObject.h"
#include "net/http/HttpDownloader.h"
#include "support/TestRuntime.h"
#include "support/LoopbackHttp.h"

using namespace std::chrono_literals;

namespace {

class Host : public engine::Component {};

// A file server on a free loopback port, on its own thread for the test's lifetime:
// "/ok/<file>" serves the body, "/cut/<file>" announces 100 bytes, sends 10 and closes, any other
// path is a 404.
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
        port_ = testing_support::ListenOnLoopback(server_, thread_);
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }
    static std::string Body() {
        std::string body(64 * 1024, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>(i * 7 % 251);
        return body;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace

// Against a real HTTP stack: a body cut short and a 404 are failed attempts with the transport's
// texts, five each, and the third address delivers the whole body.
TEST(HttpDownloaderLoopback, ACutBodyAndA404AreRetriedThenTheNextAddressDelivers) {
    engine::Log::SetConsoleEnabled(false);
    LoopbackServer server;
    ASSERT_GT(server.Port(), 0);
    testing_support::TestRuntime rt;
    engine::WebService web{rt, std::make_shared<engine::CurlTransport>()};
    engine::LogCapture log;
    auto* host = engine::SceneObject::Create("host")->Add<Host>();

    auto dl = std::make_shared<HttpDownloader>(
        std::vector<std::string>{server.Url("/cut"), server.Url("/missing"), server.Url("/ok")});
    host->StartRoutine(dl->Download("/file.bin"));
    // While a request is in flight the clock stands still (so the loopback's own speed can never
    // look like a stall); between attempts it moves a second a frame through the pauses.
    for (int i = 0; i < 20000 && !dl->IsDone(); ++i) {
        if (web.InFlight() > 0) {
            rt.Frame(0.0f);
            std::this_thread::sleep_for(1ms);
        } else {
            rt.Frame(1.0f);
        }
    }
    ASSERT_TRUE(dl->IsDone());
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
