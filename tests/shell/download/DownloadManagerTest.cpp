/*
 * Tests the download manager against a fake web transport, from the request to the callback,
 * including failure, retry, cancel and timeout. A request shows the waiting panel and gets an id;
 * running frames moves the transfer on, and the outcome arrives as a callback or as a message box
 * that the test answers. One Panels object serves all three shell ports and writes to one log, so
 * the order of panel and box events can be compared as a whole. The last argument of HttpDownload
 * is the id of the hint text shown in that box.
 */
#include "engine/web/FakeWebTransport.h"
#include "engine/web/WebService.h"
#include "shell/download/DownloadManager.h"
#include "support/ShellFixture.h"

using ClientFramework::DownloadManager;

namespace {

// The waiting panel and the message box service: records what is shown and keeps the boxes so
// the test can answer them; a box whose content is already open is suppressed.
struct Panels : shell::WaitingPanelPort, shell::MessageBoxPort, shell::LanguagePort {
    CallLog* log = nullptr;
    std::vector<shell::MessageBoxRequest> open;
    void ShowUI(FloatType kind) override { log->Add("Show " + std::to_string(static_cast<int>(kind))); }
    void HideUI(FloatType kind) override { log->Add("Hide " + std::to_string(static_cast<int>(kind))); }
    // False tells the caller that no box was opened, and so that neither onOk nor onCancel will
    // ever come from it.
    bool ShowMessageBox(const shell::MessageBoxRequest& box) override {
        for (const auto& b : open)
            if (box.suppressDuplicate && b.content == box.content) return false;
        log->Add("Box " + box.content + (box.showCancel ? " with cancel" : ""));
        open.push_back(box);
        return true;
    }
    void CloseMessageBox() override { log->Add("CloseBox"); }
    std::optional<std::string> GetFromFile(int32_t type, int32_t id) override {
        return type == kHint ? std::optional<std::string>("hint " + std::to_string(id)) : std::nullopt;
    }
    // Answers the oldest open box.
    void Answer(bool ok) {
        // The box is copied and removed before its handler runs, because the handler may lead to a
        // new box with the same content, which would be suppressed or change the list in use. At
        // least one box must be open.
        auto box = open.front();
        open.erase(open.begin());
        (ok ? box.onOk : box.onCancel)();
    }
};

engine::FakeWebResponse Body(std::string body) {
    engine::FakeWebResponse r;
    r.body = std::move(body);
    return r;
}

class Downloads : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        panels = std::make_shared<Panels>();
        panels->log = &log;
        shell::Port<shell::WaitingPanelPort>::Set(panels);
        shell::Port<shell::MessageBoxPort>::Set(panels);
        shell::Port<shell::LanguagePort>::Set(panels);
        manager = engine::SceneObject::Create("GameManager")->Add<DownloadManager>();
    }
    // The callback keeps a reference, so the vector must outlive the frames that may deliver into
    // it. Its entries tell three outcomes apart: no call, a call without text, and a call with an
    // empty text.
    DownloadManager::Callback Record(std::vector<std::optional<std::string>>& into) {
        return [&into](std::optional<std::string> text) { into.push_back(std::move(text)); };
    }

    // Declared before web, since members are initialised in this order and web takes the
    // transport.
    std::shared_ptr<engine::FakeWebTransport> transport = std::make_shared<engine::FakeWebTransport>();
    engine::WebService web{runtime, transport};
    CallLog log;
    std::shared_ptr<Panels> panels;
    DownloadManager* manager = nullptr;
};

}  // namespace

TEST_F(Downloads, TextReachesTheCallbackOnceWithIdsFromOne) {
    transport->Respond("http://files/a.txt", Body("alpha"));
    transport->Respond("http://files/empty.txt", Body(""));
    std::vector<std::optional<std::string>> a, b;
    EXPECT_EQ(manager->HttpDownload("http://files/", "a.txt", Record(a), 7), 1);
    EXPECT_EQ(manager->HttpDownload("http://files/", "empty.txt", Record(b), 7), 2);  // while the first runs
    // Starting a download never delivers at once; the result needs frames to run.
    EXPECT_TRUE(a.empty());
    runtime.Frames(3);
    EXPECT_EQ(a, std::vector<std::optional<std::string>>{"alpha"});
    EXPECT_EQ(b, std::vector<std::optional<std::string>>{""});  // zero bytes: the empty text
    // Each download shows and hides the panel for itself, so two that overlap give two of each.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Show 1", "Show 1", "Hide 1", "Hide 1"}));
    EXPECT_FALSE(manager->HasCallBack(1));
}

