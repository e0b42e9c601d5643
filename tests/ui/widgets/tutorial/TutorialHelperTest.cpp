#include "ui/widgets/tutorial/TutorialHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/EventHandlers.h"
#include "engine/world/Runtime.h"
#include "shell/timers/DelayLuaFun.h"
#include "support/MathExpect.h"
#include "support/RecordingScriptFunction.h"
#include "support/UiEventFixture.h"
#include "ui/widgets/input/EventForward.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

namespace {

class Clicks : public Component, public PointerClickHandler {
  public:
    void OnPointerClick(PointerEventData&) override { ++count; }
    int count = 0;
};

// The guide on a full-screen overlay of the fixture's canvas, with its proxy, block and arrow
// holder, and a forwarder over the middle of the screen; its script callbacks write one log.
class TutorialHelperTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        DelayLuaFun::ClearTime();
        RectTransform& overlay = MakeRect("Overlay", &canvas->GetTransform());
        overlay.SetSizeDelta({1334, 750});
        guide = overlay.Owner().Add<TutorialHelper>();
        guide->m_transProxy.Reset(&MakeRect("Proxy", &overlay));
        guide->m_transBlock.Reset(&MakeRect("Block", &overlay));
        guide->m_arrowParent.Reset(&MakeRect("Arrow", &overlay));
        guide->FindAction = RecordingScriptFunction::Make("found", log);
        guide->m_forward.Reset(
            MakeTarget("Forward", {kCenterX, kCenterY}, {200, 200}).Owner().Add<EventForward>());
        CanvasPass();
        rt.Frames(20, 0.02f);  // past the forwarder's start-up debounce
    }
    void TearDown() override {
        DelayLuaFun::ClearTime();
        UiEventFixture::TearDown();
    }
    TutorialHelper* guide = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// A search polls every 0.025 s: with a time-out it ends in a call without an object, without one
// it waits for the object however long it takes; an inactive object is handed over once active,
// after the wait asked for, even if it went inactive again meanwhile.
TEST_F(TutorialHelperTest, SearchesTimeOutOrHandTheObjectOverOnceActive) {
    guide->FindNorrel("Canvas/Later", 0, 0.05f);
    rt.Frames(10, 0.03f);
    EXPECT_EQ(log, (std::vector<std::string>{"found()"})) << "two counted polls, then the time-out";

    log.clear();
    guide->FindNorrel("Canvas/Later", 0, 0);
    rt.Frames(200, 0.03f);
    EXPECT_TRUE(log.empty()) << "no time-out: it goes on polling";
    RectTransform& later = MakeRect("Later", &canvas->GetTransform());
    later.Owner().SetActive(false);
    rt.Frames(20, 0.03f);
    EXPECT_TRUE(log.empty()) << "found but inactive";
    later.Owner().SetActive(true);
    rt.Frames(2, 0.03f);
    EXPECT_EQ(log, (std::vector<std::string>{"found(obj)"}));
    EXPECT_EQ(
        std::get<Handle<Object>>(static_cast<RecordingScriptFunction&>(*guide->FindAction).calls.back()[0])
            .Get(),
        &later.Owner());

    log.clear();
    guide->FindNorrel("Canvas/Later", 0.5f, 1);
    rt.Frames(3, 0.03f);
    later.Owner().SetActive(false);
    rt.Frames(10, 0.03f);
    EXPECT_TRUE(log.empty()) << "not before half a second";
    rt.Frames(10, 0.03f);
    EXPECT_EQ(log, (std::vector<std::string>{"found(obj)"})) << "handed over though inactive now";
}

// A new search replaces the one still running, so an old step's search never hands the new step
// a second target or a nil.
TEST_F(TutorialHelperTest, ANewSearchEndsTheOneStillRunning) {
    MakeRect("Here", &canvas->GetTransform());
    guide->FindNorrel("Canvas/Missing", 0, 0.1f);
    guide->FindNorrel("Canvas/Here", 0, 0);
    rt.Frames(40, 0.03f);
    EXPECT_EQ(log, (std::vector<std::string>{"found(obj)"}));
    EXPECT_EQ(guide->TargetPath(), "Canvas/Here");
}

