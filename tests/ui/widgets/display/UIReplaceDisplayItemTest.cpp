/*
 * Checks a display that limits how many items stand at once, by making three requests together and
 * stepping time in frames of 0.2 s. Both script callbacks write to one log, so the order of hides
 * and shows can be compared as well as the counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "support/RecordingScriptFunction.h"
#include "support/TestRuntime.h"
#include "ui/widgets/display/UIReplaceDisplayItem.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

// At most two items: a third waits until the oldest has stood 1 s, then replaces it; every item
// hides after 3 s; hidden copies are reused.
TEST(UIReplaceDisplayItem, ANewItemReplacesTheOldestAfterItsMinimumTime) {
    testing_support::TestRuntime rt;
    Log::SetConsoleEnabled(false);
    std::vector<std::string> log;
    SceneObject* prefab = SceneObject::Create("Item");
    prefab->SetActive(false);
    auto* queue = SceneObject::Create("Queue")->Add<UIReplaceDisplayItem>();
    queue->MaxCount = 2;
    queue->MinSeconds = 1;
    queue->RemainSeconds = 3;
    queue->Prefab.Reset(prefab);
    queue->OnShowNext = RecordingScriptFunction::Make("show", log);
    queue->OnHide = RecordingScriptFunction::Make("hide", log);
    queue->AddOne();
    queue->AddOne();
    queue->AddOne();
    EXPECT_EQ(queue->ShownCount(), 2);
    EXPECT_EQ(queue->WaitCount(), 1);
    SceneObject* oldest = queue->ShownAt(0);
    rt.Frames(4, 0.2f);
    EXPECT_EQ(queue->WaitCount(), 1) << "0.8 s is below the minimum";
    // Six frames make 1.2 s, clear of the 1 s minimum, so rounding in the summed steps cannot
    // decide the result.
    rt.Frames(2, 0.2f);
    EXPECT_EQ(queue->WaitCount(), 0);
    EXPECT_EQ(queue->ShownCount(), 2);
    EXPECT_EQ(queue->ShownAt(1), oldest) << "the oldest copy is shown again as the newest";
    EXPECT_EQ(log, (std::vector<std::string>{"show(obj)", "show(obj)", "hide(obj)", "show(obj)"}));
    // The clock reaches 5.2 s. The second item was due to hide at 3 s and the reused one by about
    // 4.2 s, so both are gone.
    rt.Frames(20, 0.2f);
    EXPECT_EQ(queue->ShownCount(), 0) << "every item hides after its time";
    EXPECT_EQ(queue->FreeCount(), 2);
}
