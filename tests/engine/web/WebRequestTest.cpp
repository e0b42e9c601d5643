/*
 * Checks the life of a WebRequest from Send to its end: chunks and progress, error texts, abort,
 * stall limits, the choice of service and the built-in reads of local files. Most tests can a
 * response in FakeWebTransport, send a request through the fixture's WebService and then step
 * frames, so each frame delivers a known number of bytes at a known time. Built-in reads take
 * another path: they end inside Send, with no service or frame. Both fixtures capture the log,
 * since some refusals show up there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/web/FakeWebTransport.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"
#include "engine/world/Clock.h"
#include "engine/world/Routine.h"
#include "engine/world/SceneObject.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    testing_support::TestRuntime rt;
    std::shared_ptr<FakeWebTransport> fake = std::make_shared<FakeWebTransport>();
    // Built after the runtime and the transport it takes, and so destroyed before them. Keeping
    // the fake as a shared pointer lets the tests ask it what was requested, cancelled or left
    // open.
    WebService web{rt, fake};
    LogCapture logs;
};

// Waits for a request in a routine and notes the frame and phase it resumed in.
struct Waiter : Component {
    // Remains -1 until the awaited request has ended and the routine has gone on.
    int64_t resumedFrame = -1;
    Routine Wait(std::shared_ptr<WebRequest> request) {
        co_await WaitFor(std::move(request));
        resumedFrame = Clock::FrameCount();
    }
};

// Canned responses (designated initializers would trip the missing-initializer warning).
FakeWebResponse Body(std::string body, size_t chunkSize = 0) {
    FakeWebResponse r;
    r.body = std::move(body);
    r.chunkSize = chunkSize;
    return r;
}
FakeWebResponse Status(long status, std::string statusLine = "", std::string body = "") {
    FakeWebResponse r;
    r.status = status;
    r.statusLine = std::move(statusLine);
    r.body = std::move(body);
    return r;
}
// Stands for a transfer that got no HTTP answer, so the request's response code is 0 and its error
// is this text.
FakeWebResponse Failure(std::string error) {
    FakeWebResponse r;
    r.error = std::move(error);
    return r;
}

}  // namespace

TEST_F(WebRequestTest, BodyArrivesInChunksWithProgressAndARoutineResumesInTheFrameItCompletes) {
    // Ten bytes in chunks of 4 need three frames: 4, 8 and 10 bytes, with a progress of 0.4, 0.8
    // and 1.
    fake->Respond("http://res/a.txt", Body("0123456789", 4));
    auto request = WebRequest::Get("http://res/a.txt")->Send();
    auto* waiter = SceneObject::Create("waiter")->Add<Waiter>();
    waiter->StartRoutine(waiter->Wait(request));
    // Starts as a phase other than the expected Input, so a callback that never ran fails the
    // check below.
    FramePhase completedIn = FramePhase::Clock;
    request->OnCompleted([&](AsyncOp&) { completedIn = rt.Phase(); });

    EXPECT_FALSE(request->IsDone());  // never inside Send
    EXPECT_EQ(request->Progress(), 0.0f);
    rt.Frame();
    EXPECT_EQ(request->Body(), "0123");
    EXPECT_FLOAT_EQ(request->Progress(), 0.4f);
    EXPECT_EQ(request->ResponseCode(), 200);
    rt.Frame();
    EXPECT_FLOAT_EQ(request->Progress(), 0.8f);
    EXPECT_FALSE(request->IsDone());
    rt.Frame();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Body(), "0123456789");
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(completedIn, FramePhase::Input);
    // No frame runs between completion and this check, so the equal numbers show that the routine
    // resumed within the completing frame.
    EXPECT_EQ(waiter->resumedFrame, rt.GetClock().frameCount);
    EXPECT_EQ(web.InFlight(), 0u);
    EXPECT_EQ(fake->Requests(), std::vector<std::string>{"http://res/a.txt"});
}

TEST_F(WebRequestTest, ProgressStaysZeroWithoutAKnownLength) {
    // Six bytes in chunks of 2 take three frames. With the length reported as -1 no fraction can
    // be formed, so progress stays 0 and goes to 1 only on success.
    FakeWebResponse unknownLength = Body("abcdef", 2);
    unknownLength.knownLength = false;
    fake->Respond("http://res/b", unknownLength);
    auto request = WebRequest::Get("http://res/b")->Send();
    rt.Frame();
    EXPECT_EQ(request->DownloadedBytes(), 2u);
    EXPECT_EQ(request->ContentLength(), -1);
    EXPECT_EQ(request->Progress(), 0.0f);
    rt.Frames(2);
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Progress(), 1.0f);
}

TEST_F(WebRequestTest, FailuresGiveTheirErrorTexts) {
    struct Case {
        const char* url;
        FakeWebResponse response;
        bool respond;
        long code;
        const char* error;
    };
    // The first case registers no response and gets the fake's 404. The last shows that 304 is not
    // an error: its code is kept and the error text is empty.
    const Case cases[] = {
        {"http://res/none", FakeWebResponse(), false, 404, "HTTP/1.1 404 Not Found"},
        {"http://res/oops", Status(500, "HTTP/1.1 500 Oops", "page"), true, 500, "HTTP/1.1 500 Oops"},
        {"http://res/teapot", Status(418), true, 418, "HTTP/1.1 418"},
        {"http://res/down", Failure("Couldn't connect to server"), true, 0, "Couldn't connect to server"},
        {"http://res/moved", Status(304), true, 304, ""},
    };
    for (const Case& c : cases) {
        if (c.respond) fake->Respond(c.url, c.response);
        auto request = WebRequest::Get(c.url)->Send();
        rt.Frame();
        ASSERT_TRUE(request->IsDone()) << c.url;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
        EXPECT_EQ(request->Error(), c.error) << c.url;
        EXPECT_EQ(request->Body(), c.response.body) << c.url;  // an error page is kept
    }
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndOnlyOnce) {
    // One byte a frame leaves nine still to come at the abort, so the body must stay "0" through
    // the three frames that follow.
    fake->Respond("http://res/slow", Body("0123456789", 1));
    auto request = WebRequest::Get("http://res/slow")->Send();
    int completions = 0;
    request->OnCompleted([&](AsyncOp&) { ++completions; });
    rt.Frame();
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Aborted());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(request->Body(), "0");
    EXPECT_EQ(fake->Cancelled(), 1u);
    EXPECT_EQ(fake->Open(), 0u);
    EXPECT_EQ(web.InFlight(), 0u);
    // A second abort must change nothing: the completion callback has run once and may not run
    // again.
    request->Abort();
    rt.Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->Body(), "0");

    // Done requests are not sent again; an abort before sending ends it unsent.
    auto unsent = WebRequest::Get("http://res/slow");
    unsent->Abort();
    EXPECT_TRUE(unsent->IsDone());
    // Sending after an abort only logs a warning. The transport still knows one request, the one
    // from the first half of this test.
    unsent->Send();
    EXPECT_FALSE(unsent->IsSent());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "was already sent or aborted"));
    EXPECT_EQ(fake->Requests().size(), 1u);
}

TEST_F(WebRequestTest, AStallIsMeasuredOnTheMonotonicClockAndEndsPastTheLimit) {
    FakeWebResponse stalled = Body("0123456789");
    stalled.stall = true;
    // The fake delivers three bytes and then goes quiet with the transfer open, so the stall is
    // counted from the first frame.
    stalled.stallAfter = 3;
    fake->Respond("http://res/stall", stalled);
    auto request = WebRequest::Get("http://res/stall");
    request->SetStallTimeout(10);
    request->Send();
    rt.Frame(1.0f);
    EXPECT_EQ(request->DownloadedBytes(), 3u);
    // Game time stands still; the stall still counts on real time.
    rt.GetClock().timeScale = 0;
    // Two frames of 5 s make exactly 10 s without data, which is within the limit; the half second
    // after them goes past it.
    rt.Frame(5.0f);
    rt.Frame(5.0f);
    EXPECT_FALSE(request->IsDone()) << "exactly the limit is not yet a stall";
    rt.Frame(0.5f);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->TimedOut());
    EXPECT_EQ(request->Error(), "Request timed out: no data for 10 s");
    EXPECT_EQ(fake->Open(), 0u);
}

TEST_F(WebRequestTest, ArrivingDataRestartsTheStallClock) {
    // The whole body takes ten seconds, well short of the 30 s window of the default rate floor,
    // so only the no-data limit is at work here.
    fake->Respond("http://res/trickle", Body("0123456789", 1));
    auto request = WebRequest::Get("http://res/trickle");
    request->SetStallTimeout(1.5);
    request->Send();
    rt.Frames(10, 1.0f);  // a byte a second never stalls for 1.5 s
    EXPECT_TRUE(request->Succeeded());
}

// A request held to a stall limit is held to the rate floor too: a byte a second keeps the
// no-data limit from ending it, not the floor, which ends it with the window that fell short.
// Without a stall limit nothing ends it.
TEST_F(WebRequestTest, ATrickleBelowTheRateFloorEndsARequestHeldToAStallLimit) {
    const RateFloor floor;
    // A hundred bytes at one a frame last 100 s, so the body cannot finish before the window
    // closes after 31 frames.
    fake->Respond("http://res/long-trickle", Body(std::string(100, 'x'), 1));
    for (double limit : {10.0, 0.0}) {
        SCOPED_TRACE(limit);
        auto request = WebRequest::Get("http://res/long-trickle");
        request->SetStallTimeout(limit);
        request->Send();
        // The first byte arrives at 1 s and opens the window, which therefore ends at 31 s and not
        // at 30 s. By then 31 bytes have come, where 128 bytes/s over 30 s would need 3840.
        rt.Frames(static_cast<int>(floor.windowMs / 1000), 1.0f);
        EXPECT_FALSE(request->IsDone()) << "the first byte opened the window";
        rt.Frame(1.0f);
        if (limit > 0) {
            ASSERT_TRUE(request->IsDone());
            EXPECT_TRUE(request->TimedOut());
            EXPECT_EQ(request->Error(), "Request stalled: 31 bytes in 30 s, less than 128 bytes/s");
        } else {
            EXPECT_FALSE(request->IsDone());
            // The request without a limit is still running, so it is ended by hand; both rounds
            // then expect no open transfer.
            request->Abort();
        }
        EXPECT_EQ(fake->Open(), 0u);
    }
}

TEST_F(WebRequestTest, RequestsGoToTheNewestServiceAndFailWithoutOne) {
    {
        testing_support::TestRuntime other;
        auto transport = std::make_shared<FakeWebTransport>();
        {
            // Made after the fixture's service, so it takes the requests while it lives. Once this
            // block ends, the next request goes to the fixture's service again.
            WebService second(other, transport);
            WebRequest::Get("http://res/x")->Send();
            EXPECT_EQ(transport->Requests().size(), 1u);
            EXPECT_EQ(fake->Requests().size(), 0u);
        }
        WebRequest::Get("http://res/y")->Send();
        EXPECT_EQ(fake->Requests().size(), 1u);
    }
}

// A plain TEST, since the fixture would bring a service. The request fails inside Send, before a
// frame has run.
TEST(WebRequestWithoutService, FailsAtOnce) {
    testing_support::TestRuntime rt;
    auto request = WebRequest::Get("http://res/a")->Send();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "No web service is running");
}

TEST_F(WebRequestTest, DestroyingTheServiceAbortsWhatIsInFlight) {
    auto transport = std::make_shared<FakeWebTransport>();
    // Held outside the block so that its state can be read after the service is gone.
    std::shared_ptr<WebRequest> request;
    {
        WebService scoped(rt, transport);
        request = WebRequest::Get("http://res/long")->Send();
    }
    EXPECT_TRUE(request->Aborted());
    EXPECT_EQ(transport->Open(), 0u);
}

// ---- the built-in reader ----------------------------------------------------------------------

class BuiltInReadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Application::Get().UseFolders(data.Path(), package.Path());
    }
    // The Application is reached through a global accessor, so the folders set above would
    // otherwise carry over into later tests.
    void TearDown() override { Application::Get().Reset(); }

    testing_support::TestRuntime rt;
    TempFolder data, package;
    LogCapture logs;
};

TEST_F(BuiltInReadTest, FileAndPackageUrlsAreReadInsideSend) {
    // The same file is then read by three names: a file URL, an entry after "!/" in the package
    // URL, and its bare path. Each gives code 200 although no HTTP is involved.
    const std::string file = package.Write("assets/PkgCustomCfg.json", "{\"a\":1}");
    const std::string& root = Application::Get().dataPath;
    for (const std::string& url :
         {"file://" + file, "jar:file://" + root + "!/assets/PkgCustomCfg.json", file}) {
        // No web service runs: built-in reads do not need one.
        auto request = WebRequest::Get(url)->Send();
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->Body(), "{\"a\":1}");
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Progress(), 1.0f);
    }
}

TEST_F(BuiltInReadTest, UnreadableUrlsFailWithTheirReason) {
    const std::string& root = Application::Get().dataPath;
    struct Case {
        std::string url;
        std::string error;
    };
    // A package entry is looked up under the data path, so the first two cases fail with the same
    // text. The others fail on the URL itself: another package, no "!/" separator, and an entry
    // that climbs out with "..".
    const Case cases[] = {
        {"file://" + root + "/assets/missing.png",
         "Cannot read file " + root + "/assets/missing.png: no such file"},
        {"jar:file://" + root + "!/assets/missing.png",
         "Cannot read file " + root + "/assets/missing.png: no such file"},
        {"jar:file:///other.apk!/assets/a.png", "Not this package: jar:file:///other.apk!/assets/a.png"},
        {"jar:file://" + root + "/assets/a.png",
         "Malformed package URL: jar:file://" + root + "/assets/a.png"},
        {"jar:file://" + root + "!/assets/../../x",
         "Refused package entry: jar:file://" + root + "!/assets/../../x"},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url)->Send();
        ASSERT_TRUE(request->IsDone()) << c.url;
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Body(), "");
    }
    // A missing file is the request's error only.
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u) << "only the refused name is logged";
}
