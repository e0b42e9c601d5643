#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/timers/FrameActionModule.h"

namespace {

FrameActionModule::Action MakeAction(std::function<void()> f) {
    return std::make_shared<const std::function<void()>>(std::move(f));
}

}  // namespace

// A timeline frame every two game-time steps; an action removed while the actions run (itself
// included) still finishes that run and is gone from the next.
TEST(FrameActionModuleTest, ActionsRunEveryTwoStepsAndRemovalsWaitForTheRunsEnd) {
    FrameActionModule module;
    std::string trace;
    FrameActionModule::Action b;
    auto a = MakeAction([&] {
        trace += "a";
        module.RemoveFrameAction(b);
    });
    b = MakeAction([&] { trace += "b"; });
    module.AddFrameAction(a);
    module.AddFrameAction(b);
    module.AddFrameAction(nullptr);
    EXPECT_EQ(module.FrameActionCount(), 2u);
    module.OnScaledFixedUpdate(1);
    EXPECT_EQ(trace, "");
    module.OnScaledFixedUpdate(2);
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(module.FrameActionCount(), 1u);
    module.OnScaledFixedUpdate(3);
    module.OnScaledFixedUpdate(4);
    EXPECT_EQ(trace, "aba");
    module.RemoveFrameAction(a);
    EXPECT_EQ(module.FrameActionCount(), 0u);
}

// A second keyed action under the same key first runs the earlier one (a second material swap
// first restores the first); running a key empties its group.
TEST(FrameActionModuleTest, KeyedActionsRestoreOnce) {
    FrameActionModule module;
    std::string trace;
    const int32_t group = FrameActionModule::FrameActionGroup::ReplaceMaterial;
    module.RegisterKeyedAction(7, group, [&] { trace += "1"; });
    module.RegisterKeyedAction(7, group, [&] { trace += "2"; });
    EXPECT_EQ(trace, "1");
    module.RunKeyedAction(7, group);
    EXPECT_EQ(trace, "12");
    EXPECT_EQ(module.KeyedGroupCount(), 0u);
    module.RunKeyedAction(7, group);  // nothing stored: nothing runs
    module.RunKeyedAction(7, 99);
    EXPECT_EQ(trace, "12");
}