// The proxy and block cover a target of the overlay's own canvas; the arrow stands beside the
// proxy on the side asked for (at its centre for a side that is not one), and follows the target.
TEST_F(TutorialHelperTest, TheProxyCoversTheTargetAndTheArrowFollowsIt) {
    Image& button = MakeTarget("Button", {kCenterX + 200, kCenterY - 100}, {120, 60});
    auto& target = dynamic_cast<RectTransform&>(button.GetTransform());
    guide->SetTarget(&target, true);
    EXPECT_TRUE(guide->Is2D());
    const RectTransform& proxy = *guide->m_transProxy;
    ExpectNear(proxy.LocalPosition(), Vector3(200, -100, 0), 0.01f);
    ExpectNear(proxy.Size(), Vector2(120, 60), 0.01f);
    ExpectNear(guide->m_transBlock->Size(), Vector2(120, 60), 0.01f);

    guide->ArrowFollow(static_cast<int32_t>(ElementSide::Right));
    ExpectNear(guide->m_arrowParent->LocalPosition(), Vector3(200 + 60 + 35, -100, 0), 0.01f);
    guide->ArrowFollow(9);
    ExpectNear(guide->m_arrowParent->LocalPosition(), Vector3(200, -100, 0), 0.01f);
    guide->ArrowFollow(static_cast<int32_t>(ElementSide::Top));
    target.SetPosition({kCenterX - 100, kCenterY, 0});
    rt.Frame();
    ExpectNear(proxy.LocalPosition(), Vector3(-100, 0, 0), 0.01f);
    ExpectNear(guide->m_arrowParent->LocalPosition(), Vector3(-100, 30 + 25, 0), 0.01f);

    guide->ReleaseFollow();
    EXPECT_FALSE(guide->NeedFollow());
    ExpectNear(guide->m_arrowParent->LocalPosition(), Vector3(0, 0, 0), 0.01f);
    target.SetPosition({kCenterX, kCenterY, 0});
    rt.Frame();
    ExpectNear(proxy.LocalPosition(), Vector3(-100, 0, 0), 0.01f);  // released: the proxy stays
}

// A forwarded gesture is reported once per ForwardEvent, though later ones still reach the
// target; a press anywhere is reported as a click at its release; a delayed call comes on a later
// frame, never the same one.
TEST_F(TutorialHelperTest, ForwardsReportOnceAndClicksAndWaitsComeInTheirFrames) {
    SceneObject* dst = &MakeTarget("Dst", {100, 100}, {50, 50}).Owner();
    auto* clicks = dst->Add<Clicks>();
    guide->EventAction = RecordingScriptFunction::Make("event", log);
    guide->ForwardEvent(dst, 0);
    Tap({kCenterX, kCenterY});
    rt.Frames(15, 0.02f);  // past the forwarder's debounce
    Tap({kCenterX, kCenterY});
    EXPECT_EQ(clicks->count, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"event()"}));

    log.clear();
    guide->AnyClickAction = RecordingScriptFunction::Make("any", log);
    input.TouchDown(0, {10, 10});
    rt.Frames(3, 0.02f);
    EXPECT_TRUE(log.empty()) << "a press waits for its release";
    input.TouchUp(0);
    rt.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"any()"}));
    Tap({kCenterX, kCenterY});  // anywhere, over the forwarder too
    EXPECT_EQ(log, (std::vector<std::string>{"any()", "any()"}));
    guide->AnyClickAction = nullptr;

    log.clear();
    guide->Wait(0, RecordingScriptFunction::Make("waited", log));
    EXPECT_TRUE(log.empty());
    rt.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"waited()"}));
    guide->Wait(0.1f, nullptr);  // only waits
    rt.Frames(10, 0.02f);
    EXPECT_EQ(log.size(), 1u);
}

// Copies of the objects found by path, in order, under the parent asked for, placed like their
// sources; paths that find nothing are skipped.
TEST_F(TutorialHelperTest, CopiesOnlyWhatThePathsFind) {
    RectTransform& a = MakeRect("A", &canvas->GetTransform());
    a.SetPosition({300, 200, 0});
    MakeRect("B", &canvas->GetTransform());
    RectTransform& layer = MakeRect("Layer", &guide->GetTransform());
    guide->CoypBatch({"Canvas/A", "Canvas/None", "Canvas/B"}, &layer);
    ASSERT_EQ(layer.Children().size(), 2u);
    EXPECT_EQ(layer.Children()[0]->Owner().GetName().rfind("A", 0), 0u);
    EXPECT_EQ(layer.Children()[1]->Owner().GetName().rfind("B", 0), 0u);
    ExpectNear(layer.Children()[0]->Position(), Vector3(300, 200, 0), 0.01f);
}
