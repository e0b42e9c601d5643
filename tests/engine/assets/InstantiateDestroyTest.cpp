#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "support/TemplateTestTypes.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace template_test;

namespace {

// Found by fuzzing: a template whose only component's create hook destroys its own object.
constexpr const char* kDestroysItself =
    R"({"format":1,"root":{"name":"","children":[{"name":"Bo","id":3,"components":[{"type":"Test.Killer","fields":{"victim":{"$ref":3}}}]}]}})";

// Runs the call outside any frame, or inside one's update phase.
void RunInOrOutOfFrame(testing_support::TestRuntime& rt, bool inFrame, const std::function<void()>& call) {
    if (!inFrame) return call();
    int hook = rt.AddPhaseHook(FramePhase::Update, call);
    rt.Frame();
    rt.RemovePhaseHook(hook);
}

}  // namespace

// The batch's create hook frees nothing that the batch or its caller still uses, outside a frame
// (where memory used to be freed at once) and in one.
TEST(InstantiateDestroy, ACreateHookThatDestroysItsOwnObjectIsSafe) {
    RegisterTypes();
    auto t = Template::FromJson("DestroysItself", nlohmann::json::parse(kDestroysItself));
    ASSERT_TRUE(t);
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "in a frame" : "outside a frame");
        testing_support::TestRuntime rt;
        LogCapture log;
        Handle<SceneObject> root;
        RunInOrOutOfFrame(rt, inFrame, [&] { root = Handle<SceneObject>(Instantiate(*t)); });
        ASSERT_TRUE(root) << "the root is not the victim";
        EXPECT_EQ(root->GetTransform().ChildCount(), 0) << "Bo destroyed itself";
        EXPECT_EQ(rt.ObjectCount(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
        rt.Frame();
    }
}

// A root destroyed by its own create hook is not handed back: outside a frame its memory is gone
// when Instantiate returns, so the caller gets none instead of a dangling root.
TEST(InstantiateDestroy, ARootThatDestroysItselfIsNotHandedBack) {
    RegisterTypes();
    auto t = Template::FromJson(
        "RootDestroysItself",
        nlohmann::json::parse(
            R"({"format":1,"root":{"name":"","id":1,"components":[{"type":"Test.Killer","fields":{"victim":{"$ref":1}}}]}})"));
    ASSERT_TRUE(t);
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "in a frame" : "outside a frame");
        testing_support::TestRuntime rt;
        LogCapture log;
        SceneObject* root = reinterpret_cast<SceneObject*>(1);
        RunInOrOutOfFrame(rt, inFrame, [&] { root = Instantiate(*t); });
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
        rt.Frame();
        EXPECT_EQ(rt.ObjectCount(), 0u);
    }
}
