/*
 * Checks how HttpDownloader retries, pauses, times out and moves between base addresses, without
 * any network. A Host component runs the routine that Download returns; it goes as far as its
 * first wait inside StartRoutine and on from there with each frame of the TestRuntime. Time moves
 * by the frame length a test chooses, so pauses and limits can be compared to the exact second.
 * Answers come from a FakeWebTransport filled beforehand, or from a ManualTransport where the test
 * picks the moment a request ends. Most results are read back from the warnings in the captured
 * log, one for each failed attempt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/web/FakeWebTransport.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"
#include "engine/web/WebTransport.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "net/http/HttpDownloader.h"
#include "net/http/HttpUrl.h"
#include "support/TestRuntime.h"

// The file's test types and helpers, apart from its unit's other files.
namespace http_downloader_test {

// Adds nothing to Component; routines need one to run on, and they stop when its object is
// destroyed.
class Host : public engine::Component {};

// With chunkSize 0 the whole body arrives in one frame, otherwise that many bytes a frame.
engine::FakeWebResponse WithBody(std::string body, size_t chunkSize = 0) {
    engine::FakeWebResponse r;
    r.body = std::move(body);
    r.chunkSize = chunkSize;
    return r;
}
// Sends the first `after` bytes and then neither ends nor fails, so the request stays open until
// it is cancelled. With 0 not a single byte arrives.
engine::FakeWebResponse Stalled(std::string body, size_t after) {
    engine::FakeWebResponse r = WithBody(std::move(body));
    r.stall = true;
    r.stallAfter = after;
    return r;
}
// The transfer fails with this text, which the downloader passes on as its Error.
engine::FakeWebResponse Failure(std::string error) {
    engine::FakeWebResponse r;
    r.error = std::move(error);
    return r;
}

// A transport the test drives by hand: nothing arrives or ends unless the test says so.
class ManualTransport : public engine::WebTransport {
  public:
    void Start(const std::shared_ptr<engine::WebRequest>& request) override { open.push_back(request); }
    // The request comes as a reference, so its entry is found by address. Erasing it drops this
    // transport's share in the request.
    void Cancel(engine::WebRequest& request) override {
        std::erase_if(open, [&](auto& r) { return r.get() == &request; });
        ++cancelled;
    }
    void Poll() override {}
    // Ends every open request with the error. The entries stay in the list until Cancel removes
    // them, so the loop runs over an unchanged list.
    void Fail(const std::string& error) {
        for (auto& r : open)
            TransferOver(*r, error);
    }
    std::vector<std::shared_ptr<engine::WebRequest>> open;
    int cancelled = 0;
};

// Member order matters: the web service is built from the runtime and the transport, so both come
// before it and outlive it.
class HttpDownloaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The failures are provoked, so their warnings stay off the console. The switch is global,
        // hence TearDown turns it back on.
        engine::Log::SetConsoleEnabled(false);
        host = engine::SceneObject::Create("host")->Add<Host>();
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Runs frames of dt until the downloader is done (at most `limit` frames); records, for every
    // request the transport saw and every warning logged, the real time at which it happened.
    void RunToEnd(HttpDownloader& dl, float dt = 0.25f, int limit = 400) {
        // The first request goes out inside StartRoutine, before any frame, so its time is taken
        // before the loop. The default limit of 400 frames of 0.25 s is 100 s, enough for two
        // addresses that each pause 1 + 2 + 4 + 8 = 15 s.
        Record();
        for (int i = 0; i < limit && !dl.IsDone(); ++i) {
            rt.Frame(dt);
            Record();
        }
    }
    // The lengths of the time lists say how much has been recorded already. Whatever is new since
    // the last call gets the current time, so times are exact to one frame.
    void Record() {
        while (sendTimes.size() < fake->Requests().size())
            sendTimes.push_back(rt.realTime);
        while (failTimes.size() < log.Count(engine::LogLevel::Warning))
            failTimes.push_back(rt.realTime);
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (auto& e : log.Entries())
            if (e.level == engine::LogLevel::Warning) out.push_back(e.text);
        return out;
    }

    testing_support::TestRuntime rt;
    std::shared_ptr<engine::FakeWebTransport> fake = std::make_shared<engine::FakeWebTransport>();
    engine::WebService web{rt, fake};
    Host* host = nullptr;
    engine::LogCapture log;
    // Entry i belongs to the i-th request, or to the i-th warning.
    std::vector<double> sendTimes, failTimes;
};

TEST(HttpUrl, OnlyHttpAndHttpsPass) {
    // The scheme may be in any case, but it must stand at the very start and be followed by "://".
    for (const char* ok : {"http://a/b", "https://a", "HTTP://A", "HttpS://x/y?v=1"})
        EXPECT_TRUE(IsHttpOrHttpsUrl(ok)) << ok;
    for (const char* bad : {"", "http:/a", "file:///etc/passwd", "/etc/passwd", "ftp://a", "jar:file://x!/y",
                            "javascript:alert(1)", " http://a", "httpx://a"})
        EXPECT_FALSE(IsHttpOrHttpsUrl(bad)) << bad;
}

TEST_F(HttpDownloaderTest, AFirstRequestThatSucceedsNeedsNoPauseAndLogsNothing) {
    fake->Respond("http://a/Android/FileList.json", WithBody("{\"x\":1}"));
    auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a"});
    host->StartRoutine(dl->Download("/Android/FileList.json"));
    EXPECT_EQ(fake->Requests().size(), 1u) << "the first attempt starts at once";
    // Even a ready answer is delivered by a frame, not by the call that asks for it.
    EXPECT_FALSE(dl->IsDone());
    rt.Frame();
    ASSERT_TRUE(dl->IsDone());
    EXPECT_EQ(dl->Error(), "");
    ASSERT_TRUE(dl->Data());
    EXPECT_EQ(*dl->Data(), "{\"x\":1}");
    EXPECT_EQ(dl->Bytes(), dl->Data());
    EXPECT_FLOAT_EQ(dl->Progress(), 1.0f);
    // Counts entries of every level, not just warnings.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(HttpDownloaderTest, AFailingUrlIsTriedFiveTimesAtGrowingPausesThenTheNextTakesOverAtOnce) {
    fake->Respond("http://b/f", WithBody("body of b"));  // http://a/f has no answer: 404
    auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a", "http://b"});
    host->StartRoutine(dl->Download("/f"));
    RunToEnd(*dl);

    ASSERT_TRUE(dl->IsDone());
    EXPECT_EQ(dl->Error(), "");
    EXPECT_EQ(*dl->Data(), "body of b");
    std::vector<std::string> expectedUrls(5, "http://a/f");
    expectedUrls.push_back("http://b/f");
    EXPECT_EQ(fake->Requests(), expectedUrls);
    std::vector<std::string> expectedWarnings;
    for (int n = 1; n <= 5; ++n)
        expectedWarnings.push_back("[HttpDownloader]http://a/f,error:HTTP/1.1 404 Not Found,retry:" +
                                   std::to_string(n));
    EXPECT_EQ(Warnings(), expectedWarnings);
    // Each retry waits its pause after the failure before it; the next URL waits none.
    ASSERT_EQ(sendTimes.size(), 6u);
    ASSERT_EQ(failTimes.size(), 5u);
    // The pause doubles from one second. The fifth failure is followed by the other address in the
    // same frame, hence 0. A failure at 0.25 s puts the next request at 1.25 s; quarters of a
    // second are exact in binary, so the differences can be compared without a tolerance.
    const double pauses[] = {1, 2, 4, 8, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(sendTimes[i + 1] - failTimes[i], pauses[i]) << "attempt " << i + 2;
    // An address that has used up its attempts goes to the back of the queue.
    EXPECT_EQ(dl->BaseUrls(), (std::deque<std::string>{"http://b", "http://a"}));

    // The rotated queue stays: the next file is asked of b first.
    fake->Respond("http://b/g", WithBody("g"));
    // A downloader that is done can be started again; it keeps its queue and its last body.
    host->StartRoutine(dl->Download("/g"));
    EXPECT_EQ(fake->Requests().back(), "http://b/g");
    EXPECT_EQ(*dl->Data(), "body of b") << "the earlier body stays until a request succeeds";
    RunToEnd(*dl);
    EXPECT_EQ(*dl->Data(), "g");
}

TEST_F(HttpDownloaderTest, WhenEveryUrlFailsTheLastErrorStaysAndDataIsUntouched) {
    fake->Respond("http://b/f", Failure("Could not resolve host: b"));
    auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a", "http://b"});
    host->StartRoutine(dl->Download("/f"));
    RunToEnd(*dl);
    ASSERT_TRUE(dl->IsDone());
    EXPECT_EQ(fake->Requests().size(), 10u);
    // The error is that of the last address tried, not the 404 of the first.
    EXPECT_EQ(dl->Error(), "Could not resolve host: b");
    EXPECT_FALSE(dl->Data());
    EXPECT_EQ(Warnings().back(), "[HttpDownloader]http://b/f,error:Could not resolve host: b,retry:5");
    // Both addresses failed and went to the back in turn, which restores the first order: a, b
    // becomes b, a and then a, b.
    EXPECT_EQ(dl->BaseUrls(), (std::deque<std::string>{"http://a", "http://b"}));
}

TEST_F(HttpDownloaderTest, AStallTimesOutOnlyStrictlyAfterTenSecondsAndATimeScaleOfZeroDoesNotStopIt) {
    // The stall is measured in real time, so a paused game, with a scale of 0, must give the same
    // result.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Clock::SetTimeScale(scale);
        fake->Respond("http://a/big", Stalled(std::string(100, 'x'), 10));
        auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a"});
        host->StartRoutine(dl->Download("/big"));
        // The log keeps the warnings of the first pass, so each pass counts from here.
        const size_t before = Warnings().size();
        rt.Frame(0.5f);  // the first 10 bytes arrive
        EXPECT_FLOAT_EQ(dl->Progress(), 0.1f);
        // The bytes of the previous frame restarted the stall time. Twenty halves add up to
        // exactly 10, which is still allowed; the next frame makes it 10.5 and fails the request.
        rt.Frames(20, 0.5f);  // exactly 10 s without growth: not yet
        EXPECT_EQ(Warnings().size(), before);
        rt.Frame(0.5f);
        ASSERT_EQ(Warnings().size(), before + 1);
        EXPECT_EQ(Warnings().back(), "[HttpDownloader]http://a/big,error:HttpDownloader timeout,retry:1");
        EXPECT_EQ(dl->Error(), "HttpDownloader timeout");
        EXPECT_EQ(fake->Open(), 0u) << "the stalled request is aborted";
        // Stops the routine during its pause, so that it sends no retry into the next pass.
        host->StopAllRoutines();
    }
    // The scale is global and would otherwise carry over into later tests.
    engine::Clock::SetTimeScale(1.0f);
}

// Bytes that keep coming, a frame of a second each, but fewer than the rate floor: the request
// fails as stalled at the end of the first window that falls short, with what that window
// brought; one done in the frame its window closes is delivered (the floor fails no request that
// is done); a rate at the floor passes window after window.
TEST_F(HttpDownloaderTest, BytesBelowTheRateFloorFailTheRequestAsStalled) {
    const engine::RateFloor floor;
    const size_t window = floor.windowMs / 1000;
    const size_t rate = floor.bytesPerSecond;
    // The floor asks for 128 * 30 = 3840 bytes a window. At a byte a frame, 31 bytes are complete
    // in frame 31, just as the window closes, while 32 bytes are one short there and fail. At 128
    // a frame the first window brings 31 * 128 = 3968 and later ones exactly 3840, which passes.
    // At 127 the first brings 31 * 127 = 3937 and passes, but the second brings 30 * 127 = 3810
    // and fails in frame 61.
    const struct {
        size_t size;
        size_t perFrame;
        const char* error;  // of the first request, once its frames have run; "" delivered
        // The frame, counted from 1, in which the outcome must show; one frame earlier nothing may
        // have happened.
        size_t frames;
    } cases[] = {
        // The first byte opens the window in frame 1; frame 1 + window closes it.
        {window + 1, 1, "", window + 1},
        {window + 2, 1, "HttpDownloader stalled: 31 bytes in 30 s, less than 128 bytes/s", window + 1},
        {rate * 4 * window, rate, "", 4 * window},
        // The first window counts the bytes of its opening frame too: short in the second.
        {(rate - 1) * 4 * window, rate - 1,
         "HttpDownloader stalled: 3810 bytes in 30 s, less than 128 bytes/s", 2 * window + 1},
    };
    // If the default floor changes, the test stops here with a reason instead of failing on the
    // texts.
    ASSERT_EQ(window, 30u) << "the texts above are the defaults'";
    ASSERT_EQ(rate, 128u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The sizes differ, so each case has its own address and answer.
        const std::string url = "http://a/f" + std::to_string(c.size);
        fake->Respond(url, WithBody(std::string(c.size, 'x'), c.perFrame));
        auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a"});
        host->StartRoutine(dl->Download("/f" + std::to_string(c.size)));
        const size_t before = Warnings().size();
        rt.Frames(static_cast<int>(c.frames) - 1, 1.0f);
        EXPECT_FALSE(dl->IsDone());
        EXPECT_EQ(Warnings().size(), before);
        rt.Frame(1.0f);
        // An empty error text marks a case whose body must be delivered.
        if (*c.error == '\0') {
            ASSERT_TRUE(dl->IsDone());
            EXPECT_EQ(dl->Error(), "");
            EXPECT_EQ(dl->Data()->size(), c.size);
        } else {
            EXPECT_EQ(dl->Error(), c.error);
            ASSERT_EQ(Warnings().size(), before + 1);
            EXPECT_EQ(Warnings().back(), "[HttpDownloader]" + url + ",error:" + c.error + ",retry:1");
            EXPECT_EQ(fake->Open(), 0u) << "the stalled request is aborted";
        }
        host->StopAllRoutines();
    }
}

TEST_F(HttpDownloaderTest, ARequestEndingInTheFrameTheStallPassesCountsAsTimedOut) {
    struct Case {
        // After 19 frames the failure is seen in the frame that reaches 10.0 s, which is not past
        // the limit, so its own text stays. After 20 it is seen at 10.5 s, and the timeout wins
        // although the request has ended.
        int framesBeforeTheEnd;  // frames of 0.5 s before the transfer fails without a byte
        const char* error;
    } cases[] = {{19, "boom"}, {20, HttpDownloader::kTimeoutText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeTheEnd);
        // A runtime of its own for each case, with the manual transport in place of the fixture's
        // fake.
        testing_support::TestRuntime own;
        auto manual = std::make_shared<ManualTransport>();
        engine::WebService service{own, manual};
        auto* h = engine::SceneObject::Create("host")->Add<Host>();
        auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a"});
        h->StartRoutine(dl->Download("/f"));
        own.Frames(c.framesBeforeTheEnd, 0.5f);
        EXPECT_EQ(dl->Error(), "");
        // The request ends between two frames, so the downloader notices it in the next one,
        // together with the time that frame adds.
        manual->Fail("boom");
        own.Frame(0.5f);
        EXPECT_EQ(dl->Error(), c.error);
        h->StopAllRoutines();
    }
}

TEST_F(HttpDownloaderTest, AnAddressThatIsNotHttpIsGivenUpAtOnce) {
    fake->Respond("https://b/f", WithBody("ok"));
    auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"file:///etc", "https://b"});
    host->StartRoutine(dl->Download("/f"));
    RunToEnd(*dl);
    // The refused address never reaches the transport. It costs one warning instead of five, since
    // trying again could not change its scheme.
    EXPECT_EQ(fake->Requests(), std::vector<std::string>{"https://b/f"});
    EXPECT_EQ(Warnings(), std::vector<std::string>{std::string("[HttpDownloader]file:///etc/f,error:") +
                                                   HttpDownloader::kRefusedText + ",retry:1"});
    EXPECT_EQ(*dl->Data(), "ok");
}

TEST_F(HttpDownloaderTest, AStoppedRoutineAbortsItsRequestAndTheDownloaderOutlivesItsOwner) {
    // Sends nothing and stays open, so the routine is still waiting when its owner is destroyed.
    fake->Respond("http://a/f", Stalled("x", 0));
    std::weak_ptr<HttpDownloader> weak;
    {
        auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a"});
        weak = dl;
        // After this block the routine holds the last reference to the downloader.
        host->StartRoutine(dl->Download("/f"));
    }
    rt.Frames(3);
    EXPECT_FALSE(weak.expired()) << "the running routine holds the downloader";
    EXPECT_EQ(fake->Open(), 1u);
    // Destroying the object ends the routine, which cancels the request and lets go of the
    // downloader. From here on host must not be used.
    rt.DestroyNow(&host->Owner());
    EXPECT_EQ(fake->Open(), 0u);
    EXPECT_EQ(fake->Cancelled(), 1u);
    EXPECT_TRUE(weak.expired());
}

TEST_F(HttpDownloaderTest, ASecondDownloadAtTheSameTimeIsRefused) {
    fake->Respond("http://a/f", WithBody("x", 1));
    auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{"http://a"});
    host->StartRoutine(dl->Download("/f"));
    // Starts while the first request is still in flight. The refusal goes to the log as an error,
    // and the running download carries on undisturbed.
    host->StartRoutine(dl->Download("/g"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already running"));
    RunToEnd(*dl);
    EXPECT_EQ(fake->Requests(), std::vector<std::string>{"http://a/f"});
}

TEST_F(HttpDownloaderTest, NoBaseUrlEndsAtOnceWithAnError) {
    auto dl = std::make_shared<HttpDownloader>(std::vector<std::string>{});
    host->StartRoutine(dl->Download("/f"));
    // Already done when StartRoutine returns: with no address there is nothing to wait for.
    EXPECT_TRUE(dl->IsDone());
    EXPECT_EQ(dl->Error(), HttpDownloader::kNoUrlText);
}

}  // namespace http_downloader_test
