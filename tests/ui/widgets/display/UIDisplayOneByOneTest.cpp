#include "ui/widgets/display/UIDisplayOneByOne.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "support/RecordingScriptFunction.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::RecordingScriptFunction;
using testing_support::TestRuntime;

namespace {

// Frames of a quarter second, a step the clock adds up exactly.
constexpr float kStep = 0.25f;

// The display on an object that is made inactive, so that its pool is made with the template set,
// as a layout's fields are in place before the component comes up.
UIDisplayOneByOne* MakeDisplay(float interval, float autoRecycle, std::vector<std::string>& log) {
    SceneObject* prefab = SceneObject::Create("Item");
    prefab->Add<RectTransform>();
    prefab->SetActive(false);
    SceneObject* host = SceneObject::Create("Display");
    host->SetActive(false);
    auto* display = host->Add<UIDisplayOneByOne>();
    display->Prefab.Reset(prefab);
    display->MiniInterval = interval;
    display->AutoRecycleTime = autoRecycle;
    display->OnShowItem = RecordingScriptFunction::Make("show", log);
    host->SetActive(true);
    return display;
}

}  // namespace

// Game time starts at 0 and so does the last show: the first request waits for the interval; the
// ones queued behind it follow an interval apart, each replacing the one before.
TEST(UIDisplayOneByOne, RequestsShowOneAtATimeAnIntervalApart) {
    TestRuntime rt;
    Log::SetConsoleEnabled(false);
    std::vector<std::string> log;
    UIDisplayOneByOne* display = MakeDisplay(1, -1, log);
    ASSERT_TRUE(display->Pool());
    EXPECT_EQ(display->Pool()->GetAllCount(), 2) << "two made in advance";
    rt.Frame(kStep);
    for (int i = 0; i < 3; ++i)
        display->ShowOne();
    EXPECT_EQ(display->QueueCount(), 3);
    EXPECT_TRUE(log.empty()) << "the first show waits until a second of game time";

    rt.Frames(2, kStep);  // 0.75 s
    EXPECT_TRUE(log.empty());
    rt.Frames(2, kStep);  // 1.25 s
    ASSERT_EQ(log.size(), 1u);
    SceneObject* first = display->Current();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform().Parent(), &display->GetTransform());
    rt.Frames(4, kStep);  // 2.25 s
    EXPECT_EQ(log.size(), 2u);
    EXPECT_NE(display->Current(), first);
    EXPECT_FALSE(first->ActiveSelf()) << "the second show recycled the first item";
    rt.Frames(4, kStep);  // 3.25 s
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(display->QueueCount(), 0);
    rt.Frames(8, kStep);
    EXPECT_EQ(log.size(), 3u) << "the chain ends when a look finds no request";
    EXPECT_EQ(display->Pool()->GetActiveCount(), 1) << "only the last item stands; none was destroyed";

    // A request long after the last show is shown at once.
    display->ShowOne();
    EXPECT_EQ(log.size(), 4u);
    // Recycling the current item clears it, so the next show recycles nothing.
    display->Recycle(display->Current());
    EXPECT_EQ(display->Current(), nullptr);
    EXPECT_EQ(display->Pool()->GetActiveCount(), 0);
    display->Recycle(nullptr);
}

// An item goes back by itself after its time; an early recycle ends its timer, so the timer does
// not take back a later showing of the same pooled object.
TEST(UIDisplayOneByOne, AutoRecycleReturnsTheItemAndAnEarlyRecycleEndsItsTimer) {
    TestRuntime rt;
    Log::SetConsoleEnabled(false);
    std::vector<std::string> log;
    UIDisplayOneByOne* display = MakeDisplay(0, 2, log);
    rt.Frame(kStep);
    display->ShowOne();
    ASSERT_TRUE(display->Current());
    rt.Frames(7, kStep);  // 1.75 s after the show
    EXPECT_TRUE(display->Current());
    rt.Frames(2, kStep);
    EXPECT_EQ(display->Current(), nullptr) << "back in the pool after 2 s";
    EXPECT_EQ(display->Pool()->GetActiveCount(), 0);

    display->ShowOne();
    SceneObject* item = display->Current();
    ASSERT_TRUE(item);
    rt.Frames(2, kStep);
    display->Recycle(item);  // early, by a script
    display->ShowOne();
    ASSERT_TRUE(display->Current());
    SceneObject* again = display->Current();
    rt.Frames(6, kStep);  // 2 s after the first of the two shows, 1.5 s after the second
    EXPECT_EQ(display->Current(), again) << "the recycled item's timer is gone";
    EXPECT_TRUE(again->ActiveSelf());
    rt.Frames(3, kStep);
    EXPECT_EQ(display->Current(), nullptr);
}

// A display added by a script comes up before the script sets its template; it still shows items
// of the template it holds when a request is served, and of a new one once the template changes.
TEST(UIDisplayOneByOne, TheTemplateIsTheOneSetWhenAnItemIsShown) {
    TestRuntime rt;
    Log::SetConsoleEnabled(false);
    std::vector<std::string> log;
    SceneObject* host = SceneObject::Create("Display");
    auto* display = host->Add<UIDisplayOneByOne>();  // created at once, without a template
    display->OnShowItem = RecordingScriptFunction::Make("show", log);
    SceneObject* first = SceneObject::Create("Coin");
    first->SetActive(false);
    display->Prefab.Reset(first);
    rt.Frame(kStep);
    display->ShowOne();
    ASSERT_TRUE(display->Current());
    EXPECT_EQ(display->Current()->GetName(), "Coin(Clone)");
    EXPECT_EQ(log, std::vector<std::string>{"show(obj)"});

    SceneObject* second = SceneObject::Create("Gem");
    second->SetActive(false);
    display->Prefab.Reset(second);
    display->ShowOne();
    ASSERT_TRUE(display->Current());
    EXPECT_EQ(display->Current()->GetName(), "Gem(Clone)");
    rt.Frame(kStep);
    for (auto* child : display->GetTransform().Children())
        EXPECT_NE(child->Owner().GetName(), "Coin(Clone)") << "the old template's copies went with its pool";
}
