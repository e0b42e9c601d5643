#include "ui/hud/DelayTimeRemove.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "support/RecordingScriptFunction.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

// Delayed script callbacks run after their delay of scaled time, only while the component is
// enabled; a request under an id replaces the one pending under it.
TEST(DelayTimeRemove, CallbacksRunAfterScaledDelaysAndAnIdReplacesItsRequest) {
    testing_support::TestRuntime rt;
    std::vector<std::string> log;
    auto* delays = SceneObject::Create("Fighter")->Add<DelayTimeRemove>();
    delays->SetDelayCallBack(0.5f, RecordingScriptFunction::Make("a", log));
    delays->SetDelayCallBackById(0.5f, RecordingScriptFunction::Make("b", log), 1);
    delays->SetDelayCallBackById(0.9f, RecordingScriptFunction::Make("c", log), 1);
    EXPECT_EQ(delays->PendingCount(), 2u);
    Clock::SetTimeScale(0.5f);
    rt.Frames(6, 0.2f);  // 0.6 s of scaled time
    Clock::SetTimeScale(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a()"}));
    delays->SetEnabled(false);
    rt.Frames(10, 0.2f);
    EXPECT_EQ(log.size(), 1u) << "nothing runs while disabled";
    delays->SetEnabled(true);
    rt.Frames(3, 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"a()", "c()"}));
}
