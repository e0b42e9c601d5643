/*
 * Runs real HTTP transfers against a server on the loopback address, first through WebRequest and
 * WebService, then on TransferThread alone. The request tests pump frames until a condition holds,
 * because outcomes reach a request while frames run. The thread tests run no frames: callbacks
 * collect outcomes under a mutex and the test waits on a condition variable or polls counters. All
 * waits are bounded, so a lost outcome fails the test instead of hanging it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/TransferThread.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"
#include "support/LoopbackHttp.h"
#include "support/RefusingPort.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// An HTTP server on a free loopback port, run on its own thread for the test's lifetime. "/stall"
// sends 10 of its 100 bytes and then holds the connection until released (at most 5 s).
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BigBody(), "application/octet-stream");
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call sends bytes 0 to 9; the next comes with
                                         // offset 10 and parks here. Returning false ends the
                                         // response 90 bytes short of its declared 100.
                                         if (offset == 0) return sink.write("0123456789", 10);
                                         std::unique_lock lock(mutex_);
                                         // The predicate also covers a release that came before
                                         // this wait began, which would otherwise last the full 5
                                         // s.
                                         released_.wait_for(lock, 5s, [this] { return release_; });
                                         return false;
                                     });
        });
        port_ = testing_support::ListenOnLoopback(server_, thread_);
    }
    ~LoopbackServer() {
        // A handler parked in "/stall" waits on released_, which stop() does not signal. Released
        // first, it returns at once and the join need not sit out its 5 s.
        Release();
        server_.stop();
        thread_.join();
    }
    void Release() {
        {
            // Setting the flag under the mutex keeps the notification from falling between a
            // handler's check of release_ and its sleep.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

    static std::string BigBody() {
        // 262144 bytes that repeat with a period of 23, so a lost or doubled piece shifts the
        // letters after it unless its length is a multiple of 23.
        std::string body(256 * 1024, '\0');
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>('a' + i % 23);
        return body;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    // Stays -1 until ListenOnLoopback has returned; SetUp demands a port above 0 before a test
    // body runs.
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class CurlTransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        ASSERT_GT(server.Port(), 0);
    }
    // Runs frames without advancing time until the condition holds: a bounded wait for the
    // loopback server.
    template <class F>
    bool PumpUntil(F done) {
        // At least 1 ms passes in each turn, so the wait gives up after 5000 turns, some 5 s or
        // more. The condition is asked once more at the end, so one met in the last turn still
        // counts.
        for (int i = 0; i < 5000 && !done(); ++i) {
            // Zero frame time keeps the stall clock still while real time passes, so the timeout
            // test alone decides when its limit is reached.
            rt.Frame(0.0f);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    std::shared_ptr<WebRequest> Fetch(const std::string& path) {
        auto request = WebRequest::Get(server.Url(path))->Send();
        EXPECT_TRUE(PumpUntil([&] { return request->IsDone(); })) << path;
        return request;
    }

    // Members are destroyed in reverse order: the service goes before the transport and runtime it
    // was built from, and the server outlives them all.
    LoopbackServer server;
    testing_support::TestRuntime rt;
    std::shared_ptr<CurlTransport> curl = std::make_shared<CurlTransport>();
    WebService web{rt, curl};
};

}  // namespace

TEST_F(CurlTransportTest, BodiesArriveWholeAfterRedirects) {
    auto hello = Fetch("/hello");
    EXPECT_TRUE(hello->Succeeded()) << hello->Error();
    EXPECT_EQ(hello->Body(), "hello world");
    EXPECT_EQ(hello->ResponseCode(), 200);
    EXPECT_EQ(hello->StatusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(hello->ContentLength(), 11);
    EXPECT_EQ(hello->Progress(), 1.0f);

    auto moved = Fetch("/moved");
    EXPECT_TRUE(moved->Succeeded()) << moved->Error();
    EXPECT_EQ(moved->Body(), "hello world");
    // The status line is that of the final answer, not of the redirect before it.
    EXPECT_EQ(moved->StatusLine(), "HTTP/1.1 200 OK");

    auto big = Fetch("/big");
    EXPECT_TRUE(big->Succeeded()) << big->Error();
    // Compared inside EXPECT_TRUE, so a mismatch does not print two bodies of 256 KB.
    EXPECT_TRUE(big->Body() == LoopbackServer::BigBody());
    EXPECT_EQ(curl->Transfers(), 0u);
}

TEST_F(CurlTransportTest, ARedirectCannotLeadOutOfHttp) {
    auto request = Fetch("/to-file");
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->Body(), "");
}

TEST_F(CurlTransportTest, AMissingFileGivesItsStatusAndStatusLine) {
    // The server has no handler for this path, so it answers 404 by itself; the status line
    // doubles as the error text.
    auto missing = Fetch("/missing");
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Error(), "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(missing->Succeeded());
}

TEST_F(CurlTransportTest, AbortStopsATransferInTheMiddle) {
    auto request = WebRequest::Get(server.Url("/stall"))->Send();
    // The server holds the transfer after 10 of 100 bytes, which makes the progress 0.1 and leaves
    // the abort a transfer that is surely unfinished.
    ASSERT_TRUE(PumpUntil([&] { return request->DownloadedBytes() == 10; }));
    EXPECT_FLOAT_EQ(request->Progress(), 0.1f);
    EXPECT_EQ(request->ContentLength(), 100);
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(curl->Transfers(), 0u);
    // Frames after the abort must not bring the request further data or change its count.
    rt.Frames(3, 0.0f);
    EXPECT_EQ(request->DownloadedBytes(), 10u);
}

TEST_F(CurlTransportTest, AStalledTransferTimesOutPastItsLimit) {
    auto request = WebRequest::Get(server.Url("/stall"));
    request->SetStallTimeout(10);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->DownloadedBytes() == 10; }));
    // The pumping above added no time, so this frame brings the stall to exactly 10 s, which is
    // still allowed; the next makes it 10.5 s.
    rt.Frame(10.0f);
    EXPECT_FALSE(request->IsDone());
    rt.Frame(0.5f);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->TimedOut());
    EXPECT_EQ(request->Error(), "Request timed out: no data for 10 s");
    EXPECT_EQ(curl->Transfers(), 0u);
}

TEST_F(CurlTransportTest, ARefusedConnectionGivesTheTransportsText) {
    RefusingPort refusing;
    const int port = refusing.Port();
    ASSERT_NE(port, 0);
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x")->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    // No HTTP answer ever came, so the code stays 0. The port number is looked for instead of the
    // whole text, whose wording is the transport's.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find(std::to_string(port)), std::string::npos) << request->Error();
}

namespace {

TransferSpec Spec(const std::string& url) {
    TransferSpec spec;
    spec.url = url;
    return spec;
}

// Waits for the transfer thread's callbacks without running frames: a bounded wait on a condition.
struct Outcomes {
    // Guards both vectors. Entry i of ended and entry i of threads come from the same callback.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<TransferOutcome> ended;
    std::vector<std::thread::id> threads;

    // The callback keeps a pointer to this object, which must therefore outlive the transfers it
    // is given to.
    TransferThread::Done Collect() {
        return [this](TransferOutcome outcome) {
            std::lock_guard lock(mutex);
            ended.push_back(std::move(outcome));
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        };
    }
    // Counts all outcomes since construction, not new ones: a second wait in the same test asks
    // for 2, not 1. Returns false when 20 s pass first.
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 20s, [&] { return ended.size() >= count; });
    }
};

}  // namespace

// The transfer thread finishes transfers with no frame running, on its own thread, and a transfer
// started from a finished one's callback runs at once: twenty in a chain need no frame at all.
// The chain counts as one transfer under way throughout: an ended transfer counts until its
// outcome is handed over, and passes its count to the one the outcome starts, so a watcher never
// sees none under way while an outcome is still to come, nor two.
TEST_F(CurlTransportTest, TransfersEndAndChainOnTheTransferThreadWithoutFrames) {
    TransferThread thread;
    Outcomes outcomes;
    std::atomic<int> left{20};
    std::vector<size_t> countsInCallback, countsAfterStart;
    TransferThread::Done chain;
    // The chain passes itself on by reference, so it is declared before it is assigned. With left
    // at 20, the first 19 callbacks each start another transfer and the last starts none: 20
    // outcomes, 19 starts.
    chain = [&](TransferOutcome outcome) {
        countsInCallback.push_back(thread.Background());
        if (left > 1) {
            thread.Start(Spec(server.Url("/big")), nullptr, chain);
            countsAfterStart.push_back(thread.Background());
        }
        --left;
        // Collected last, after the count vectors are written. The mutex in Collect and WaitFor
        // then makes them complete and visible to the test once 20 outcomes are in.
        outcomes.Collect()(std::move(outcome));
    };
    // Only the first transfer reports here, so the totals below are those of one body, not of
    // twenty.
    auto progress = std::make_shared<TransferProgress>();
    const uint64_t first = thread.Start(Spec(server.Url("/big")), progress, chain);
    ASSERT_TRUE(outcomes.WaitFor(20));
    std::lock_guard lock(outcomes.mutex);
    EXPECT_EQ(outcomes.ended.front().id, first);
    for (size_t i = 0; i < outcomes.ended.size(); ++i) {
        const TransferOutcome& o = outcomes.ended[i];
        EXPECT_EQ(o.error, "") << i;
        EXPECT_EQ(o.code, 200);
        EXPECT_EQ(o.statusLine, "HTTP/1.1 200 OK");
        EXPECT_TRUE(o.body == LoopbackServer::BigBody()) << i;
        EXPECT_NE(outcomes.threads[i], std::this_thread::get_id()) << "on the transfer thread";
    }
    EXPECT_EQ(progress->received.load(), LoopbackServer::BigBody().size());
    EXPECT_EQ(progress->contentLength.load(), static_cast<int64_t>(LoopbackServer::BigBody().size()));
    EXPECT_EQ(countsInCallback, std::vector<size_t>(20, 1));
    EXPECT_EQ(countsAfterStart, std::vector<size_t>(19, 1));
    // The last callback signals its outcome before it returns, so its transfer may still be
    // counted when WaitFor ends.
    for (int i = 0; i < 5000 && thread.Background() > 0; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(thread.Background(), 0u) << "the last outcome handed over";
}

// A body past its limit stops at the limit with the limit text; a cancelled transfer ends without
// its callback and leaves the count of running transfers.
TEST_F(CurlTransportTest, TheTransferThreadHoldsBodiesToTheirLimitAndForgetsCancelledTransfers) {
    TransferThread thread;
    Outcomes outcomes;
    TransferSpec small = Spec(server.Url("/big"));
    small.maxBody = 1000;
    thread.Start(small, nullptr, outcomes.Collect());
    ASSERT_TRUE(outcomes.WaitFor(1));
    {
        std::lock_guard lock(outcomes.mutex);
        EXPECT_TRUE(outcomes.ended[0].tooLarge);
        EXPECT_EQ(outcomes.ended[0].error, WebRequest::TooLargeText(1000));
        EXPECT_EQ(outcomes.ended[0].body, "");
    }
    // The count has to drop to 0 first, or the 1 expected after the next start could include this
    // ended transfer.
    for (int i = 0; i < 5000 && thread.Background() > 0; ++i)
        std::this_thread::sleep_for(1ms);

    auto progress = std::make_shared<TransferProgress>();
    const uint64_t stalled = thread.Start(Spec(server.Url("/stall")), progress, outcomes.Collect());
    EXPECT_EQ(thread.Background(), 1u);
    // Cancelling waits for the 10 bytes, so that it hits a transfer already receiving its body.
    for (int i = 0; i < 5000 && progress->received.load() < 10; ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(progress->received.load(), 10u);
    thread.Cancel(stalled);
    for (int i = 0; i < 5000 && thread.Background() > 0; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(thread.Background(), 0u);
    server.Release();
    thread.Start(Spec(server.Url("/hello")), nullptr, outcomes.Collect());
    // The oversized transfer gave the first outcome, so the second must be that of "/hello"; a
    // callback for the cancelled one would take its place or add a third.
    ASSERT_TRUE(outcomes.WaitFor(2));
    std::lock_guard lock(outcomes.mutex);
    ASSERT_EQ(outcomes.ended.size(), 2u) << "nothing came for the cancelled transfer";
    EXPECT_EQ(outcomes.ended[1].body, "hello world");
}