TEST_F(Downloads, ClosedCallbackGetsNothingButThePanelGoes) {
    transport->Respond("http://files/a.txt", Body("alpha"));
    std::vector<std::optional<std::string>> a;
    int id = manager->HttpDownload("http://files/", "a.txt", Record(a), 7);
    manager->CloseCallBack(id);
    // Closing an id that was not handed out is ignored.
    manager->CloseCallBack(99);
    runtime.Frames(3);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Show 1", "Hide 1"}));
}

TEST_F(Downloads, FailureAsksAndRetriesFromTheStart) {
    std::vector<std::optional<std::string>> a;
    manager->HttpDownload("http://files/", "a.txt", Record(a), 12);
    // No response is registered for this address yet, so the transport answers 404.
    runtime.Frames(3);  // 404
    ASSERT_EQ(panels->open.size(), 1u);
    EXPECT_TRUE(log.Has("Box hint 12 with cancel"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[DownloadManager]HTTP/1.1 404"));
    // The response has to exist before the box is answered, as OK sends the request again.
    transport->Respond("http://files/a.txt", Body("later"));
    panels->Answer(true);
    runtime.Frames(4);
    EXPECT_EQ(a, std::vector<std::optional<std::string>>{"later"});
    EXPECT_EQ(transport->Requests().size(), 2u);
    // The panel is shown once and stays up during the question and the retry; it is hidden only
    // when the text has arrived.
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"Show 1", "Box hint 12 with cancel", "CloseBox", "Hide 1"}));
}

TEST_F(Downloads, CancelGivesUpWithoutACall) {
    std::vector<std::optional<std::string>> a;
    int id = manager->HttpDownload("http://files/", "a.txt", Record(a), 12);
    runtime.Frames(3);
    panels->Answer(false);
    // Cancel drops the callback immediately, so the frames that follow cannot deliver even a
    // failure to it.
    EXPECT_FALSE(manager->HasCallBack(id));
    runtime.Frames(3);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(transport->Requests().size(), 1u);
    EXPECT_EQ(log.calls.back(), "Hide 1");
}

TEST_F(Downloads, ASecondFailureWhoseBoxIsSuppressedReportsFailure) {
    std::vector<std::optional<std::string>> first, second;
    manager->HttpDownload("http://files/", "a.txt", Record(first), 12);
    // Both requests use hint 12, so their boxes have the same content and the second is
    // suppressed.
    int secondId = manager->HttpDownload("http://files/", "b.txt", Record(second), 12);
    runtime.Frames(3);
    // One box for the hint text; the second request cannot ask, so it fails to its caller.
    EXPECT_EQ(panels->open.size(), 1u);
    EXPECT_EQ(second, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_FALSE(manager->HasCallBack(secondId));
    // The first request is still waiting for its answer, which is also why only one Hide is
    // logged.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Hide 1"), 1);
}

TEST_F(Downloads, StalledDownloadTimesOutOnRealTime) {
    engine::FakeWebResponse stalled;
    stalled.stall = true;
    stalled.body = "abc";
    transport->Respond("http://files/slow.txt", stalled);
    std::vector<std::optional<std::string>> a;
    // The 3 is the hint id and not a time limit.
    manager->HttpDownload("http://files/", "slow.txt", Record(a), 3);
    engine::Clock::SetTimeScale(0);  // the game clock stands still, real time does not
    // Nine seconds without progress are still accepted, but three more bring the timeout, so the
    // limit lies between 9 and 12 seconds of real time.
    runtime.Frames(9, 1.0f);
    EXPECT_TRUE(panels->open.empty());
    runtime.Frames(3, 1.0f);
    EXPECT_EQ(panels->open.size(), 1u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "timed out"));
    // The time scale is static and would stay at 0 after this test; the checks above are EXPECTs,
    // so a failing one still reaches this line.
    engine::Clock::SetTimeScale(1);
}
